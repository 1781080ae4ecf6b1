#include "UnitMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "About.h"
#include "GameOver.h"
#include "ReadyIcon.h"
#include "UnitCellImages.h"
#include "UnitEditor.h"
#include "UnitFileCommands.h"
#include "UnitLink.h"
#include "UnitMessages.h"
#include "UnitOptionsGame.h"
#include "UnitPaintBox.h"
#include "UnitScore.h"
#include "UnitStatistics.h"
#include "UnitNetPlay.h"
#include "UnitVictoryScreen.h"
#include "platform/CaptionAnimation.h"
#include "platform/PlayStatistics.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"
#include "sound/UnitSoundOutput.h"
#include "sound/UnitSoundThread.h"

namespace {

// Fixed parts of the client area, in pixels.
constexpr int kToolBarHeight = 29;   // the grids start one pixel below it
constexpr int kToolButtonSize = 23;
constexpr int kStatusBarHeight = 19;
constexpr int kGridLeft = 1;         // left of the left grid
constexpr int kGridGap = 3;          // between the grids
constexpr int kGridTopGap = 1;       // between the tool bar and the grids
constexpr int kResultPanelWidth = 50; // status panel 2
// The window's outer width is the grids plus this; the counter panels share
// what the result panel and the panel borders leave of it.
constexpr int kOuterExtraWidth = 11;
constexpr int kPanelReserve = 55;
// Below this width the counter panels use the short labels.
constexpr int kShortLabelWidth = 50;

constexpr int kCell = TCellImages::kCellSize;

// The program's own victory screen: the turning 3-D text.
class TGameOverScreen : public TVictoryScreen
{
public:
    void ShowVictory(QWidget* parent) override { ShowGameOverScreen(parent); }
};

} // namespace

TFormMain::TFormMain(SettingsStore& store, std::optional<std::uint32_t> seed, QWidget* parent)
    : QMainWindow(parent)
    , m_store(store)
    , m_images(std::make_unique<TCellImages>())
    , m_ownSound(std::make_unique<TGameSound>(m_game.Config()))
    , m_ownVictoryScreen(std::make_unique<TGameOverScreen>())
    , m_sound(m_ownSound.get())
    , m_victoryScreen(m_ownVictoryScreen.get())
    , m_fileCommands(std::make_unique<TFileCommands>(m_game, *this, m_paths))
{
    if (seed)
        m_game.Random().Seed(*seed);
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(Messages::Title());
    m_game.Config().PirateLevel = m_store.PirateLevel();
    setWindowIcon(ReadyIcon(QStringLiteral("shtormal")));
    m_game.SetListener(this);
    connect(m_fileCommands.get(), &TFileCommands::BoardsChanged, this, [this]() { Execute(TActionId::Exterior); });
    connect(m_fileCommands.get(), &TFileCommands::GameSaved, this, [this]() {
        RequestExit();
        close();
    });
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateBoardView();
    CreateNetPlay();
    CreateStatusBar();
    FormCreate();
}

TFormMain::~TFormMain()
{
    m_game.SetListener(nullptr);
}

QAction* TFormMain::Action(TActionId id) const
{
    return m_actions[static_cast<std::size_t>(id)];
}

QAction* TFormMain::Action(const QString& name) const
{
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void TFormMain::SetVictoryScreen(TVictoryScreen* screen)
{
    m_victoryScreen = screen ? screen : m_ownVictoryScreen.get();
}

void TFormMain::SetSoundOutput(TSoundOutput* output)
{
    m_sound = output ? output : m_ownSound.get();
}

void TFormMain::SetFileNamePrompt(TFileNamePrompt* prompt)
{
    m_fileCommands->SetFileNamePrompt(prompt);
}

QWidget* TFormMain::PaintBox1() const { return m_paintBox1; }
QWidget* TFormMain::PaintBox2() const { return m_paintBox2; }

QString TFormMain::StatusText(TStatusPanel panel) const
{
    return m_panels[static_cast<std::size_t>(panel)]->text();
}

void TFormMain::SetStatusText(TStatusPanel panel, const QString& text)
{
    m_panels[static_cast<std::size_t>(panel)]->setText(text);
}

bool TFormMain::HidesToTray() const
{
    if (m_hidesToTrayOverride >= 0)
        return m_hidesToTrayOverride == 1;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TFormMain::Execute(TActionId id)
{
    Action(id)->trigger();
}

// ------------------------------------------------------------ building

void TFormMain::MakeAction(TActionId id, const QString& caption, const QString& hint, const QString& icon,
                           const QKeySequence& shortcut, void (TFormMain::*handler)())
{
    const QString name = QString::fromLatin1(kActionNames[static_cast<std::size_t>(id)]);
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setText(caption.isEmpty() ? name : caption);
    if (!hint.isEmpty())
        action->setToolTip(hint);
    if (!icon.isEmpty())
        action->setIcon(ReadyIcon(icon));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        addAction(action); // the shortcut works wherever the window has the focus
    }
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    m_actions[static_cast<std::size_t>(id)] = action;
}

void TFormMain::CreateActions()
{
    const QKeySequence none;
    // The actions the user reaches through the menus, the tool bar and keys.
    MakeAction(TActionId::SysExit, tr("Выход"), tr("Выход"), QStringLiteral("exit"),
               QKeySequence(Qt::ALT | Qt::Key_X), &TFormMain::SysExitExecute);
    MakeAction(TActionId::NewGame, tr("Новая Игра"), tr("Новая Игра"),
               QStringLiteral("newgame"), QKeySequence(Qt::Key_F2), &TFormMain::NewGameExecute);
    MakeAction(TActionId::OptionsGame, tr("Параметры Игры"), tr("Параметры Игры"),
               QStringLiteral("options"), QKeySequence(Qt::Key_F3), &TFormMain::OptionsGameExecute);
    MakeAction(TActionId::Help, tr("О программе"), tr("Справка"), QStringLiteral("help"),
               QKeySequence(Qt::Key_F1), &TFormMain::HelpExecute);
    MakeAction(TActionId::TopWin, tr("Доска почета"), {}, QStringLiteral("topwin"), none,
               &TFormMain::TopWinExecute);
    MakeAction(TActionId::Statistics, tr("Статистика"), {}, {}, none, &TFormMain::StatisticsExecute);
    MakeAction(TActionId::Editor, tr("Редактор Карт"), tr("Редактор Карт"),
               QStringLiteral("editor"), QKeySequence(Qt::Key_F4), &TFormMain::EditorExecute);
    MakeAction(TActionId::SaveGame, tr("Сохранить игру"), {}, QStringLiteral("savegame"), none,
               &TFormMain::SaveGameExecute);
    MakeAction(TActionId::OpenGame, tr("Открыть игру"), {}, QStringLiteral("opengame"), none,
               &TFormMain::OpenGameExecute);
    MakeAction(TActionId::Link, tr("Ярлыки"), {}, QStringLiteral("link"), none, &TFormMain::LinkExecute);
    MakeAction(TActionId::SaveMap, tr("Сохранить карту"), {}, QStringLiteral("savemap"), none,
               &TFormMain::SaveMapExecute);
    MakeAction(TActionId::OpenMap, tr("Открыть карту"), {}, QStringLiteral("openmap"), none,
               &TFormMain::OpenMapExecute);

    // The program's own steps, shown nowhere.
    MakeAction(TActionId::Init, {}, {}, {}, none, &TFormMain::InitExecute);
    MakeAction(TActionId::HodPirata, {}, {}, {}, none, &TFormMain::HodPirataExecute);
    MakeAction(TActionId::KonIgr1, {}, {}, {}, none, &TFormMain::KonIgr1Execute);
    MakeAction(TActionId::KonIgr2, {}, {}, {}, none, &TFormMain::KonIgr2Execute);
    MakeAction(TActionId::NewNetGame, {}, {}, {}, none, &TFormMain::NewNetGameExecute);
    MakeAction(TActionId::HodNet, {}, {}, {}, none, nullptr); // network move: no handler yet
    MakeAction(TActionId::Exterior, {}, {}, {}, none, &TFormMain::ExteriorExecute);
    MakeAction(TActionId::OtrisStat, {}, {}, {}, none, &TFormMain::OtrisStatExecute);
    MakeAction(TActionId::OtrisKart1, QStringLiteral("OtrisKartPirat"), {}, {}, none, &TFormMain::OtrisKart1Execute);
    MakeAction(TActionId::OtrisKart2, {}, {}, {}, none, &TFormMain::OtrisKart2Execute);
    MakeAction(TActionId::PaintKonIgr1, {}, {}, {}, none, &TFormMain::PaintKonIgr1Execute);
    MakeAction(TActionId::PaintKonIgr2, {}, {}, {}, none, &TFormMain::PaintKonIgr2Execute);
    MakeAction(TActionId::NewWin, {}, {}, {}, none, &TFormMain::NewWinExecute);
    MakeAction(TActionId::GetShelFolder, {}, {}, {}, none, &TFormMain::GetShelFolderExecute);
}

void TFormMain::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(tr("Файл"));
    file->addAction(Action(TActionId::OpenGame));
    file->addAction(Action(TActionId::SaveGame));
    file->addAction(Action(TActionId::Link));
    file->addAction(Action(TActionId::TopWin));
    file->addSeparator();
    file->addAction(Action(TActionId::SysExit));

    QMenu* game = bar->addMenu(tr("Игра"));
    game->addAction(Action(TActionId::NewGame));
    game->addAction(Action(TActionId::OptionsGame));
    QMenu* map = game->addMenu(tr("Карта"));
    map->addAction(Action(TActionId::Editor));
    map->addAction(Action(TActionId::OpenMap));
    map->addAction(Action(TActionId::SaveMap));

    QMenu* help = bar->addMenu(tr("?"));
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
                                                         {"ToolButton4", TActionId::Help}};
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
    m_board = new QWidget(this);
    m_board->setObjectName(QStringLiteral("Board"));
    setCentralWidget(m_board);

    m_paintBox1 = MakeGrid("PaintBox1", m_game.PirateBoard(),
                           [this](std::uint8_t x, std::uint8_t y) { return PirateCellImage(m_game.PirateBoard(), x, y); },
                           {tr("Конец Игры:"), tr("Игрок ты "), tr("выиграл...!!")});
    m_paintBox1->setCursor(Qt::PointingHandCursor);
    connect(m_paintBox1, &TPaintBox::MouseDown, this, &TFormMain::PaintBox1MouseDown);

    m_paintBox2 = MakeGrid("PaintBox2", m_game.PlayerBoard(),
                           [this](std::uint8_t x, std::uint8_t y) { return PlayerCellImage(m_game.PlayerBoard(), x, y); },
                           {tr("Конец Игры:"), tr("Компьютер"), tr("выиграл!!!")});
    connect(m_paintBox2, &TPaintBox::MouseDown, this, &TFormMain::PaintBox2MouseDown);
}

// One grid drawing its cells by `image`; over it stand the three lines of
// `endText` whenever that board's fleet is all sunk.
TPaintBox* TFormMain::MakeGrid(const char* name, const TPirat& board, TPaintBox::TImageSource image,
                               const QStringList& endText)
{
    auto* grid = new TPaintBox(*m_images, m_board);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetImageSource(std::move(image));
    grid->SetEndTextSource([&board, endText]() { return board.AllSunk() ? endText : QStringList{}; });
    return grid;
}

void TFormMain::CreateStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setFixedHeight(kStatusBarHeight);
    m_statusBar->setContentsMargins(0, 0, 0, 0);
    setStatusBar(m_statusBar);
    // The panels are placed by Exterior at exact widths, outside the status
    // bar's own layout (which would add its spacing between them).
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        auto* panel = new QLabel(m_statusBar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(i == 2 ? QFrame::Panel | QFrame::Raised : QFrame::Panel | QFrame::Sunken);
        panel->setMargin(0);
        panel->setIndent(2);
        if (i == 2)
            panel->setAlignment(Qt::AlignCenter);
        else if (i > 2)
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else
            panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_panels[i] = panel;
    }
    m_panels[0]->setText(tr("Выст. 0"));
    m_panels[1]->setText(tr("Попад. 0"));
    m_panels[3]->setText(tr("Выст. 0"));
    m_panels[4]->setText(tr("Попад. 0"));
}

void TFormMain::CreateTray()
{
    m_tray = new QSystemTrayIcon(ReadyIcon(QStringLiteral("tray")), this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setToolTip(Messages::Title());
    m_tray->setContextMenu(m_popupMenu2);
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { TrayActivated(reason); });
    const bool trayExists = QSystemTrayIcon::isSystemTrayAvailable();
    if (trayExists)
        m_tray->show();

    // A fixed frame with a window menu and the close button only; no task
    // bar button while the tray icon stands for the program.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (trayExists)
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
    ShowGameOptions(this, Config(), Store(), Action(TActionId::NewGame), m_netPlay);
}

void TFormMain::HelpExecute() { ShowAboutBox(this); }
void TFormMain::TopWinExecute() { ShowHallOfFame(this, Store()); }
void TFormMain::StatisticsExecute() { ShowStatistics(this, Store()); }
void TFormMain::LinkExecute() { ShowShortcutsDialog(this, Paths()); }

void TFormMain::EditorExecute()
{
    EnsureEditor().EditorExecute();
}

void TFormMain::SaveGameExecute() { m_fileCommands->SaveGameExecute(); }
void TFormMain::OpenGameExecute() { m_fileCommands->OpenGameExecute(); }
void TFormMain::SaveMapExecute() { m_fileCommands->SaveMapExecute(); }
void TFormMain::OpenMapExecute() { m_fileCommands->OpenMapExecute(); }

void TFormMain::NewWinExecute()
{
    // The hall of fame keeps the records against the normal Pirate only.
    if (Config().PirateLevel == TPirateLevel::Normal && Config().GameMode != TGameMode::Network)
        NewWin(this, Store(), Config().GameKind, PirateBoard().Shots);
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
    Action(TActionId::SaveGame)->setEnabled(true);
    Action(TActionId::OpenGame)->setEnabled(true);
    const TGameReport report = m_game.NewGame();
    Execute(TActionId::Exterior);
    ShowReport(report);
    Execute(TActionId::OtrisStat);
    SetStatusText(TStatusPanel::Result, QString());
}

// A new game after a network game is one against the Pirate again.
void TFormMain::NewNetGameExecute()
{
    m_netPlay->Leave();
    SetOpponentName({});
    Execute(TActionId::NewGame);
}

// ------------------------------------------------------------ the network game

void TFormMain::CreateNetPlay()
{
    m_netPlay = new TNetPlay(m_game, this);
    m_netPlay->SetRulesQuestion([this](const QString& text) { return Messages::Question(isVisible() ? this : nullptr, text); });
    connect(m_netPlay, &TNetPlay::boardsReady, this, &TFormMain::NetBoardsReady);
    connect(m_netPlay, &TNetPlay::report, this, &TFormMain::ShowReport);
    connect(m_netPlay, &TNetPlay::statusChanged, this,
            [this](const QString& text) { SetStatusText(TStatusPanel::Result, text); });
    connect(m_netPlay, &TNetPlay::finished, this,
            [this](const QString& text) { Messages::Notice(isVisible() ? this : nullptr, text); });
}

// A network game is neither saved nor replaced by a saved one.
void TFormMain::NetBoardsReady(const TGameReport& report)
{
    Action(TActionId::SaveGame)->setEnabled(false);
    Action(TActionId::OpenGame)->setEnabled(false);
    SetOpponentName(m_netPlay->PeerName());
    Execute(TActionId::Exterior);
    ShowReport(report);
    Execute(TActionId::OtrisStat);
}

// The name standing where the end of a game says "Компьютер"; empty: the Pirate.
void TFormMain::SetOpponentName(const QString& name)
{
    m_opponentName = name;
    const TPirat& board = m_game.PlayerBoard();
    m_paintBox2->SetEndTextSource([this, &board]() {
        return board.AllSunk() ? QStringList{tr("Конец Игры:"), OpponentName(), tr("выиграл!!!")} : QStringList{};
    });
}

QString TFormMain::OpponentName()
{
    if (m_opponentName.isEmpty() && Config().GameMode == TGameMode::Network)
        return m_netPlay->PeerName();
    return m_opponentName.isEmpty() ? tr("Компьютер") : m_opponentName;
}

void TFormMain::PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (m_editor && m_editor->isVisible())
        return;
    const QPoint cell = TPaintBox::CellAt(QPoint(x, y));
    if (cell.x() < 1 || cell.x() > PirateBoard().SizeX || cell.y() < 1 || cell.y() > PirateBoard().SizeY)
        return;
    const auto column = static_cast<std::uint8_t>(cell.x());
    const auto row = static_cast<std::uint8_t>(cell.y());
    // Out of turn a network game takes no shot.
    if (Config().GameMode == TGameMode::Network && button == Qt::LeftButton && !m_netPlay->MyTurn() &&
        m_game.InProgress())
        return;
    if (button == Qt::LeftButton)
        PlayerShot(column, row);
    else if (button == Qt::RightButton)
        ShowReport(m_game.ToggleMark(column, row));
}

void TFormMain::PaintBox2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button == Qt::RightButton) {
        m_popupMenu1->popup(m_paintBox2->mapToGlobal(QPoint(x, y)));
        return;
    }
    if (!m_editor || !m_editor->isVisible())
        return;
    const QPoint cell = TPaintBox::CellAt(QPoint(x, y));
    m_editor->PlaceAtCell(cell.x(), cell.y(), button);
}

void TFormMain::PlayerShot(std::uint8_t x, std::uint8_t y)
{
    ShowReport(m_game.PlayerShot(x, y));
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
    // A game against the Pirate that has just ended: once into the statistics.
    if (report.Winner != TWinner::None && Config().GameMode != TGameMode::Network)
        TPlayStatistics(Store()).Record(Config().PirateLevel, Config().GameKind, report.Winner == TWinner::Player,
                                        report.Winner == TWinner::Player ? PirateBoard().Shots : 0);
    if (report.Winner == TWinner::Pirate)
        Execute(TActionId::KonIgr2);
    else if (report.Winner == TWinner::Player)
        Execute(TActionId::KonIgr1);
}

void TFormMain::ShowPlayerShot(const TShotReport& shot)
{
    switch (shot.Result) {
    case TShotResult::Wounded:
        SetStatusText(TStatusPanel::Result, tr("Ранил!"));
        DrawPirateCell(shot.Cell.X, shot.Cell.Y);
        PlayGameSound(TSoundCode::Wounded);
        break;
    case TShotResult::Sunk:
        SetStatusText(TStatusPanel::Result, tr("Убил!"));
        Execute(TActionId::OtrisKart1); // every segment of the sunk ship changes its picture
        PlayGameSound(TSoundCode::Sunk);
        break;
    case TShotResult::Miss:
        SetStatusText(TStatusPanel::Result, tr("Мимо.."));
        DrawPirateCell(shot.Cell.X, shot.Cell.Y);
        PlayGameSound(TSoundCode::Miss);
        break;
    case TShotResult::Refused:
        return;
    }
    Execute(TActionId::OtrisStat);
}

void TFormMain::GameChanged(const TGameReport& report)
{
    ShowReport(report);
}

// The Pirate's shots are not announced: each is drawn and counted, no sound.
void TFormMain::HodPirataExecute()
{
    for (const TShotReport& shot : m_opponentShots) {
        DrawPlayerCell(shot.Cell.X, shot.Cell.Y);
        Execute(TActionId::OtrisStat);
    }
}

void TFormMain::KonIgr1Execute()
{
    Execute(TActionId::PaintKonIgr1);
    m_victoryScreen->ShowVictory(this);
    Execute(TActionId::NewWin);
}

void TFormMain::KonIgr2Execute()
{
    Execute(TActionId::PaintKonIgr2);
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
    connect(m_editor, &TFormEditor::EditingStarted, this, &TFormMain::EditingStarted);
    connect(m_editor, &TFormEditor::EditingFinished, this, &TFormMain::EditingFinished);
    connect(m_editor, &TFormEditor::BoardsChanged, this, [this]() { Execute(TActionId::Exterior); });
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

void TFormMain::ExteriorExecute()
{
    const int width1 = PirateBoard().SizeX * kCell;
    const int height1 = PirateBoard().SizeY * kCell;
    const int width2 = PlayerBoard().SizeX * kCell;
    const int height2 = PlayerBoard().SizeY * kCell;

    m_paintBox1->SetCells(PirateBoard().SizeX, PirateBoard().SizeY);
    m_paintBox1->move(kGridLeft, kGridTopGap);
    m_paintBox2->SetCells(PlayerBoard().SizeX, PlayerBoard().SizeY);
    m_paintBox2->move(width1 + kGridLeft + kGridGap, kGridTopGap);

    // The client area: one pixel of margin round the grids, 3 between them.
    const int clientWidth = width1 + width2 + 2 * kGridLeft + kGridGap;
    const int boardHeight = std::max(height1, height2) + 2 * kGridTopGap;
    m_board->setFixedSize(clientWidth, boardHeight);
    const int menuHeight = menuBar()->heightForWidth(clientWidth) > 0 ? menuBar()->heightForWidth(clientWidth)
                                                                       : menuBar()->sizeHint().height();
    setFixedSize(clientWidth, menuHeight + kToolBarHeight + boardHeight + kStatusBarHeight);

    // Status panels: the result panel is fixed, the four counters share the rest.
    const int outerWidth = width1 + width2 + kOuterExtraWidth;
    const int counterWidth = static_cast<int>(std::lrint((outerWidth - kPanelReserve) / 4.0));
    int left = 0;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const int panelWidth = i == 2 ? kResultPanelWidth : counterWidth;
        m_panels[i]->setGeometry(left, 0, panelWidth, kStatusBarHeight);
        left += panelWidth;
    }

    KeepOnScreen();
    Execute(TActionId::OtrisKart1);
    Execute(TActionId::OtrisKart2);
    Execute(TActionId::OtrisStat);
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

void TFormMain::OtrisKart1Execute() { m_paintBox1->RedrawAll(); }
void TFormMain::OtrisKart2Execute() { m_paintBox2->RedrawAll(); }

void TFormMain::OtrisStatExecute()
{
    const bool narrow = m_panels[0]->width() < kShortLabelWidth;
    // The classic faces first, then narrow ones of the same width where they are missing.
    QFont font;
    font.setFamilies({narrow ? QStringLiteral("Small Fonts") : QStringLiteral("MS Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(narrow ? 7 : 8);
    m_statusBar->setFont(font);
    const QString shotsLabel = narrow ? tr("В.") : tr("Выстр. ");
    const QString hitsLabel = narrow ? tr("П.") : tr("Попад. ");
    SetStatusText(TStatusPanel::PlayerShots, shotsLabel + QString::number(PirateBoard().Shots));
    SetStatusText(TStatusPanel::PlayerHits, hitsLabel + QString::number(PirateBoard().Hits));
    SetStatusText(TStatusPanel::PirateShots, shotsLabel + QString::number(PlayerBoard().Shots));
    SetStatusText(TStatusPanel::PirateHits, hitsLabel + QString::number(PlayerBoard().Hits));
}

// The text itself is painted by the grid whenever its fleet is all sunk, so
// it survives every repaint; these bring it on screen at once.
void TFormMain::PaintKonIgr1Execute() { m_paintBox1->repaint(); }
void TFormMain::PaintKonIgr2Execute() { m_paintBox2->repaint(); }

void TFormMain::DrawPirateCell(std::uint8_t x, std::uint8_t y) { m_paintBox1->RedrawCell(x, y); }
void TFormMain::DrawPlayerCell(std::uint8_t x, std::uint8_t y) { m_paintBox2->RedrawCell(x, y); }

// ------------------------------------------------------------ window behaviour

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (m_exitRequested) {
        m_netPlay->Leave(); // the other side is told
        if (m_tray)
            m_tray->hide();
        event->accept();
        QCoreApplication::quit();
        return;
    }
    event->ignore();
    HideToTray();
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

void TFormMain::HideToTray()
{
    if (!HidesToTray()) {
        showMinimized(); // with no tray a hidden window could never come back
        return;
    }
    const QRect from = frameGeometry();
    hide();
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    CaptionAnimation::Play(from, QRect(QPoint(screen.right() + 1 - 32, screen.bottom() + 1), QSize(0, 0)));
}

void TFormMain::ShowFromTray()
{
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    const QRect from(QPoint(QCursor::pos().x(), screen.bottom() + 1), QSize(0, 0));
    CaptionAnimation::Play(from, frameGeometry(), [this]() {
        showNormal();
        raise();
        activateWindow();
    });
}

void TFormMain::TrayActivated(int reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    if (isVisible() && !isMinimized()) {
        close();
    } else {
        ShowFromTray();
    }
}
