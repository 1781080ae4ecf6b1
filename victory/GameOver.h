// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QtGlobal>

#include <functional>

class QLabel;
class QWidget;
class TGameOverView;
class TModuleSource;

// Milliseconds since the victory window's scene came up (TGameOverView::TClock).
using TGameOverClock = std::function<qint64()>;

// WinnerText: the source of the text the victory window turns (through tr).
inline constexpr char WinnerText[] = QT_TRANSLATE_NOOP("TFormGameOver", "Игрок, ты выиграл...!!");

// TFormGameOver: the black victory window with the winner's text in turning,
// lit 3-D letters, and under them how to close it. Any key, any mouse button, or another window of the program
// taking the focus closes it. Where OpenGL cannot work (no context, or a
// platform without windows on a screen, or no victory module) it stays black
// and closes the same way.
class TFormGameOver : public QDialog
{
    Q_OBJECT

public:
    // The scene comes from the victory module found in `modules`; `clock`
    // drives the turning (by default the time since the scene came up).
    explicit TFormGameOver(const TModuleSource& modules, QWidget* parent = nullptr, TGameOverClock clock = {});

    // The 3-D scene, or nullptr when the window fell back to plain black.
    TGameOverView* View() const { return m_view; }
    // "Щелкните, чтобы продолжить" under the scene.
    QLabel* Hint() const { return m_hint; }

    // Whether this program can show OpenGL here: a real windowing platform
    // and a context that can be created.
    static bool OpenGLUsable();

protected:
    void keyPressEvent(QKeyEvent* event) override;     // FormKeyDown
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown

private:
    void AddScene(const TModuleSource& modules,
                  const TGameOverClock& clock); // the 3-D scene, where the module is there
    void AddHint();
    void CentreOnMainWindow();

    TGameOverView* m_view = nullptr;
    QLabel* m_hint = nullptr;
};

// Mesa's software renderer starts one drawing thread per core for each
// context; the victory scene, its only use here, draws the same pixels at the
// same rate with one, for a fraction of the processor time. Call before the
// application object exists; a value the user has set stands.
void LimitSoftwareRendererThreads();

// ShowGameOverScreen: the modal victory window with the turning 3-D text,
// its scene from the victory module found in `modules`; returns when it has closed.
void ShowGameOverScreen(const TModuleSource& modules, QWidget* parent);
