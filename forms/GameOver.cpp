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

TFormGameOver::TFormGameOver(QWidget* parent, TGameOverClock clock)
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
        m_view = new TGameOverView(tr(WinnerText), clock);
        connect(m_view, &TGameOverView::CloseRequested, this, &QWidget::close);
        // The container owns the scene; keys and clicks stay the window's own.
        QWidget* scene = QWidget::createWindowContainer(m_view, this);
        scene->setFocusPolicy(Qt::NoFocus);
        scene->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(scene);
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
    // Stays zero when there is no parent and the screen's free area is used instead.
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
    // With borders of 1 left and right, 30 above and 1 below, the outer size is 635 x 208; around
    // a centre of (500, 400) the frame's corner then goes to (183, 296).
    const QSize outer(ClientWidth + frame.left() + frame.right(),
                      ClientHeight + frame.top() + frame.bottom());
    move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void TFormGameOver::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler is not called, so Escape and Enter get no special treatment and close
    // the window like other keys.
    event->accept();
    close();
}

void TFormGameOver::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

void LimitSoftwareRendererThreads()
{
    // A variable that is set but empty counts as set and is left alone.
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "1");
}

void ShowGameOverScreen(QWidget* parent)
{
    TFormGameOver form(parent);
    form.exec();
}
