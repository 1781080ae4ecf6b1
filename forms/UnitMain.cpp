// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

#include "About.h"
#include "ReadyIcon.h"
#include "UnitActionTable.h"
#include "UnitBoardLayout.h"
#include "UnitBoardLook.h"
#include "UnitBoardView.h"
#include "UnitCoachLink.h"
#include "UnitEditor.h"
#include "UnitEditorLink.h"
#include "UnitFileCommands.h"
#include "UnitGameEnd.h"
#include "UnitGridAccessible.h"
#include "UnitHowToPlay.h"
#include "UnitLayoutLearning.h"
#include "UnitLink.h"
#include "UnitMainMenus.h"
#include "UnitNetGameLink.h"
#include "UnitOptionsGame.h"
#include "UnitPacedTurn.h"
#include "UnitPaintBox.h"
#include "UnitResultPanel.h"
#include "UnitScore.h"
#include "UnitScreenReader.h"
#include "UnitStatistics.h"
#include "UnitStatusPanels.h"
#include "UnitTray.h"
#include "UnitTurnPresenter.h"
#include "UnitWindowFit.h"
#include "messages/UnitDialogLook.h"
#include "messages/UnitMessages.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"
#include "sound/UnitModuleSound.h"
#include "sound/UnitSoundOutput.h"
#include "victory/UnitVictoryScreen.h"

using TPrompt = TResultPanel::TPrompt;

TFormMain::TFormMain(const TMainServices& services, std::optional<std::uint32_t> seed, QWidget* parent)
    : QMainWindow(parent)
    , m_store(*services.Settings)
    , m_shellFolders(services.ShellFolders)
    , m_ownSound(services.Sound ? nullptr : std::make_unique<TModuleSound>(m_preferences, *services.Modules))
    , m_sound(services.Sound ? services.Sound : m_ownSound.get())
    , m_fileCommands(std::make_unique<TFileCommands>(m_game, *this, m_paths, *services.FileNamePrompt))
    , m_boardOptions(TBoardOptions::Load(*services.Settings))
    , m_pace(std::make_unique<TPacedTurn>(m_game, *services.PaceClock))
    , m_screenReader(*services.ScreenReader)
    , m_trayExists(services.TrayExists)
{
    if (seed)
        m_game.Random().Seed(*seed);
    m_learning = std::make_unique<TLayoutLearning>(m_game, m_store);
    setObjectName(QStringLiteral("FormMain"));
    m_game.Config().PirateLevel = m_store.PirateLevel();
    setWindowIcon(ReadyIcon(QStringLiteral("shtormal")));
    m_game.SetListener(this);
    connect(m_fileCommands.get(), &TFileCommands::BoardsChanged, this, [this]() {
        m_board->Look().Clear(); // a loaded game or map: its last shots are not known
        Execute(TActionId::Exterior);
    });
    connect(m_fileCommands.get(), &TFileCommands::GameSaved, this, [this]() {
        RequestExit();
        close();
    });
    m_actions = std::make_unique<TActionTable>(*this);
    ConnectActions();
    m_menus = std::make_unique<TMainMenus>(*this, *m_actions);
    CreateBoardView(services);
    m_board->PaintBox1()->SetScreenReader(&m_screenReader);
    m_board->PaintBox2()->SetScreenReader(&m_screenReader);
    CreateStatusBar();
    CreateGameViews(services);
    TGridAccessible::InstallFactory();
    ApplyBoardOptions(m_boardOptions);
    RetranslateUi();
    FormCreate();
}

TFormMain::~TFormMain()
{
    m_pace->Stop();
    m_game.SetListener(nullptr);
    // A network game still running is left, the other side told, and its end
    // shown nowhere: this window is going.
    m_net->Abandon();
    // The grids go before the images they draw: the base class's closing
    // would otherwise repaint them once more after the members are gone.
    delete m_board;
    m_board = nullptr;
}

QAction* TFormMain::Action(TActionId id) const
{
    return (*m_actions)[id];
}

QWidget* TFormMain::PaintBox1() const
{
    return m_board->PaintBox1();
}
QWidget* TFormMain::PaintBox2() const
{
    return m_board->PaintBox2();
}

QString TFormMain::StatusText(TStatusPanel panel) const
{
    return m_statusBar->Text(panel);
}

// Screen readers hear a status text or a grid's name when it changes.
void TFormMain::Announce(QObject* object)
{
    if (m_boardOptions.Accessible)
        m_screenReader.NameChanged(object);
}

// Who the opponent is, in the counters' names and at the end of a game: the Pirate, or the player's name.
QString TFormMain::OpponentTitle()
{
    return m_net->Playing() ? m_net->OpponentName() : tr("Пират");
}

// RetranslateUi: every text the window shows, in the language of the moment.
void TFormMain::RetranslateUi()
{
    setWindowTitle(Messages::Title());
    if (m_tray)
        m_tray->Retranslate();
    m_actions->Retranslate();
    m_menus->Retranslate();
    m_result->Retranslate();
    OtrisStatExecute();
    PaintBox1()->update();
    PaintBox2()->update();
}

void TFormMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_statusBar) // once the window is built
        RetranslateUi();
    QMainWindow::changeEvent(event);
}

bool TFormMain::HidesToTray() const
{
    return m_tray->Exists();
}

void TFormMain::Execute(TActionId id)
{
    Action(id)->trigger();
}

// ------------------------------------------------------------ building

// What each named action does.
void TFormMain::ConnectActions()
{
    const std::pair<TActionId, void (TFormMain::*)()> handlers[] = {
        {TActionId::SysExit, &TFormMain::SysExitExecute},
        {TActionId::NewGame, &TFormMain::NewGameExecute},
        {TActionId::OptionsGame, &TFormMain::OptionsGameExecute},
        {TActionId::Help, &TFormMain::HelpExecute},
        {TActionId::TopWin, &TFormMain::TopWinExecute},
        {TActionId::Statistics, &TFormMain::StatisticsExecute},
        {TActionId::HowToPlay, &TFormMain::HowToPlayExecute},
        {TActionId::Editor, &TFormMain::EditorExecute},
        {TActionId::SaveGame, &TFormMain::SaveGameExecute},
        {TActionId::OpenGame, &TFormMain::OpenGameExecute},
        {TActionId::Link, &TFormMain::LinkExecute},
        {TActionId::SaveMap, &TFormMain::SaveMapExecute},
        {TActionId::OpenMap, &TFormMain::OpenMapExecute},
        {TActionId::Coach, &TFormMain::CoachExecute},
        {TActionId::Init, &TFormMain::InitExecute},
        {TActionId::HodPirata, &TFormMain::HodPirataExecute},
        {TActionId::KonIgr1, &TFormMain::KonIgr1Execute},
        {TActionId::KonIgr2, &TFormMain::KonIgr2Execute},
        {TActionId::NewNetGame, &TFormMain::NewNetGameExecute},
        {TActionId::Exterior, &TFormMain::ExteriorExecute},
        {TActionId::OtrisStat, &TFormMain::OtrisStatExecute},
        {TActionId::OtrisKart1, &TFormMain::OtrisKart1Execute},
        {TActionId::OtrisKart2, &TFormMain::OtrisKart2Execute},
        {TActionId::PaintKonIgr1, &TFormMain::PaintKonIgr1Execute},
        {TActionId::PaintKonIgr2, &TFormMain::PaintKonIgr2Execute},
        {TActionId::NewWin, &TFormMain::NewWinExecute},
        {TActionId::GetShelFolder, &TFormMain::GetShelFolderExecute},
    };
    for (const auto& [id, handler] : handlers)
        connect(Action(id), &QAction::triggered, this, handler);
}

void TFormMain::CreateBoardView(const TMainServices& services)
{
    m_board = new TBoardView(m_game, *services.AnimationClock, services.ReducedMotion, this);
    setCentralWidget(m_board);
    m_editorLink = std::make_unique<TEditorLink>(*this, m_game, *m_actions, *m_board, *m_menus);
    connect(m_board, &TBoardView::PirateCellPressed, this, &TFormMain::PaintBox1MouseDown);
    connect(m_board, &TBoardView::PlayerCellPressed, this, &TFormMain::PaintBox2MouseDown);
    connect(m_board, &TBoardView::PlayerMenuRequested, this, [this](QPoint at) { m_menus->PopupMenu1()->popup(at); });
    connect(m_board, &TBoardView::TurnShipRequested, m_editorLink.get(), &TEditorLink::TurnShip);
}

void TFormMain::CreateStatusBar()
{
    m_statusBar = new TStatusPanels(this);
    setStatusBar(m_statusBar);
    m_fit = new TWindowFit(*this, *m_board, *m_statusBar, *m_menus, m_boardOptions, Store());
    connect(m_fit, &TWindowFit::CellChanged, this, [this]() { Execute(TActionId::OtrisStat); });
}

// What shows the game on the grids and in the status bar.
void TFormMain::CreateGameViews(const TMainServices& services)
{
    m_coachLink = std::make_unique<TCoachLink>(*this, m_game, *m_board, *Action(TActionId::Coach), *m_statusBar);
    m_result = std::make_unique<TResultPanel>(
        *m_statusBar, [this]() { return OpponentTitle(); }, [this](QObject* object) { Announce(object); });
    m_turns = std::make_unique<TTurnPresenter>(
        *this, m_game, *m_actions, *m_board, *m_result, *m_sound, [this]() { return OpponentTitle(); },
        [this]() { return m_net->Playing(); },
        [this](const TGameOutcome& outcome) { return m_gameEnd->Record(outcome); });
    m_net = std::make_unique<TNetGameLink>(*this, *services.Modules, m_game, *m_actions, *m_board, *m_turns, *m_result);
    m_gameEnd = std::make_unique<TGameEnd>(*this, m_game, m_store, *services.VictoryScreen, *m_sound, *m_learning,
                                           *m_statusBar, *m_net);
}

void TFormMain::CreateTray()
{
    m_tray = new TTray(*this, m_menus->PopupMenu2(), m_trayExists, Store());
    // A frame with a window menu, the maximise and close buttons (the grids
    // grow with the window); no task bar button while the tray icon stands
    // for the program.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (m_tray->Exists())
        flags |= Qt::Tool;
    setWindowFlags(flags);
}

// FormCreate: the start-up steps of the main window, in order.
void TFormMain::FormCreate()
{
    CreateTray();
    Execute(TActionId::GetShelFolder);
    FirstRunStep(this, Store(), Paths());
    // The window menu belongs to the window manager here; its "Выход" is the tray menu's.
    Config().FleetPlan = {4, 3, 2, 1};
    Execute(TActionId::Init);
}

// ------------------------------------------------------------ user actions

void TFormMain::SysExitExecute()
{
    if (!Messages::Question(Messages::Over(*this), tr("Точно закрыть?")))
        return;
    RequestExit();
    close();
}

void TFormMain::OptionsGameExecute()
{
    m_pace->Finish();
    ShowGameOptions(this, Config(), m_preferences, Store(), Action(TActionId::NewGame), NetPlayIfAvailable());
    ApplyBoardOptions(TBoardOptions::Load(Store()));
}

void TFormMain::HelpExecute()
{
    ShowAboutBox(this);
}
void TFormMain::TopWinExecute()
{
    ShowHallOfFame(this, Store());
}
void TFormMain::StatisticsExecute()
{
    ShowStatistics(this, Store());
    m_learning->Reload(); // the layouts may have been forgotten there
}

// The rules stay open beside the board; asked for again, they come to the front.
void TFormMain::HowToPlayExecute()
{
    if (!m_howToPlay)
        m_howToPlay = new TFormHowToPlay(this);
    m_howToPlay->show();
    m_howToPlay->raise();
    m_howToPlay->activateWindow();
}
void TFormMain::LinkExecute()
{
    ShowShortcutsDialog(this, Paths());
}

void TFormMain::EditorExecute()
{
    EnsureEditor().EditorExecute();
}

void TFormMain::SaveGameExecute()
{
    m_pace->Stop(); // the game finishes the Pirate's turn before it saves
    m_fileCommands->SaveGameExecute();
}

void TFormMain::OpenGameExecute()
{
    m_fileCommands->OpenGameExecute();
}

void TFormMain::SaveMapExecute()
{
    m_pace->Stop();
    m_fileCommands->SaveMapExecute();
}

void TFormMain::OpenMapExecute()
{
    m_fileCommands->OpenMapExecute();
}

void TFormMain::NewWinExecute()
{
    m_gameEnd->CheckHallOfFame();
}

void TFormMain::GetShelFolderExecute()
{
    m_paths = m_shellFolders();
}

// ------------------------------------------------------------ turn flow

void TFormMain::InitExecute()
{
    // Both boards exist for the whole run; a game only resizes and refills them.
    Execute(TActionId::NewGame);
}

void TFormMain::NewGameExecute()
{
    if (m_net->Playing()) {
        Execute(TActionId::NewNetGame);
        return;
    }
    m_pace->Stop(); // the turn being shown belongs to the game being replaced
    m_board->SetPirateShotHighlight({});
    Action(TActionId::SaveGame)->setEnabled(true);
    Action(TActionId::OpenGame)->setEnabled(true);
    m_learning->UpdatePrior();
    const TGameReport report = m_game.NewGame();
    m_game.SetCoached(m_coachLink->Shown());
    m_board->Look().Clear(); // a new game: no last shot yet
    Execute(TActionId::Exterior);
    m_result->ShowResult(nullptr);
    m_result->ForgetStep();
    m_turns->ShowReport(report); // the Pirate's opening shots, when the coin gave him the first turn
    Execute(TActionId::OtrisStat);
    if (m_result->Prompt() == TPrompt::None)
        m_result->ShowPrompt(report.OpponentTurnPending ? TPrompt::PirateTurn : TPrompt::YourTurn);
    m_result->TellStep();
}

// A new game after a network game is one against the Pirate again.
void TFormMain::NewNetGameExecute()
{
    m_net->Leave();
    Execute(TActionId::NewGame);
}

INetPlay* TFormMain::NetPlayIfAvailable()
{
    return m_net->NetPlayIfAvailable();
}

void TFormMain::PaintBox1MouseDown(Qt::MouseButton button, int column, int row)
{
    if (m_editorLink->Shown() || PirateTurnShowing())
        return;
    if (column < 1 || column > PirateBoard().SizeX || row < 1 || row > PirateBoard().SizeY)
        return;
    const auto x = static_cast<std::uint8_t>(column);
    const auto y = static_cast<std::uint8_t>(row);
    if (button == Qt::LeftButton)
        PlayerShot(x, y);
    else if (button == Qt::RightButton)
        m_turns->ShowReport(m_game.ToggleMark(x, y));
}

// While the editor is shown a ship is placed on the right grid.
void TFormMain::PaintBox2MouseDown(Qt::MouseButton button, int column, int row)
{
    m_editorLink->PlaceAtCell(column, row, button);
}

void TFormMain::PlayerShot(std::uint8_t x, std::uint8_t y)
{
    const TGameReport report = m_game.PlayerShot(x, y);
    // The Pirate's last shot stays marked until now; in the drawn look until its next.
    if (report.PlayerShot.Result != TShotResult::Refused && !m_board->Look().Drawn())
        m_board->SetPirateShotHighlight({});
    m_turns->ShowReport(report);
    if (report.PlayerShot.Result != TShotResult::Refused)
        PirateBoardChanged();
    if (report.OpponentTurnPending && m_pace->StartIfPending())
        m_result->ShowPrompt(TPrompt::PirateTurn);
    m_result->TellStep();
}

void TFormMain::GameChanged(const TGameReport& report)
{
    m_turns->ShowReport(report);
    m_result->TellStep();
}

bool TFormMain::PirateTurnShowing() const
{
    return m_pace->Showing();
}

void TFormMain::HodPirataExecute()
{
    m_turns->DrawOpponentShots();
}

void TFormMain::KonIgr1Execute()
{
    Execute(TActionId::PaintKonIgr1);
    Announce(PaintBox1());
    m_gameEnd->ShowVictory();
    Execute(TActionId::NewWin);
}

void TFormMain::KonIgr2Execute()
{
    Execute(TActionId::PaintKonIgr2);
    Announce(PaintBox2());
    m_gameEnd->ShowDefeat();
}

// ------------------------------------------------------------ the editor

TFormEditor* TFormMain::Editor() const
{
    return m_editorLink->Editor();
}

TFormEditor& TFormMain::EnsureEditor()
{
    return m_editorLink->EnsureEditor();
}

// ------------------------------------------------------------ board view

// Lays the window out for the boards: at the cell size the player chose, or
// the largest that fits the screen when that one does not; a maximised
// window keeps its size and takes the largest cell that fits it.
void TFormMain::ExteriorExecute()
{
    m_statusBar->SetBoard(
        (PirateBoard().SizeX + PlayerBoard().SizeX) * TBoardLayout::kMinCell,
        std::max(PirateBoard().SizeX * PirateBoard().SizeY, PlayerBoard().SizeX * PlayerBoard().SizeY));
    m_statusBar->SetResultTexts(m_result->Texts());
    m_fit->FitBoards();
    Execute(TActionId::OtrisKart1);
    Execute(TActionId::OtrisKart2);
    Execute(TActionId::OtrisStat);
}

// The window resized by the player (or maximised): the cells follow, and
// that size is kept for the next start.
void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_board && m_fit)
        m_fit->Resized();
}

void TFormMain::ApplyBoardOptions(const TBoardOptions& options)
{
    m_boardOptions = options;
    DialogLook::SetDrawn(options.SeaLook); // every dialog from now on
    m_board->ApplyOptions(options);
    if (m_pace->SetPaced(options.PacedPirate))
        m_board->SetPirateShotHighlight({});
    Execute(TActionId::Exterior);
}

void TFormMain::OnScreenChanged()
{
    m_board->UpdatePixelRatio();
    Execute(TActionId::Exterior);
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (QWindow* window = windowHandle()) {
        // A screen of another density gets images drawn for it.
        connect(window, &QWindow::screenChanged, this, &TFormMain::OnScreenChanged, Qt::UniqueConnection);
    }
    if (m_board->UpdatePixelRatio())
        Execute(TActionId::Exterior);
}

void TFormMain::OtrisKart1Execute()
{
    PirateBoardChanged();
    m_board->RedrawPirateBoard();
}
void TFormMain::OtrisKart2Execute()
{
    m_board->RedrawPlayerBoard();
}

void TFormMain::OtrisStatExecute()
{
    m_statusBar->ShowCounters(PirateBoard().Shots, PirateBoard().Hits, PlayerBoard().Shots, PlayerBoard().Hits,
                              OpponentTitle());
}

// The text itself is painted by the grid whenever its fleet is all sunk, so
// it survives every repaint; these bring it on screen at once.
void TFormMain::PaintKonIgr1Execute()
{
    PaintBox1()->repaint();
}
void TFormMain::PaintKonIgr2Execute()
{
    PaintBox2()->repaint();
}

// ------------------------------------------------------------ window behaviour

void TFormMain::closeEvent(QCloseEvent* event)
{
    m_pace->Finish(); // to the tray or out: the whole turn is on the board first
    if (m_exitRequested) {
        m_net->Close();
        if (m_tray)
            m_tray->RemoveIcon();
        event->accept();
        QCoreApplication::quit();
        return;
    }
    event->ignore();
    m_tray->HideWindow();
}

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFormMain::mousePressEvent(QMouseEvent* event)
{
    WindowBehaviour::StartDrag(this, event);
    event->accept();
}

// ------------------------------------------------------------ the coach and the layouts learnt

void TFormMain::CoachExecute()
{
    m_coachLink->Toggle();
}
void TFormMain::PirateBoardChanged()
{
    m_coachLink->BoardChanged();
}
