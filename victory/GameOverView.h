// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QOpenGLWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <array>
#include <functional>

#include "UnitGlyphMesh.h"

class QOpenGLFunctions_1_1;

// Where the turning text stands at one moment.
struct TGameOverTurn
{
    float Angle = 0;                            // degrees about the x axis, from 0 up to 720
    std::array<float, 4> TextColor{1, 0, 0, 1}; // red, green, blue, alpha of the letters' material
};

// The turn `elapsedMs` after the window opened: 200 degrees a second, wrapping
// at 720, so one 3.6-second cycle goes from red to cyan and starts again at red.
TGameOverTurn GameOverTurnAt(qint64 elapsedMs);

// How a TGameOverView runs: `Clock` gives the milliseconds since the
// animation started (empty: the time since the scene's context came up).
// Faces turned away from the eye are skipped by default; drawn as well, they
// change nothing but a few edge pixels, where the depth of a face seen
// edge-on is too coarse and a hidden face shows through.
struct TGameOverViewOptions
{
    std::function<qint64()> Clock;
    bool CullHiddenFaces = true;
};

// TGameOverView: the OpenGL scene of the victory window, the winner's text as
// lit solid letters turning about the horizontal axis. It is a window of its
// own, drawn straight to the screen (a widget would render into an extra
// buffer and compose it, which in software costs several times the scene).
// The letters are built once when the context comes up and freed before the
// context goes. It takes neither input nor focus: keys and clicks reach the
// window that holds it.
class TGameOverView : public QOpenGLWindow
{
    Q_OBJECT

public:
    // Milliseconds since the animation started.
    using TClock = std::function<qint64()>;
    using TOptions = TGameOverViewOptions;

    explicit TGameOverView(const QString& text, TOptions options = {});
    ~TGameOverView() override;

    // SetupPixelFormat: a compatibility-profile context, so that the fixed
    // pipeline (lights, materials, display lists) is there.
    static QSurfaceFormat SetupPixelFormat();

    TGameOverTurn TurnState() const { return {Angle, TextColor}; }
    bool SceneReady() const { return m_textList != 0; } // the letters are in GL memory
    int TriangleCount() const { return m_triangleCount; }
    int FrameInterval() const { return m_frameTimer.interval(); }

    // The frame of the clock's present moment, drawn afresh and read back (a
    // frame already on screen cannot be read back reliably).
    QImage RenderFrame();

signals:
    // A key or a button was pressed on the scene itself.
    void CloseRequested();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void InitScene();         // depth test, lighting and light 0 with its defaults
    void BuildFont();         // compiles the letters of the text into one display list
    void DrawGLText();        // draws the compiled letters at the current position
    void FreeScene();         // deletes the display list while the context is current
    void GameOverTimerProc(); // one animation step: angle and colour from the clock, then a frame

    QString m_text;
    QOpenGLFunctions_1_1* m_gl = nullptr; // null where the context has no fixed pipeline
    unsigned m_textList = 0;
    int m_triangleCount = 0;
    const bool m_cullHiddenFaces;

    float Angle = 0;                            // rotation about the x axis, degrees
    std::array<float, 4> TextColor{1, 0, 0, 1}; // ambient and diffuse material of the letters

    QTimer m_frameTimer;
    QElapsedTimer m_elapsed;
    TClock m_clock;
    QMetaObject::Connection m_contextGoing; // cut before the base class takes the context down
};
