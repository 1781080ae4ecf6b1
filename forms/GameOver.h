#pragma once

#include <QDialog>
#include <QtGlobal>

class QWidget;
class TGameOverView;

// WinnerText: the source of the only text the victory window shows (through tr).
inline constexpr char WinnerText[] = QT_TRANSLATE_NOOP("TFormGameOver", "Игрок, ты выиграл...!!");

// TFormGameOver: the black victory window with the winner's text in turning,
// lit 3-D letters. Any key, any mouse button, or another window of the program
// taking the focus closes it. Where OpenGL cannot work (no context, or a
// platform without windows on a screen) it stays black and closes the same way.
class TFormGameOver : public QDialog
{
    Q_OBJECT

public:
    explicit TFormGameOver(QWidget* parent = nullptr);

    // The 3-D scene, or nullptr when the window fell back to plain black.
    TGameOverView* View() const { return m_view; }

    // Whether this program can show OpenGL here: a real windowing platform
    // and a context that can be created.
    static bool OpenGLUsable();

protected:
    void keyPressEvent(QKeyEvent* event) override;     // FormKeyDown
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown

private:
    void CentreOnMainWindow();

    TGameOverView* m_view = nullptr;
};

// ShowGameOverScreen: the modal victory window with the turning 3-D text;
// returns when it has closed.
void ShowGameOverScreen(QWidget* parent);
