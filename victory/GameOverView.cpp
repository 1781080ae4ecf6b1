// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameOverView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QScreen>

#include <cmath>
#include <numbers>

#include "VictoryModule.h"

namespace {

constexpr qint64 CycleMs = 3600;     // two full turns
constexpr float DegreesPerMs = 0.2f; // 200 degrees a second
constexpr float FullAngle = 720.0f;

// Camera of the scene: vertical field of view, near and far planes.
constexpr double FieldOfView = 40.0;
constexpr double NearPlane = 1.0;
constexpr double FarPlane = 20.0;

// The line starts at x = -4 four units in front of the camera, so it sits
// centred when it is 8 units wide. The winner's text is about 9.4 em wide in a
// Times face: at one unit per em its last letters would leave the window, so a
// wider line is scaled down to 8 units (depth included, the letters keep
// their shape).
constexpr float LineWidth = 8.0f;

// Frames follow the display's refresh rate, within sane bounds.
int FrameIntervalFor(const QScreen* screen)
{
    const double rate = screen ? screen->refreshRate() : 60.0;
    if (!(rate > 1.0))
        return 16;
    return qBound(8, int(std::lround(1000.0 / rate)), 40);
}

} // namespace

TGameOverTurn GameOverTurnAt(qint64 elapsedMs)
{
    TGameOverTurn turn;
    turn.Angle = float(qMax<qint64>(0, elapsedMs) % CycleMs) * DegreesPerMs;
    turn.TextColor = {(FullAngle - turn.Angle) / FullAngle, turn.Angle / FullAngle, turn.Angle / FullAngle, 1.0f};
    return turn;
}

TGameOverView::TGameOverView(const QString& text, TOptions options)
    : QOpenGLWindow(NoPartialUpdate)
    , m_text(text)
    , m_cullHiddenFaces(options.CullHiddenFaces)
    , m_clock(std::move(options.Clock))
{
    setFormat(SetupPixelFormat());
    setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setInterval(FrameIntervalFor(QGuiApplication::primaryScreen()));
    connect(&m_frameTimer, &QTimer::timeout, this, &TGameOverView::GameOverTimerProc);
    if (!m_clock)
        m_clock = [this] { return m_elapsed.isValid() ? m_elapsed.elapsed() : 0; };
}

TGameOverView::~TGameOverView()
{
    // The base class's destructor deletes the context: by then this object is
    // gone, so nothing of it may still listen to the context.
    disconnect(m_contextGoing);
    m_frameTimer.stop();
    // The base class destroys the context after this destructor has run: its
    // farewell must not call back into a view that is already gone.
    if (context())
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, nullptr);
    if (m_textList && context()) {
        makeCurrent();
        FreeScene();
        doneCurrent();
    }
}

QSurfaceFormat TGameOverView::SetupPixelFormat()
{
    return VictorySurfaceFormat();
}

void TGameOverView::initializeGL()
{
    // The context can go before the widget (a move to another screen, the end
    // of the program): free the letters while it is still there.
    m_contextGoing = connect(
        context(), &QOpenGLContext::aboutToBeDestroyed, this,
        [this] {
            makeCurrent();
            FreeScene();
            doneCurrent();
            m_gl = nullptr;
        },
        Qt::DirectConnection);

    m_gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context());
    if (m_gl && !m_gl->initializeOpenGLFunctions())
        m_gl = nullptr;
    if (m_gl) {
        InitScene();
        BuildFont();
    }
    m_elapsed.start();
    GameOverTimerProc();
    m_frameTimer.start();
}

void TGameOverView::InitScene()
{
    m_gl->glClearColor(0, 0, 0, 1);
    m_gl->glEnable(GL_DEPTH_TEST);
    m_gl->glEnable(GL_LIGHTING);
    m_gl->glEnable(GL_LIGHT0);
}

void TGameOverView::BuildFont()
{
    const TGlyphMesh mesh = TGlyphMeshBuilder(QFont(QStringLiteral("Times New Roman"))).Build(m_text);
    const float scale = mesh.Advance > LineWidth ? LineWidth / mesh.Advance : 1.0f;
    m_textList = m_gl->glGenLists(1);
    if (!m_textList)
        return;
    m_gl->glNewList(m_textList, GL_COMPILE);
    m_gl->glBegin(GL_TRIANGLES);
    for (const TMeshVertex& v : mesh.Triangles) {
        m_gl->glNormal3f(v.NX, v.NY, v.NZ);
        m_gl->glVertex3f(v.X * scale, v.Y * scale, v.Z * scale);
    }
    m_gl->glEnd();
    m_gl->glEndList();
    m_triangleCount = mesh.TriangleCount();
}

void TGameOverView::FreeScene()
{
    if (m_gl && m_textList)
        m_gl->glDeleteLists(m_textList, 1);
    m_textList = 0;
    m_triangleCount = 0;
}

void TGameOverView::resizeGL(int w, int h)
{
    if (!m_gl || h <= 0)
        return;
    const double aspect = double(w) / double(h);
    const double top = NearPlane * std::tan(FieldOfView / 2 * std::numbers::pi / 180.0);
    m_gl->glMatrixMode(GL_PROJECTION);
    m_gl->glLoadIdentity();
    m_gl->glFrustum(-top * aspect, top * aspect, -top, top, NearPlane, FarPlane);
    m_gl->glMatrixMode(GL_MODELVIEW);
}

void TGameOverView::paintGL()
{
    if (!m_gl) {
        // No fixed pipeline in this context: the window stays black.
        QOpenGLFunctions* f = context()->functions();
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // The stencil shares its words with the depth: cleared with it, each word
    // is written whole instead of read, masked and written back.
    m_gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The letters are closed and their faces wound outwards: a face turned
    // away from the eye always lies behind another, and culled it costs nothing.
    if (m_cullHiddenFaces)
        m_gl->glEnable(GL_CULL_FACE);
    else
        m_gl->glDisable(GL_CULL_FACE);
    m_gl->glLoadIdentity();
    m_gl->glTranslatef(-4.0f, 0.0f, -4.0f);
    m_gl->glRotatef(Angle, 1.0f, 0.0f, 0.0f);
    m_gl->glMaterialfv(GL_FRONT, GL_AMBIENT, TextColor.data());
    m_gl->glMaterialfv(GL_FRONT, GL_DIFFUSE, TextColor.data());
    DrawGLText();
}

QImage TGameOverView::RenderFrame()
{
    if (!isValid())
        return {};
    GameOverTimerProc();
    makeCurrent();
    paintGL();
    return grabFramebuffer();
}

void TGameOverView::DrawGLText()
{
    if (m_textList)
        m_gl->glCallList(m_textList);
}

void TGameOverView::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    emit CloseRequested();
}

void TGameOverView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit CloseRequested();
}

void TGameOverView::GameOverTimerProc()
{
    const TGameOverTurn turn = GameOverTurnAt(m_clock ? m_clock() : 0);
    Angle = turn.Angle;
    TextColor = turn.TextColor;
    update();
}
