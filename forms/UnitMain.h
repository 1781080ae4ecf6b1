// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "UnitActions.h"
#include "UnitMainServices.h"
#include "UnitPaintBox.h"
#include "game/UnitGame.h"
#include "platform/BoardOptions.h"
#include "platform/Preferences.h"
#include "platform/ShellFolders.h"

class QAction;
class QEvent;
class TActionTable;
class TBoardView;
class TCoachLink;
class TLayoutLearning;
class TMainMenus;
class TResultPanel;
class TFileCommands;
class TFileNamePrompt;
class TGameEnd;
class TEditorLink;
class TFormEditor;
class TFormHowToPlay;
class TModuleSound;
class TNetGameLink;
class INetPlay;
class TPaceClock;
class TPacedTurn;
class TScreenReader;
class TSoundOutput;
class TStatusPanels;
class TTray;
class TTurnPresenter;
class TVictoryScreen;
class TWindowFit;
class SettingsStore;

// TFormMain: the main window. It holds the game (TGame: both boards, the
// configuration, the generator) and shows it: each handler calls the game
// and turns its report into texts, sounds and redraws. Every step is one of
// its named actions (object name = the action's name, e.g. "NewGame",
// "HodPirata", "Exterior"); executing one is trigger(). It owns the map
// editor, its child window.
class TFormMain : public QMainWindow, private TGameListener
{
    Q_OBJECT

public:
    // The game's generator is seeded from the clock, or with `seed` (tests
    // replay games), before the first game is laid out.
    explicit TFormMain(const TMainServices& services, std::optional<std::uint32_t> seed = std::nullopt,
                       QWidget* parent = nullptr);
    ~TFormMain() override;

    QAction* Action(TActionId id) const;

    TGame& Game() { return m_game; }
    // The network game, idle until hosted or joined; made with the network
    // module on first use. NetPlay() needs the module; NetPlayIfAvailable()
    // is null without it.
    INetPlay& NetPlay() { return *NetPlayIfAvailable(); }
    INetPlay* NetPlayIfAvailable();
    TPirat& PirateBoard() { return m_game.PirateBoard(); } // the Pirate's fleet, left grid
    TPirat& PlayerBoard() { return m_game.PlayerBoard(); } // the player's fleet, right grid
    TGameConfig& Config() { return m_game.Config(); }
    TPreferences& Preferences() { return m_preferences; }
    SettingsStore& Store() { return m_store; }
    TRandom& Random() { return m_game.Random(); }
    const TShellPaths& Paths() const { return m_paths; }

    // The map editor, made when it is first opened (the first window does
    // not wait for it) and kept for the run; nullptr until then.
    TFormEditor* Editor() const;
    // The map editor, made now if it was not yet.
    TFormEditor& EnsureEditor();

    // ExitRequested: the next close really ends the program.
    bool ExitRequested() const { return m_exitRequested; }

    QWidget* PaintBox1() const; // the left grid
    QWidget* PaintBox2() const; // the right grid
    const TBoardView& BoardView() const { return *m_board; }
    QString StatusText(TStatusPanel panel) const;

    // How the grids are shown and played; applied at once and kept by the options window.
    const TBoardOptions& BoardOptions() const { return m_boardOptions; }
    void ApplyBoardOptions(const TBoardOptions& options);
    // The Pirate's turn is being shown shot by shot: the grids take no shots.
    bool PirateTurnShowing() const;

    // Whether closing hides the window to the tray; by default while the
    // desktop has a tray. Without one closing minimises, so the window is never lost.
    bool HidesToTray() const;

protected:
    void changeEvent(QEvent* event) override;          // LanguageChange: RetranslateUi
    void closeEvent(QCloseEvent* event) override;      // FormClose
    void keyPressEvent(QKeyEvent* event) override;     // FormKeyDown
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown: drags the window
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override; // the cells follow the window

private:
    // --- building the window (FormCreate)
    void FormCreate();
    void RetranslateUi();
    void ConnectActions();
    void CreateBoardView(const TMainServices& services);
    void CreateStatusBar();
    void CreateGameViews(const TMainServices& services);
    void CreateTray();
    void Execute(TActionId id);
    void RequestExit() { m_exitRequested = true; }
    QString OpponentTitle(); // "Пират", or the network opponent's name

    // --- action handlers
    void SysExitExecute();
    void OptionsGameExecute();
    void HelpExecute();
    void TopWinExecute();
    void StatisticsExecute(); // the player's games against each level
    void HowToPlayExecute();  // the rules and the controls, beside the board
    void EditorExecute();
    void SaveGameExecute();
    void OpenGameExecute();
    void LinkExecute();
    void SaveMapExecute();
    void OpenMapExecute();
    void InitExecute();
    void NewGameExecute();
    void HodPirataExecute();     // HodPirata: draws the Pirate's shots of the turn being shown
    void KonIgr1Execute();       // KonIgr1: end of game, the player won
    void KonIgr2Execute();       // KonIgr2: end of game, the Pirate won
    void NewNetGameExecute();    // a new game after a network game: the Pirate's again
    void ExteriorExecute();      // Exterior: lays out grids, window and status panels
    void OtrisStatExecute();     // OtrisStat: draws the shot and hit counters
    void OtrisKart1Execute();    // OtrisKart1: redraws the whole left grid
    void OtrisKart2Execute();    // OtrisKart2: redraws the whole right grid
    void PaintKonIgr1Execute();  // the player's end-of-game text over the left grid
    void PaintKonIgr2Execute();  // the Pirate's end-of-game text over the right grid
    void NewWinExecute();        // the hall-of-fame check after the player's victory
    void GetShelFolderExecute(); // the launcher and saved-game paths

    // --- the game
    void PaintBox1MouseDown(Qt::MouseButton button, int column, int row); // a cell of the left grid
    void PaintBox2MouseDown(Qt::MouseButton button, int column, int row); // a cell of the right grid
    void PlayerShot(std::uint8_t x, std::uint8_t y);
    void GameChanged(const TGameReport& report) override; // a late step of the opponent
    void OnScreenChanged();                               // images for the new screen's density
    void Announce(QObject* object);                       // a changed name for the screen reader

    // --- the coach and what the Pirate learns of the player's layouts
    void CoachExecute();       // "Подсказка" shown or hidden
    void PirateBoardChanged(); // the coach follows the board; a fresh board's game starts uncoached

    SettingsStore& m_store;
    TGame m_game;
    TPreferences m_preferences; // the sound switch, for the run of the program
    std::function<TShellPaths()> m_shellFolders;
    TShellPaths m_paths;                  // as m_shellFolders gave them at GetShelFolder
    QPointer<TFormHowToPlay> m_howToPlay; // a child window, made when first asked for
    bool m_exitRequested = false;

    std::unique_ptr<TActionTable> m_actions;
    std::unique_ptr<TEditorLink> m_editorLink;   // the map editor, once opened
    std::unique_ptr<TCoachLink> m_coachLink;     // "Подсказка" over the left grid
    std::unique_ptr<TMainMenus> m_menus;         // MainMenu1, the pop-up menus and ToolBar1
    std::unique_ptr<TResultPanel> m_result;      // the result panel and what a screen reader hears
    std::unique_ptr<TLayoutLearning> m_learning; // what the Pirate learns of the player's layouts
    std::unique_ptr<TTurnPresenter> m_turns;     // each step of the game on screen
    std::unique_ptr<TNetGameLink> m_net;         // the network game on screen
    std::unique_ptr<TGameEnd> m_gameEnd;         // a game just ended: on screen, in the records
    std::unique_ptr<TModuleSound> m_ownSound;    // when no sound output is given
    TSoundOutput* m_sound = nullptr;
    std::unique_ptr<TFileCommands> m_fileCommands;
    TBoardOptions m_boardOptions;
    std::unique_ptr<TPacedTurn> m_pace; // the Pirate's turn shown shot by shot
    TScreenReader& m_screenReader;
    std::function<bool()> m_trayExists;

    TBoardView* m_board = nullptr;        // the client area holding both grids
    TStatusPanels* m_statusBar = nullptr; // StatusBar1
    TTray* m_tray = nullptr;              // a child object
    TWindowFit* m_fit = nullptr;          // a child object: the window's size and cell size
};
