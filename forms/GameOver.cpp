#include "GameOver.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QVBoxLayout>

#include "UnitMessages.h"
#include "GameOverView.h"
#include "platform/WindowBehaviour.h"

namespace {

constexpr int ClientWidth = 633;
constexpr int ClientHeight = 177;

} // namespace

TFormGameOver::TFormGameOver(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormGameOver"));
    setWindowTitle(Messages::Title());
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);

    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    if (OpenGLUsable()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new TGameOverView(tr(WinnerText), this);
        // Clicks on the scene are the window's own: they close it.
        m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(m_view);
    }

    WindowBehaviour::CloseWhenAppWindowActivates(this);
    CentreOnMainWindow();
}

bool TFormGameOver::OpenGLUsable()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    QOpenGLContext probe;
    probe.setFormat(TGameOverView::SetupPixelFormat());
    return probe.create();
}

void TFormGameOver::CentreOnMainWindow()
{
    // Our own frame is not known before the window is shown: take the main
    // window's frame as the likely one.
    QRect area;
    QMargins frame;
    if (QWidget* owner = parentWidget()) {
        const QWidget* top = owner->window();
        area = top->frameGeometry();
        const QRect client = top->geometry();
        frame = QMargins(client.left() - area.left(), client.top() - area.top(),
                         area.right() - client.right(), area.bottom() - client.bottom());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (!area.isValid())
        return;
    const QSize outer(ClientWidth + frame.left() + frame.right(),
                      ClientHeight + frame.top() + frame.bottom());
    move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void TFormGameOver::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    close();
}

void TFormGameOver::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

void ShowGameOverScreen(QWidget* parent)
{
    TFormGameOver form(parent);
    form.exec();
}
