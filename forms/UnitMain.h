#pragma once

#include <QMainWindow>

#include "game/UnitClass.h"
#include "game/UnitGameConfig.h"
#include "platform/ShellFolders.h"

class QAction;
class TRandom;
class SettingsStore;
class TFormEditor;
class TGameSound;

// TFormMain: the main window. It owns both battlefields for the whole run and
// reaches every game step through its named actions (object name = the action's
// name, e.g. "NewGame", "HodPirata", "Exterior"); executing one is trigger().
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    TFormMain(TRandom& random, SettingsStore& store, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The action of that name, or nullptr.
    QAction* Action(const QString& name) const;

    TPirat& PirateBoard() { return m_pirateBoard; } // the Pirate's fleet, left grid
    TPirat& PlayerBoard() { return m_playerBoard; } // the player's fleet, right grid
    TGameConfig& Config() { return m_config; }
    SettingsStore& Store() { return m_store; }
    TRandom& Random() { return m_random; }
    const TShellPaths& Paths() const { return m_paths; }
    void SetPaths(const TShellPaths& paths) { m_paths = paths; }

    // The map editor, created after the main window and kept for the run.
    void SetEditor(TFormEditor* editor) { m_editor = editor; }
    TFormEditor* Editor() const { return m_editor; }

    // ExitRequested: the next close really ends the program.
    bool ExitRequested() const { return m_exitRequested; }
    void RequestExit() { m_exitRequested = true; }

    // Hooks for tests and the file commands.
    QWidget* PaintBox1() const; // the left grid
    QWidget* PaintBox2() const; // the right grid
    QString StatusText(int panel) const;
    void SetStatusText(int panel, const QString& text);

private:
    TRandom& m_random;
    SettingsStore& m_store;
    TGameConfig m_config;
    TShellPaths m_paths;
    TPirat m_pirateBoard;
    TPirat m_playerBoard;
    TFormEditor* m_editor = nullptr;
    bool m_exitRequested = false;

    struct Private;
    Private* d = nullptr; // the window's widgets and actions, owned through Qt's parent tree
};
