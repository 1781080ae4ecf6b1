// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionAnimation.h"

#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace {

// The moving outline: a ring-shaped window, so it needs no compositor.
class OutlineWidget : public QWidget
{
public:
    OutlineWidget()
        : QWidget(nullptr,
                  Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setFocusPolicy(Qt::NoFocus);
    }

    void MoveTo(const QRect& r)
    {
        // An empty rectangle becomes 2 x 2 at the same corner, so the window and its mask never
        // have zero size.
        const QRect area = r.isEmpty() ? QRect(r.topLeft(), QSize(2, 2)) : r;
        setGeometry(area);
        const QRect local(QPoint(0, 0), area.size());
        // The edge takes at most half of each side: a 40 x 4 area gets min(3, 20, 2) = 2, which
        // leaves no hole, and the outline is solid.
        const int edge = std::min({kEdge, local.width() / 2, local.height() / 2});
        QRegion ring(local);
        if (edge > 0)
            ring -= QRegion(local.adjusted(edge, edge, -edge, -edge));
        setMask(ring);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(10, 36, 106));
        p.setPen(QColor(166, 202, 240));
        // drawRect paints one pixel past the given width and height, hence -2: the light line then
        // lies one pixel in on all four sides.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }

private:
    static constexpr int kEdge = 3;
};

QRect Interpolate(const QRect& a, const QRect& b, double t)
{
    // The 0.5 rounds a positive result to the nearest pixel: from 10 to 21 at t = 0.5 gives 16.
    auto mix = [t](int p, int q) { return static_cast<int>(p + (q - p) * t + 0.5); };
    return QRect(QPoint(mix(a.left(), b.left()), mix(a.top(), b.top())),
                 QSize(mix(a.width(), b.width()), mix(a.height(), b.height())));
}

} // namespace

namespace CaptionAnimation {

void Play(const QRect& from, const QRect& to, std::function<void()> done)
{
    QPointer<OutlineWidget> outline = new OutlineWidget;
    outline->MoveTo(from);
    outline->show();
    auto* animation = new QVariantAnimation(outline);
    animation->setDuration(kDurationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InQuad);
    QObject::connect(animation, &QVariantAnimation::valueChanged, outline, [outline, from, to](const QVariant& value) {
        if (outline)
            outline->MoveTo(Interpolate(from, to, value.toDouble()));
    });
    QObject::connect(animation, &QVariantAnimation::finished, outline, [outline, done]() {
        if (outline)
            outline->close();
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

} // namespace CaptionAnimation
