#pragma once

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/UnitClass.h"
#include "game/UnitGameConfig.h"
#include "platform/ShellFolders.h"

class QAction;
class QKeySequence;
class QLabel;
class QMenu;
class QStatusBar;
class QSystemTrayIcon;
class QToolBar;
class TCellImages;
class TFileCommands;
class TPaintBox;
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
    // Runs layOut, which sizes and fills the boards from Config(). A plan that
    // does not fit the sizes (sizes left by a loaded game, say) falls back to
    // the variant's own sizes and plan, then to Botsman's, so that no board
    // is left with a Fleet its grid does not hold.
    void LayOutWithFallback(const std::function<bool()>& layOut);
    SettingsStore& Store() { return m_store; }
    TRandom& Random() { return m_random; }
    const TShellPaths& Paths() const { return m_paths; }
    void SetPaths(const TShellPaths& paths) { m_paths = paths; }

    // The map editor, created after the main window and kept for the run.
    void SetEditor(TFormEditor* editor) { m_editor = editor; }
    // Or how to make it: then it is made when first opened, not at start.
    void SetEditorFactory(std::function<TFormEditor*()> factory) { m_editorFactory = std::move(factory); }
    TFormEditor* Editor() const { return m_editor; }

    // ExitRequested: the next close really ends the program.
    bool ExitRequested() const { return m_exitRequested; }
    void RequestExit() { m_exitRequested = true; }

    // Hooks for tests and the file commands.
    QWidget* PaintBox1() const; // the left grid
    QWidget* PaintBox2() const; // the right grid
    QString StatusText(int panel) const;
    void SetStatusText(int panel, const QString& text);

    // Replaceable steps, for tests: the victory window (ShowGameOverScreen
    // by default) and a listener told the code of every sound started.
    void SetGameOverScreen(std::function<void(QWidget*)> show) { m_showGameOverScreen = std::move(show); }
    void SetSoundListener(std::function<void(std::uint8_t)> listener) { m_soundListener = std::move(listener); }
    // Whether closing hides the window to the tray; by default while the
    // desktop has a tray. Without one closing minimises, so the window is never lost.
    bool HidesToTray() const;
    void SetHidesToTray(bool hides) { m_hidesToTrayOverride = hides ? 1 : 0; }

protected:
    void closeEvent(QCloseEvent* event) override;        // FormClose
    void keyPressEvent(QKeyEvent* event) override;       // FormKeyDown
    void mousePressEvent(QMouseEvent* event) override;   // FormMouseDown: drags the window

private:
    // --- building the window (FormCreate)
    void FormCreate();
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint,
                        const QString& icon, const QKeySequence& shortcut, void (TFormMain::*handler)());
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateBoardView();
    TPaintBox* MakeGrid(const char* name, const TPirat& board, std::function<int(std::uint8_t, std::uint8_t)> image,
                        const QStringList& endText);
    void CreateStatusBar();
    void CreateTray();
    void Execute(const char* name); // triggers the action of that name

    // --- action handlers
    void SysExitExecute();
    void OptionsGameExecute();
    void HelpExecute();
    void TopWinExecute();
    void EditorExecute();
    void SaveGameExecute();
    void OpenGameExecute();
    void LinkExecute();
    void SaveMapExecute();
    void OpenMapExecute();
    void InitExecute();
    void NewGameExecute();
    void HodPirataExecute();  // HodPirata: the Pirate's whole turn
    void KonIgr1Execute();    // KonIgr1: end of game, the player won
    void KonIgr2Execute();    // KonIgr2: end of game, the Pirate won
    void NewNetGameExecute(); // network play is not built: does nothing
    void ExteriorExecute();   // Exterior: lays out grids, window and status panels
    void OtrisStatExecute();  // OtrisStat: draws the shot and hit counters
    void OtrisKart1Execute(); // OtrisKart1: redraws the whole left grid
    void OtrisKart2Execute(); // OtrisKart2: redraws the whole right grid
    void PaintKonIgr1Execute(); // the player's end-of-game text over the left grid
    void PaintKonIgr2Execute(); // the Pirate's end-of-game text over the right grid
    void KeepOnScreen();        // moves a grown window back inside the desktop
    void NewWinExecute();       // the hall-of-fame check after the player's victory
    void GetShelFolderExecute(); // the launcher and saved-game paths

    // --- the game
    bool LayOutFleets(); // both boards sized and filled; false when the plan does not fit
    static constexpr int kBotsmanLayoutAttempts = 100; // the last fallback's tries
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool RepeatEndOfGame(); // true (and the end sequence shown) once a fleet is sunk
    void PlayerShot(std::uint8_t x, std::uint8_t y);
    void DrawPirateCell(std::uint8_t x, std::uint8_t y);
    void DrawPlayerCell(std::uint8_t x, std::uint8_t y);
    void PlayGameSound(std::uint8_t code);

    // --- tray and hiding
    void TrayActivated(int reason);
    void HideToTray();
    void ShowFromTray();

    TRandom& m_random;
    SettingsStore& m_store;
    TGameConfig m_config;
    TShellPaths m_paths;
    TPirat m_pirateBoard;
    TPirat m_playerBoard;
    TFormEditor* m_editor = nullptr;
    std::function<TFormEditor*()> m_editorFactory;
    bool m_exitRequested = false;

    std::unique_ptr<TCellImages> m_images;
    std::unique_ptr<TGameSound> m_sound;
    std::unique_ptr<TFileCommands> m_fileCommands;
    std::function<void(QWidget*)> m_showGameOverScreen;
    std::function<void(std::uint8_t)> m_soundListener;
    int m_hidesToTrayOverride = -1; // -1: follow the desktop's tray

    QWidget* m_board = nullptr;      // the client area holding both grids
    TPaintBox* m_paintBox1 = nullptr;
    TPaintBox* m_paintBox2 = nullptr;
    QToolBar* m_toolBar = nullptr;   // ToolBar1
    QStatusBar* m_statusBar = nullptr; // StatusBar1
    std::array<QLabel*, 5> m_panels{};
    QMenu* m_popupMenu1 = nullptr;   // the right grid's menu
    QMenu* m_popupMenu2 = nullptr;   // the tray icon's menu
    QSystemTrayIcon* m_tray = nullptr;
};
