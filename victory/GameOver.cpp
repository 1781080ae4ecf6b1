// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameOver.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QVBoxLayout>

#include "VictoryModule.h"
#include "messages/UnitMessages.h"
#include "platform/ModuleLibrary.h"
#include "platform/WindowBehaviour.h"

namespace {

constexpr int ClientWidth = 633;
constexpr int SceneHeight = 177;
constexpr int HintHeight = 20; // the strip under the scene saying how to close the window
constexpr int ClientHeight = SceneHeight + HintHeight;
const QColor kHintColour(170, 170, 170); // 9:1 on the black

// The scene from the victory module, found in `modules` on the first win
// (and from the same place for the rest of the run); an empty scene where
// the module is missing, told once: the window then stays black.
TVictoryScene CreateScene(const TModuleSource& modules, const QString& text, const TGameOverClock& clock,
                          const std::function<void()>& close)
{
    static TCreateVictoryScene create = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        QString problem;
        create = reinterpret_cast<TCreateVictoryScene>(
            modules.Find(QStringLiteral(SHTORMAL_VICTORY_MODULE), SHTORMAL_VICTORY_FACTORY, &problem));
        if (!create)
            qWarning(
                "%s",
                qUtf8Printable(QCoreApplication::translate("TFormGameOver", "Победа будет без объёмной надписи: %1")
                                   .arg(problem)));
    }
    TVictoryScene scene;
    if (create)
        create(text, clock, close, &scene);
    return scene;
}

} // namespace

TFormGameOver::TFormGameOver(const TModuleSource& modules, QWidget* parent, TGameOverClock clock)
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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (OpenGLUsable())
        AddScene(modules, clock);
    if (!m_view)
        layout->addSpacing(SceneHeight);
    AddHint();

    WindowBehaviour::CloseWhenAppWindowActivates(this);
    CentreOnMainWindow();
}

void TFormGameOver::AddScene(const TModuleSource& modules, const TGameOverClock& clock)
{
    const TVictoryScene scene = CreateScene(modules, tr(WinnerText), clock, [this] { close(); });
    if (!scene.Window)
        return;
    m_view = scene.View;
    // The container owns the scene; keys and clicks stay the window's own.
    QWidget* container = QWidget::createWindowContainer(scene.Window, this);
    container->setFocusPolicy(Qt::NoFocus);
    container->setAttribute(Qt::WA_TransparentForMouseEvents);
    container->setFixedSize(ClientWidth, SceneHeight);
    layout()->addWidget(container);
}

// How the window goes away, quietly under the scene; a click on it closes the window too.
void TFormGameOver::AddHint()
{
    m_hint = new QLabel(tr("Щелкните, чтобы продолжить"), this);
    m_hint->setObjectName(QStringLiteral("LabelHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setFixedHeight(HintHeight);
    QPalette grey = m_hint->palette();
    grey.setColor(QPalette::WindowText, kHintColour);
    m_hint->setPalette(grey);
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout()->addWidget(m_hint);
}

bool TFormGameOver::OpenGLUsable()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    QOpenGLContext probe;
    probe.setFormat(VictorySurfaceFormat());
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
        frame = QMargins(client.left() - area.left(), client.top() - area.top(), area.right() - client.right(),
                         area.bottom() - client.bottom());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (!area.isValid())
        return;
    const QSize outer(ClientWidth + frame.left() + frame.right(), ClientHeight + frame.top() + frame.bottom());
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

void LimitSoftwareRendererThreads()
{
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "1");
}

void ShowGameOverScreen(const TModuleSource& modules, QWidget* parent)
{
    TFormGameOver form(modules, parent);
    form.exec();
}
