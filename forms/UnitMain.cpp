// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "About.h"
#include "ReadyIcon.h"
#include "UnitActionTable.h"
#include "UnitBoardLayout.h"
#include "UnitBoardLook.h"
#include "UnitBoardView.h"
#include "UnitCellImages.h"
#include "UnitCellNames.h"
#include "UnitCoachView.h"
#include "UnitDialogLook.h"
#include "UnitEditor.h"
#include "UnitFileCommands.h"
#include "UnitGridAccessible.h"
#include "UnitHowToPlay.h"
#include "UnitLink.h"
#include "UnitMessages.h"
#include "UnitOptionsGame.h"
#include "UnitPaintBox.h"
#include "UnitScore.h"
#include "UnitPaceClock.h"
#include "UnitScreenReader.h"
#include "UnitStatistics.h"
#include "UnitStatusPanels.h"
#include "UnitTray.h"
#include "game/UnitLayout.h"
#include "game/UnitLayoutLearner.h"
#include "victory/UnitVictoryScreen.h"
#include "platform/GameRecords.h"
#include "platform/LayoutMemory.h"
#include "platform/NetGame.h"
#include "platform/NetModuleLoader.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"
#include "sound/UnitModuleSound.h"
#include "sound/UnitSoundOutput.h"

namespace {

// Fixed parts of the window, in pixels of the 14-pixel board; every one
// grows with the board's scale.
constexpr int kToolBarHeight = 29;
constexpr int kToolButtonSize = 23;
constexpr int kStatusBarHeight = 19;

} // namespace

TFormMain::TFormMain(const TMainServices& services, std::optional<std::uint32_t> seed, QWidget* parent)
    : QMainWindow(parent)
    , m_store(*services.Settings)
    , m_ownSound(services.Sound ? nullptr : std::make_unique<TModuleSound>(m_game.Config()))
    , m_sound(services.Sound ? services.Sound : m_ownSound.get())
    , m_victoryScreen(*services.VictoryScreen)
    , m_fileCommands(std::make_unique<TFileCommands>(m_game, *this, m_paths, *services.FileNamePrompt))
    , m_boardOptions(TBoardOptions::Load(*services.Settings))
    , m_paceClock(*services.PaceClock)
    , m_screenReader(*services.ScreenReader)
    , m_trayExists(services.TrayExists)
{
    if (seed)
        m_game.Random().Seed(*seed);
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
    CreateMenus();
    CreateToolBar();
    CreateBoardView();
    m_board->PaintBox1()->SetScreenReader(&m_screenReader);
    m_board->PaintBox2()->SetScreenReader(&m_screenReader);
    CreateStatusBar();
    TGridAccessible::InstallFactory();
    ApplyBoardOptions(m_boardOptions);
    RetranslateUi();
    FormCreate();
}

TFormMain::~TFormMain()
{
    m_paceClock.Stop();
    m_game.SetListener(nullptr);
    // A network game still running is left, the other side told, and its end
    // shown nowhere: this window is going.
    if (m_netPlay)
        m_netPlay->Abandon();
    // The grids go before the images they draw: the base class's closing
    // would otherwise repaint them once more after the members are gone.
    delete m_board;
    m_board = nullptr;
}

QAction* TFormMain::Action(TActionId id) const
{
    return (*m_actions)[id];
}

QWidget* TFormMain::PaintBox1() const { return m_board->PaintBox1(); }
QWidget* TFormMain::PaintBox2() const { return m_board->PaintBox2(); }

QString TFormMain::StatusText(TStatusPanel panel) const
{
    return m_statusBar->Text(panel);
}

void TFormMain::SetStatusText(TStatusPanel panel, const QString& text)
{
    m_statusBar->SetText(panel, text);
}

// Screen readers hear a status text or a grid's name when it changes.
void TFormMain::Announce(QObject* object)
{
    if (m_boardOptions.Accessible)
        m_screenReader.NameChanged(object);
}

// The result panel: the player's last result, then what is due now.
QString TFormMain::ResultLine(const char* result, TPrompt prompt)
{
    QString prompted;
    switch (prompt) {
    case TPrompt::None: break;
    case TPrompt::YourTurn: prompted = tr("Ваш ход"); break;
    case TPrompt::PirateTurn: prompted = tr("Ход Пирата…"); break;
    case TPrompt::PlayerWon: prompted = tr("Вы выиграли!"); break;
    case TPrompt::OpponentWon: prompted = tr("%1 выиграл").arg(OpponentTitle()); break;
    }
    const QString said = result ? tr(result) : QString();
    if (said.isEmpty() || prompted.isEmpty())
        return said + prompted;
    return tr("%1 %2").arg(said, prompted);
}

void TFormMain::RefreshResult()
{
    SetStatusText(TStatusPanel::Result, ResultLine(m_resultText, m_prompt));
}

void TFormMain::ShowResult(const char* text)
{
    m_resultText = text;
    m_prompt = TPrompt::None;
    RefreshResult();
    if (text)
        Speak(tr(text));
}

// What is due now, after the result; the Pirate's turn takes the result's place.
void TFormMain::ShowPrompt(TPrompt prompt)
{
    if (prompt == TPrompt::PirateTurn)
        m_resultText = nullptr;
    m_prompt = prompt;
    RefreshResult();
    Speak(ResultLine(nullptr, prompt));
}

// A part of what a screen reader hears of the step being shown.
void TFormMain::Speak(const QString& text)
{
    if (!text.isEmpty())
        m_spoken << text;
}

// The step told at once, in the order it happened: the player's result, the
// Pirate's shots, what is due now. A reader hears the result panel's name.
void TFormMain::TellStep()
{
    if (m_spoken.isEmpty())
        return;
    QStringList parts;
    for (QString part : std::as_const(m_spoken)) {
        if (!part.endsWith(QLatin1Char('.')) && !part.endsWith(QLatin1Char('!')) && !part.endsWith(QChar(0x2026)))
            part += QLatin1Char('.');
        parts << part;
    }
    m_spoken.clear();
    QLabel* panel = m_statusBar->Panel(TStatusPanel::Result);
    panel->setAccessibleName(parts.join(QLatin1Char(' ')));
    Announce(panel);
}

// Who the opponent is, in the counters' names and at the end of a game: the Pirate, or the player's name.
QString TFormMain::OpponentTitle()
{
    return Config().GameMode == TGameMode::Network ? OpponentName() : tr("Пират");
}

// RetranslateUi: every text the window shows, in the language of the moment.
void TFormMain::RetranslateUi()
{
    setWindowTitle(Messages::Title());
    if (m_tray)
        m_tray->Retranslate();
    m_actions->Retranslate();
    m_fileMenu->setTitle(tr("Файл"));
    m_gameMenu->setTitle(tr("Игра"));
    m_mapMenu->setTitle(tr("Карта"));
    m_helpMenu->setTitle(tr("?"));
    if (m_resultText || m_prompt != TPrompt::None)
        RefreshResult(); // a network game's status is its own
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

void TFormMain::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    m_fileMenu = bar->addMenu(QString());
    QMenu* file = m_fileMenu;
    file->addAction(Action(TActionId::OpenGame));
    file->addAction(Action(TActionId::SaveGame));
    file->addAction(Action(TActionId::Link));
    file->addAction(Action(TActionId::TopWin));
    file->addSeparator();
    file->addAction(Action(TActionId::SysExit));

    m_gameMenu = bar->addMenu(QString());
    QMenu* game = m_gameMenu;
    game->addAction(Action(TActionId::NewGame));
    game->addAction(Action(TActionId::OptionsGame));
    game->addAction(Action(TActionId::Coach));
    m_mapMenu = game->addMenu(QString());
    QMenu* map = m_mapMenu;
    map->addAction(Action(TActionId::Editor));
    map->addAction(Action(TActionId::OpenMap));
    map->addAction(Action(TActionId::SaveMap));

    m_helpMenu = bar->addMenu(QString());
    QMenu* help = m_helpMenu;
    help->addAction(Action(TActionId::HowToPlay));
    help->addAction(Action(TActionId::Statistics));
    help->addAction(Action(TActionId::Help));

    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu1->addAction(Action(TActionId::Editor));
    m_popupMenu1->addAction(Action(TActionId::OpenMap));
    m_popupMenu1->addAction(Action(TActionId::SaveMap));

    m_popupMenu2 = new QMenu(this);
    m_popupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_popupMenu2->addAction(Action(TActionId::SysExit));
}

void TFormMain::CreateToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setFixedHeight(kToolBarHeight);
    m_toolBar->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 2px; spacing: 0px; }"));
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    const std::pair<const char*, TActionId> buttons[] = {{"ToolButton1", TActionId::SysExit},
                                                         {"ToolButtonNewGame", TActionId::NewGame},
                                                         {"ToolButton3", TActionId::OptionsGame},
                                                         {"ToolButton4", TActionId::Help},
                                                         {"ToolButtonCoach", TActionId::Coach}};
    for (const auto& [buttonName, id] : buttons) {
        // Each button stands in the tool bar through a place of its own, so
        // NewGame's can be hidden while its menu item stays.
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setDefaultAction(Action(id));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(m_toolBar->iconSize());
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(kToolButtonSize, kToolButtonSize);
        button->setAutoRaise(true);
        QAction* place = m_toolBar->addWidget(button);
        if (id == TActionId::NewGame)
            m_newGameButton = place;
    }
}

void TFormMain::CreateBoardView()
{
    m_board = new TBoardView(m_game, this);
    setCentralWidget(m_board);
    connect(m_board, &TBoardView::PirateCellPressed, this, &TFormMain::PaintBox1MouseDown);
    connect(m_board, &TBoardView::PlayerCellPressed, this, &TFormMain::PaintBox2MouseDown);
    connect(m_board, &TBoardView::PlayerMenuRequested, this, [this](QPoint at) { m_popupMenu1->popup(at); });
    connect(m_board, &TBoardView::TurnShipRequested, this, &TFormMain::TurnShip);

    m_coach = new TCoachView(m_game.PirateBoard(), this);
    Action(TActionId::Coach)->setCheckable(true); // off at every start
    m_board->SetPirateOverlay([this](QPainter& painter) { m_coach->Paint(painter, *m_board->PaintBox1()); });
    m_board->SetPirateCellChance([this](int column, int row) { return m_coach->Percent(column, row); });
    connect(m_coach, &TCoachView::Changed, m_board, &TBoardView::RedrawPirateBoard);
}

void TFormMain::CreateStatusBar()
{
    m_statusBar = new TStatusPanels(this);
    m_statusBar->setFixedHeight(kStatusBarHeight);
    setStatusBar(m_statusBar);
    // A status text wider than the window (a network game's address and port) widens it.
    connect(m_statusBar, &TStatusPanels::NeedsWidth, this, [this]() {
        const int need = m_statusBar->NeededWidth(m_board->CellSize());
        setMinimumSize(NaturalSize(TBoardLayout::kMinCell));
        if (width() < need && !isMaximized() && !isFullScreen()) {
            m_requestedSize = QSize(need, height());
            resize(m_requestedSize);
            KeepOnScreen();
        }
    });
    m_keepCellSize.setSingleShot(true);
    m_keepCellSize.setInterval(500);
    connect(&m_keepCellSize, &QTimer::timeout, this, &TFormMain::KeepCellSize);
}

void TFormMain::CreateTray()
{
    m_tray = new TTray(*this, m_popupMenu2, m_trayExists, Store());
    // A frame with a window menu, the maximise and close buttons (the grids
    // grow with the window); no task bar button while the tray icon stands
    // for the program.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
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
    if (!Messages::Question(isVisible() ? this : nullptr, tr("Точно закрыть?")))
        return;
    RequestExit();
    close();
}

void TFormMain::OptionsGameExecute()
{
    FinishPirateTurn();
    ShowGameOptions(this, Config(), Store(), Action(TActionId::NewGame), NetPlayIfAvailable());
    ApplyBoardOptions(TBoardOptions::Load(Store()));
}

void TFormMain::HelpExecute() { ShowAboutBox(this); }
void TFormMain::TopWinExecute() { ShowHallOfFame(this, Store()); }
void TFormMain::StatisticsExecute()
{
    ShowStatistics(this, Store());
    m_learner.reset(); // the layouts may have been forgotten there
    UpdateLayoutPrior();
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
void TFormMain::LinkExecute() { ShowShortcutsDialog(this, Paths()); }

void TFormMain::EditorExecute()
{
    EnsureEditor().EditorExecute();
}

void TFormMain::SaveGameExecute()
{
    StopPace(); // the game finishes the Pirate's turn before it saves
    m_fileCommands->SaveGameExecute();
}

void TFormMain::OpenGameExecute() { m_fileCommands->OpenGameExecute(); }

void TFormMain::SaveMapExecute()
{
    StopPace();
    m_fileCommands->SaveMapExecute();
}

void TFormMain::OpenMapExecute() { m_fileCommands->OpenMapExecute(); }

void TFormMain::NewWinExecute()
{
    if (const std::optional<TGameOutcome> outcome = m_game.Outcome(); outcome && outcome->HallOfFame)
        NewWin(this, Store(), outcome->GameKind, outcome->PlayerShots);
}

void TFormMain::GetShelFolderExecute() { SetPaths(GetShelFolder()); }

// ------------------------------------------------------------ turn flow

void TFormMain::InitExecute()
{
    // Both boards exist for the whole run; a game only resizes and refills them.
    Execute(TActionId::NewGame);
}

void TFormMain::NewGameExecute()
{
    if (Config().GameMode == TGameMode::Network) {
        Execute(TActionId::NewNetGame);
        return;
    }
    if (Config().GameMode != TGameMode::Computer)
        return;
    StopPace(); // the turn being shown belongs to the game being replaced
    m_board->SetPirateShotHighlight({});
    Action(TActionId::SaveGame)->setEnabled(true);
    Action(TActionId::OpenGame)->setEnabled(true);
    UpdateLayoutPrior();
    const TGameReport report = m_game.NewGame();
    m_game.SetCoached(m_coach->Shown());
    m_board->Look().Clear(); // a new game: no last shot yet
    Execute(TActionId::Exterior);
    ShowResult(nullptr);
    m_spoken.clear();
    ShowReport(report); // the Pirate's opening shots, when the coin gave him the first turn
    Execute(TActionId::OtrisStat);
    if (m_prompt == TPrompt::None)
        ShowPrompt(report.OpponentTurnPending ? TPrompt::PirateTurn : TPrompt::YourTurn);
    TellStep();
}

// A new game after a network game is one against the Pirate again.
void TFormMain::NewNetGameExecute()
{
    if (m_netPlay)
        m_netPlay->Leave();
    else
        Config().GameMode = TGameMode::Computer; // no network game was ever made to leave
    SetOpponentName({});
    Execute(TActionId::NewGame);
}

// ------------------------------------------------------------ the network game

INetPlay* TFormMain::NetPlayIfAvailable()
{
    if (!m_netPlay)
        CreateNetPlay();
    return m_netPlay;
}

void TFormMain::CreateNetPlay()
{
    TNetPlayHandlers handlers;
    handlers.RulesQuestion = [this](const QString& text) {
        return Messages::Question(isVisible() ? this : nullptr, text);
    };
    handlers.BoardsReady = [this](const TGameReport& report) { NetBoardsReady(report); };
    handlers.Report = [this](const TGameReport& report) {
        ShowReport(report);
        TellStep();
    };
    handlers.StatusChanged = [this](const QString& text) {
        m_resultText = nullptr;
        m_prompt = TPrompt::None;
        SetStatusText(TStatusPanel::Result, text);
        Speak(text);
        TellStep();
    };
    handlers.Finished = [this](const QString& text) { Messages::Notice(isVisible() ? this : nullptr, text); };
    handlers.Notice = [](QWidget* over, const QString& text) { Messages::Notice(over, text); };
    m_netPlay = ::CreateNetPlay(m_game, this, handlers);
}

// A network game is neither saved nor replaced by a saved one.
void TFormMain::NetBoardsReady(const TGameReport& report)
{
    Action(TActionId::SaveGame)->setEnabled(false);
    Action(TActionId::OpenGame)->setEnabled(false);
    SetOpponentName(m_netPlay->PeerName());
    m_board->Look().Clear();
    Execute(TActionId::Exterior);
    ShowReport(report);
    Execute(TActionId::OtrisStat);
    TellStep();
}

// The name standing where the end of a game says "Компьютер"; empty: the Pirate.
void TFormMain::SetOpponentName(const QString& name)
{
    m_opponentName = name;
    m_board->SetOpponentName(
        [this]() { return Config().GameMode == TGameMode::Network ? OpponentName() : QString(); });
}

QString TFormMain::OpponentName()
{
    if (m_opponentName.isEmpty() && Config().GameMode == TGameMode::Network && m_netPlay)
        return m_netPlay->PeerName();
    return m_opponentName.isEmpty() ? tr("Компьютер") : m_opponentName;
}

void TFormMain::PaintBox1MouseDown(Qt::MouseButton button, int column, int row)
{
    if ((m_editor && m_editor->isVisible()) || PirateTurnShowing())
        return;
    if (column < 1 || column > PirateBoard().SizeX || row < 1 || row > PirateBoard().SizeY)
        return;
    const auto x = static_cast<std::uint8_t>(column);
    const auto y = static_cast<std::uint8_t>(row);
    if (button == Qt::LeftButton)
        PlayerShot(x, y);
    else if (button == Qt::RightButton)
        ShowReport(m_game.ToggleMark(x, y));
}

// While the editor is shown a ship is placed on the right grid.
void TFormMain::PaintBox2MouseDown(Qt::MouseButton button, int column, int row)
{
    if (m_editor && m_editor->isVisible())
        m_editor->PlaceAtCell(column, row, button);
}

void TFormMain::TurnShip()
{
    if (m_editor && m_editor->isVisible())
        m_editor->TurnShip();
}

void TFormMain::PlayerShot(std::uint8_t x, std::uint8_t y)
{
    const TGameReport report = m_game.PlayerShot(x, y);
    // The Pirate's last shot stays marked until now; in the drawn look until its next.
    if (report.PlayerShot.Result != TShotResult::Refused && !m_board->Look().Drawn())
        m_board->SetPirateShotHighlight({});
    ShowReport(report);
    if (report.PlayerShot.Result != TShotResult::Refused)
        PirateBoardChanged();
    if (report.OpponentTurnPending && m_game.PacedTurnPending()) {
        ShowPrompt(TPrompt::PirateTurn);
        m_pacing = true;
        m_paceClock.Start([this]() { PaceTick(); });
    }
    TellStep();
}

// One step of the game on screen, in the order it happened: the player's
// shot or mark, the Pirate's turn, then the end.
void TFormMain::ShowReport(const TGameReport& report)
{
    if (report.EndRepeated) {
        Execute(report.Winner == TWinner::Pirate ? TActionId::KonIgr2 : TActionId::KonIgr1);
        return;
    }
    if (report.MarkChanged)
        DrawPirateCell(report.MarkCell.X, report.MarkCell.Y);
    if (report.PlayerShot.Result != TShotResult::Refused)
        ShowPlayerShot(report.PlayerShot);
    if (!report.OpponentShots.empty()) {
        m_opponentShots = report.OpponentShots;
        Execute(TActionId::HodPirata);
        m_opponentShots.clear();
    }
    if (report.ShipsRevealed)
        Execute(TActionId::OtrisKart1); // the ships the player never found
    // Against the Pirate a turn of his that is over hands the turn back, and
    // the end is said in words; a network game's own status says both.
    const bool network = Config().GameMode == TGameMode::Network;
    if (!network && !report.OpponentShots.empty() && !report.OpponentTurnPending && report.Winner == TWinner::None)
        ShowPrompt(TPrompt::YourTurn);
    if (!network && report.Winner != TWinner::None)
        ShowPrompt(report.Winner == TWinner::Player ? TPrompt::PlayerWon : TPrompt::OpponentWon);
    if (report.Winner != TWinner::None)
        TellStep(); // before the victory window or the message box
    // A game that has just ended: once into the records.
    const QString statisticsLost = report.Ended ? GameEnded(*report.Ended) : QString();
    if (report.Winner == TWinner::Pirate)
        Execute(TActionId::KonIgr2);
    else if (report.Winner == TWinner::Player)
        Execute(TActionId::KonIgr1);
    // Told after the end of the game has been shown, as the hall of fame tells its own.
    if (!statisticsLost.isEmpty())
        Messages::Notice(isVisible() ? this : nullptr,
                         tr("Не удалось записать статистику игр.") + QLatin1Char('\n') + statisticsLost);
}

void TFormMain::ShowPlayerShot(const TShotReport& shot)
{
    switch (shot.Result) {
    case TShotResult::Wounded:
        ShowResult(QT_TR_NOOP("Ранил!"));
        DrawPirateCell(shot.Cell.X, shot.Cell.Y);
        PlayGameSound(TSoundCode::Wounded);
        break;
    case TShotResult::Sunk:
        ShowResult(QT_TR_NOOP("Убил!"));
        Execute(TActionId::OtrisKart1); // every segment of the sunk ship changes its picture
        PlayGameSound(TSoundCode::Sunk);
        break;
    case TShotResult::Miss:
        ShowResult(QT_TR_NOOP("Мимо.."));
        DrawPirateCell(shot.Cell.X, shot.Cell.Y);
        PlayGameSound(TSoundCode::Miss);
        break;
    case TShotResult::Refused:
        return;
    }
    m_board->ShotFell(true, QPoint(shot.Cell.X, shot.Cell.Y), shot.Result != TShotResult::Miss,
                      shot.Result == TShotResult::Sunk);
    Execute(TActionId::OtrisStat);
}

void TFormMain::GameChanged(const TGameReport& report)
{
    ShowReport(report);
    TellStep();
}

bool TFormMain::PirateTurnShowing() const
{
    return m_game.PacedTurnPending();
}

// One shot of the Pirate's shown turn; the clock stops with its last one.
void TFormMain::PaceTick()
{
    if (!m_game.FirePacedShot() || !m_game.PacedTurnPending())
        StopPace();
}

void TFormMain::StopPace()
{
    m_pacing = false;
    m_paceClock.Stop();
}

void TFormMain::FinishPirateTurn()
{
    StopPace();
    m_game.FinishPacedTurn();
}

// The Pirate's shots make no sound: each is drawn and counted, and told to a
// screen reader with its cell.
void TFormMain::HodPirataExecute()
{
    for (const TShotReport& shot : m_opponentShots) {
        Speak(TCellNames::Shot(OpponentTitle(), shot));
        DrawPlayerCell(shot.Cell.X, shot.Cell.Y);
        Execute(TActionId::OtrisStat);
        if (m_game.PacedPirateOpponent())
            m_board->SetPirateShotHighlight(QPoint(shot.Cell.X, shot.Cell.Y));
        m_board->ShotFell(false, QPoint(shot.Cell.X, shot.Cell.Y), shot.Result != TShotResult::Miss,
                          shot.Result == TShotResult::Sunk);
    }
}

void TFormMain::KonIgr1Execute()
{
    Execute(TActionId::PaintKonIgr1);
    Announce(PaintBox1());
    m_victoryScreen.ShowVictory(this);
    Execute(TActionId::NewWin);
}

void TFormMain::KonIgr2Execute()
{
    Execute(TActionId::PaintKonIgr2);
    Announce(PaintBox2());
    PlayGameSound(TSoundCode::PirateWon);
    if (Config().GameMode == TGameMode::Network)
        Messages::Notice(isVisible() ? this : nullptr, tr("Конец Игры: %1 выиграл!!!").arg(OpponentName()));
    else
        Messages::Notice(isVisible() ? this : nullptr, tr("Конец Игры: Компьютер выиграл!!!"));
}

void TFormMain::PlayGameSound(TSoundCode code)
{
    m_sound->PlayGameSound(code);
}

// ------------------------------------------------------------ the editor

TFormEditor& TFormMain::EnsureEditor()
{
    if (m_editor)
        return *m_editor;
    m_editor = new TFormEditor(m_game, this);
    m_editor->SetGridToKeepClear(PaintBox2());
    connect(m_editor, &TFormEditor::EditingStarted, this, &TFormMain::EditingStarted);
    connect(m_editor, &TFormEditor::EditingFinished, this, &TFormMain::EditingFinished);
    connect(m_editor, &TFormEditor::BoardsChanged, this, [this]() {
        m_board->Look().Clear();
        Execute(TActionId::Exterior);
    });
    connect(m_editor, &TFormEditor::PlayerBoardChanged, this, [this]() { Execute(TActionId::OtrisKart2); });
    connect(m_editor, &TFormEditor::NewGameRequested, this, [this]() {
        Action(TActionId::NewGame)->setEnabled(true);
        Execute(TActionId::NewGame);
    });
    return *m_editor;
}

// While a fleet is laid out no new game starts, and no map or game is saved
// or opened: a half-laid fleet must not reach a file, nor a loaded game
// receive the ships still to place.
void TFormMain::SetEditingActionsEnabled(bool enabled)
{
    for (const TActionId id : {TActionId::NewGame, TActionId::SaveMap, TActionId::OpenMap, TActionId::SaveGame,
                               TActionId::OpenGame})
        Action(id)->setEnabled(enabled);
    m_newGameButton->setVisible(enabled);
}

void TFormMain::EditingStarted()
{
    SetEditingActionsEnabled(false);
}

void TFormMain::EditingFinished()
{
    SetEditingActionsEnabled(true);
}

// ------------------------------------------------------------ board view

// Lays the window out for the boards: at the cell size the player chose, or
// the largest that fits the screen when that one does not; a maximised
// window keeps its size and takes the largest cell that fits it.
void TFormMain::ExteriorExecute()
{
    m_statusBar->SetBoard((PirateBoard().SizeX + PlayerBoard().SizeX) * TBoardLayout::kMinCell,
                          std::max(PirateBoard().SizeX * PirateBoard().SizeY, PlayerBoard().SizeX * PlayerBoard().SizeY));
    m_statusBar->SetResultTexts(ResultTexts());
    const bool ownSize = isMaximized() || isFullScreen();
    const int cell = ownSize ? CellFitting(size()) : std::min(m_boardOptions.CellSize, LargestCellOnScreen());
    ApplyCell(cell);
    setMinimumSize(NaturalSize(TBoardLayout::kMinCell));
    if (!ownSize) {
        m_requestedSize = NaturalSize(cell);
        resize(m_requestedSize);
    }
    if (layout())
        layout()->activate(); // a grown tool bar moves the grids down now, not on a later event
    m_board->LayOut();
    m_statusBar->LayOut(width(), Scaled(kStatusBarHeight), cell);
    KeepOnScreen();
    Execute(TActionId::OtrisKart1);
    Execute(TActionId::OtrisKart2);
    Execute(TActionId::OtrisStat);
}

// The tool bar, the status bar and the grids at one cell size.
void TFormMain::ApplyCell(int cell)
{
    m_board->SetCellSize(cell);
    const int toolBar = Scaled(kToolBarHeight);
    const int button = Scaled(kToolButtonSize);
    // The bar's height is what its buttons, its frame and these margins make:
    // the window gives the grids whatever is left.
    const int extra = std::max(0, toolBar - button - 4);
    m_toolBar->setContentsMargins(0, extra / 2, 0, extra - extra / 2);
    m_toolBar->setFixedHeight(toolBar);
    m_toolBar->setIconSize(QSize(Scaled(16), Scaled(16)));
    for (QToolButton* tool : m_toolBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        tool->setIconSize(m_toolBar->iconSize());
        tool->setFixedSize(button, button);
    }
    m_statusBar->setFixedHeight(Scaled(kStatusBarHeight));
    m_statusBar->LayOut(width(), Scaled(kStatusBarHeight), cell);
}

int TFormMain::MenuHeight() const
{
    const int forWidth = menuBar()->heightForWidth(width());
    return forWidth > 0 ? forWidth : menuBar()->sizeHint().height();
}

// What stands round the grids and grows with the cell: the width the status
// texts need, the height of the menu, the tool bar and the status bar.
QSize TFormMain::AroundBoard(int cell) const
{
    return {m_statusBar->NeededWidth(cell),
            MenuHeight() + TBoardLayout::Scaled(kToolBarHeight, cell) + TBoardLayout::Scaled(kStatusBarHeight, cell)};
}

QSize TFormMain::NaturalSize(int cell) const
{
    const QSize board = m_board->NaturalSize(cell);
    const QSize around = AroundBoard(cell);
    return {std::max(board.width(), around.width()), board.height() + around.height()};
}

int TFormMain::CellFitting(QSize client) const
{
    return TBoardLayout::LargestCell(client, m_board->PirateBoardSize(), m_board->PlayerBoardSize(),
                                     [this](int cell) { return AroundBoard(cell); });
}

// The largest cell for which the whole window, its frame included, fits the
// screen's free area.
int TFormMain::LargestCellOnScreen() const
{
    const QScreen* screen = this->screen();
    if (!screen)
        return TBoardLayout::kMaxCell;
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    return CellFitting(screen->availableGeometry().size() - frame);
}

// The texts the result panel shows in play, each read whole at every size.
QStringList TFormMain::ResultTexts()
{
    QStringList texts;
    for (const char* text : {QT_TR_NOOP("Ранил!"), QT_TR_NOOP("Убил!"), QT_TR_NOOP("Ход Пирата…")})
        texts << tr(text);
    texts << ResultLine(QT_TR_NOOP("Мимо.."), TPrompt::YourTurn) << ResultLine(nullptr, TPrompt::PlayerWon)
          << ResultLine(nullptr, TPrompt::OpponentWon);
    return texts;
}

// The window resized by the player (or maximised): the cells follow, and
// that size is kept for the next start.
void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_board || !m_statusBar)
        return;
    const int cell = CellFitting(size());
    if (cell != m_board->CellSize()) {
        ApplyCell(cell);
        // The bars' new heights now, once this resize has been laid out.
        QMetaObject::invokeMethod(this, [this]() { RelayOut(); }, Qt::QueuedConnection);
        m_board->LayOut();
        Execute(TActionId::OtrisStat);
    }
    m_statusBar->LayOut(width(), Scaled(kStatusBarHeight), cell);
    if (size() != m_requestedSize && cell != m_boardOptions.CellSize) {
        m_boardOptions.CellSize = cell;
        m_keepCellSize.start();
    }
}

void TFormMain::RelayOut()
{
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    m_board->LayOut();
    m_statusBar->LayOut(width(), Scaled(kStatusBarHeight), m_board->CellSize());
}

void TFormMain::KeepCellSize()
{
    TBoardOptions kept = TBoardOptions::Load(Store());
    kept.CellSize = m_boardOptions.CellSize;
    kept.Save(Store()); // not kept on a store that cannot be written: the next start takes the last size kept
}

int TFormMain::Scaled(int pixels) const
{
    return m_board->Scaled(pixels);
}

void TFormMain::ApplyBoardOptions(const TBoardOptions& options)
{
    m_boardOptions = options;
    DialogLook::SetDrawn(options.SeaLook); // every dialog from now on
    m_board->ApplyOptions(options);
    // The pace changes between turns only: a turn being shown is played out first.
    if (m_game.PacedPirate() != options.PacedPirate) {
        FinishPirateTurn();
        m_game.SetPacedPirate(options.PacedPirate);
        m_board->SetPirateShotHighlight({});
    }
    Execute(TActionId::Exterior);
}

void TFormMain::ScreenChanged()
{
    m_board->UpdatePixelRatio();
    Execute(TActionId::Exterior);
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (QWindow* window = windowHandle()) {
        // A screen of another density gets images drawn for it.
        connect(window, &QWindow::screenChanged, this, &TFormMain::ScreenChanged, Qt::UniqueConnection);
    }
    if (m_board->UpdatePixelRatio())
        Execute(TActionId::Exterior);
}

// A window that has grown for a larger board is moved back inside the desktop
// as far as it fits; its top left stays where it was whenever it can.
void TFormMain::KeepOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen || !isVisible())
        return;
    const QRect desk = screen->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint topLeft = frame.topLeft();
    topLeft.setX(std::max(desk.left(), std::min(topLeft.x(), desk.right() + 1 - frame.width())));
    topLeft.setY(std::max(desk.top(), std::min(topLeft.y(), desk.bottom() + 1 - frame.height())));
    if (topLeft != frame.topLeft())
        move(topLeft);
}

void TFormMain::OtrisKart1Execute()
{
    PirateBoardChanged();
    m_board->RedrawPirateBoard();
}
void TFormMain::OtrisKart2Execute() { m_board->RedrawPlayerBoard(); }

void TFormMain::OtrisStatExecute()
{
    m_statusBar->ShowCounters(PirateBoard().Shots, PirateBoard().Hits, PlayerBoard().Shots, PlayerBoard().Hits,
                              OpponentTitle());
}

// The text itself is painted by the grid whenever its fleet is all sunk, so
// it survives every repaint; these bring it on screen at once.
void TFormMain::PaintKonIgr1Execute() { PaintBox1()->repaint(); }
void TFormMain::PaintKonIgr2Execute() { PaintBox2()->repaint(); }

void TFormMain::DrawPirateCell(std::uint8_t x, std::uint8_t y) { m_board->DrawPirateCell(x, y); }
void TFormMain::DrawPlayerCell(std::uint8_t x, std::uint8_t y) { m_board->DrawPlayerCell(x, y); }

// ------------------------------------------------------------ window behaviour

void TFormMain::closeEvent(QCloseEvent* event)
{
    FinishPirateTurn(); // to the tray or out: the whole turn is on the board first
    if (m_exitRequested) {
        if (m_netPlay)
            m_netPlay->Leave(); // the other side is told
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
    const bool shown = Action(TActionId::Coach)->isChecked();
    m_coach->SetShown(shown);
    if (shown && m_game.InProgress() && Config().GameMode == TGameMode::Computer) {
        m_game.SetCoached(true);
        SetStatusText(TStatusPanel::Result, tr("С подсказкой: игра не идёт в рекорды"));
    }
}

void TFormMain::PirateBoardChanged()
{
    if (PirateBoard().Shots == 0)
        m_game.SetCoached(m_coach->Shown());
    m_coach->Refresh();
}

// A game against the Pirate that has just ended: once into the statistics,
// or, played with the coach, counted apart; and the player's layout, known
// whole now, joins those the Pirate learns from. Why the statistics could
// not be written, if they could not.
QString TFormMain::GameEnded(const TGameOutcome& outcome)
{
    if (!outcome.Counts)
        return {};
    const QString error = TGameRecords(Store()).Record(outcome);
    if (outcome.Coached)
        SetStatusText(TStatusPanel::Result, tr("Игра с подсказкой: в рекорды не вошла"));
    const TLayout layout = LayoutOf(PlayerBoard());
    if (!layout.ships.empty() && TLayoutMemory(Store()).Remember(layout)) {
        if (m_learner && m_learner->SizeX() == layout.sizeX && m_learner->SizeY() == layout.sizeY)
            m_learner->Remember(layout);
        UpdateLayoutPrior();
    }
    return error;
}

TLayoutLearner& TFormMain::Learner()
{
    const int sizeX = Config().BoardSizeX, sizeY = Config().BoardSizeY;
    if (!m_learner || m_learner->SizeX() != sizeX || m_learner->SizeY() != sizeY
        || m_learner->Plan() != TLayoutLearner(sizeX, sizeY, Config().FleetPlan).Plan())
        m_learner = std::make_unique<TLayoutLearner>(TLayoutMemory(Store()).Learner(sizeX, sizeY, Config().FleetPlan));
    return *m_learner;
}

void TFormMain::UpdateLayoutPrior()
{
    m_game.SetLayoutPrior(Learner().Prior());
}
