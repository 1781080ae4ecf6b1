// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowBehaviour.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "SingleInstance.h"

#include <algorithm>

namespace {

// Follows the pointer with the window until the button is released; used
// where the window manager cannot move the window itself.
class ManualDrag : public QObject
{
public:
    ManualDrag(QWidget* window, QPoint grabOffset)
        : QObject(window)
        , m_window(window)
        , m_offset(grabOffset)
    {
        // Filters the whole application, since mouse moves go to whichever widget holds the mouse,
        // not necessarily to the window being dragged.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && m_window) {
            auto* move = static_cast<QMouseEvent*>(event);
            if (m_window)
                m_window->move(move->globalPosition().toPoint() - m_offset);
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            m_window = nullptr;
            // The filter is still running here, so its deletion waits for the event loop.
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPoint m_offset;
};

class DragFilter : public QObject
{
public:
    DragFilter(QWidget* window, QObject* parent)
        : QObject(parent)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_window) {
            WindowBehaviour::StartDrag(m_window, static_cast<QMouseEvent*>(event));
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

class AppDeactivationCloser : public QObject
{
public:
    explicit AppDeactivationCloser(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowDeactivate) {
            QWidget* active = QApplication::activeWindow();
            if (active && active != m_window && !OpenedFrom(active) && m_window->isVisible())
                m_window->close();
        }
        return false;
    }

private:
    // A modal dialog this window opened over itself (a message, its own
    // options) is part of its work, not another window taking the focus.
    bool OpenedFrom(const QWidget* active) const
    {
        if (!active->isModal())
            return false;
        for (const QWidget* w = active->parentWidget(); w; w = w->parentWidget())
            if (w == m_window)
                return true;
        return false;
    }

    QPointer<QWidget> m_window;
};

} // namespace

namespace WindowBehaviour {

void StartDrag(QWidget* window, QMouseEvent* press)
{
    if (!window)
        return;
    QWidget* top = window->window();
    if (QWindow* handle = top->windowHandle(); handle && handle->startSystemMove())
        return;
    // Grabbed at (510, 320) with the frame at (400, 300), the offset is (110, 20); a pointer at
    // (530, 330) then puts the frame at (420, 310).
    const QPoint offset = press->globalPosition().toPoint() - top->frameGeometry().topLeft();
    new ManualDrag(top, offset);
}

void SetRoundedShape(QWidget* window, int cornerWidth, int cornerHeight)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, window->width(), window->height()), cornerWidth / 2.0, cornerHeight / 2.0);
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
    window->update();
}

void CloseWhenAppWindowActivates(QWidget* window)
{
    new AppDeactivationCloser(window);
}

void DragBy(QWidget* window, QWidget* child)
{
    child->installEventFilter(new DragFilter(window, child));
}

void CentreOnOwner(QWidget* window, QWidget* owner)
{
    QWidget* top = owner ? owner->window() : nullptr;
    QRect area;
    if (top && top->isVisible())
        area = top->frameGeometry();
    else if (QScreen* screen = top ? top->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Without a screen the area stays invalid and the window is not moved. On a 1920 x 1080 area
    // at (0, 0), a 400 x 300 window goes to (959 - 199, 539 - 149) = (760, 390).
    if (area.isValid())
        window->move(area.center() - window->rect().center());
}

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& area, const QRect& keepClear)
{
    constexpr int kGap = 4;
    const int w = size.width();
    const int h = size.height();
    // Inside the area as far as the window fits in it at all.
    const auto inside = [&](QPoint p) {
        p.setX(std::max(area.left(), std::min(p.x(), area.right() + 1 - w)));
        p.setY(std::max(area.top(), std::min(p.y(), area.bottom() + 1 - h)));
        return p;
    };
    const QPoint besideOwner[] = {{owner.right() + 1 + kGap, owner.top()},
                                  {owner.left() - kGap - w, owner.top()},
                                  {owner.left(), owner.bottom() + 1 + kGap},
                                  {owner.left(), owner.top() - kGap - h}};
    for (const QPoint& p : besideOwner)
        if (area.contains(QRect(p, size)))
            return p;
    const QPoint besideGrid[] = {{keepClear.left() - kGap - w, keepClear.top()},
                                 {keepClear.right() + 1 + kGap, keepClear.top()},
                                 {keepClear.left(), keepClear.top() - kGap - h},
                                 {keepClear.left(), keepClear.bottom() + 1 + kGap}};
    for (const QPoint& p : besideGrid) {
        const QPoint moved = inside(p);
        if (!QRect(moved, size).intersects(keepClear))
            return moved;
    }
    return inside(besideOwner[0]);
}

bool SwallowEnterKey(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    event->accept();
    return true;
}

void ComeForwardOnLaterStart(TSingleInstance& instance, QWidget* window)
{
    QObject::connect(&instance, &TSingleInstance::ActivateRequested, window, [window]() {
        if (window->isMinimized())
            window->showNormal();
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    });
}

} // namespace WindowBehaviour
