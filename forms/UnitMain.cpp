#include "UnitMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "About.h"
#include "FontFamilies.h"
#include "GameOver.h"
#include "ReadyIcon.h"
#include "UnitCellImages.h"
#include "UnitEditor.h"
#include "UnitFileCommands.h"
#include "UnitGridAccessible.h"
#include "UnitLink.h"
#include "UnitMessages.h"
#include "UnitOptionsGame.h"
#include "UnitPaceClock.h"
#include "UnitPaintBox.h"
#include "UnitScore.h"
#include "UnitScreenReader.h"
#include "UnitStatistics.h"
#include "UnitVictoryScreen.h"
#include "game/UnitPacedPirate.h"
#include "game/UnitPirateLevel.h"
#include "net/NetModule.h"
#include "net/UnitModuleNet.h"
#include "platform/CaptionAnimation.h"
#include "platform/PlayStatistics.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"
#include "sound/UnitModuleSound.h"
#include "sound/UnitSoundOutput.h"

namespace {

// Fixed parts of the client area, in pixels of the classic 14-pixel board;
// every one grows with the board's scale.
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
    , m_ownSound(std::make_unique<TModuleSound>(m_game.Config()))
    , m_ownVictoryScreen(std::make_unique<TGameOverScreen>())
    , m_sound(m_ownSound.get())
    , m_victoryScreen(m_ownVictoryScreen.get())
    , m_fileCommands(std::make_unique<TFileCommands>(m_game, *this, m_paths))
    , m_boardOptions(TBoardOptions::Load(store))
    , m_ownPaceClock(std::make_unique<TTimerPaceClock>())
    , m_paceClock(m_ownPaceClock.get())
    , m_ownScreenReader(std::make_unique<TQtScreenReader>())
    , m_screenReader(m_ownScreenReader.get())
{
    if (seed)
        m_game.Random().Seed(*seed);
    setObjectName(QStringLiteral("FormMain"));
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
    CreateStatusBar();
    TGridAccessible::InstallFactory();
    ApplyBoardOptions(m_boardOptions);
    RetranslateUi();
    FormCreate();
}

TFormMain::~TFormMain()
{
    m_paceClock->Stop();
    m_game.SetListener(nullptr);
    // A network game still running is left, the other side told, and its end
    // shown nowhere: this window is going.
    if (m_netPlay)
        NetModule()->Abandon(*m_netPlay, this);
    // The grids go before the images they draw: the base class's closing
    // would otherwise repaint them once more after the members are gone.
    delete m_board;
    m_board = m_paintBox1 = m_paintBox2 = nullptr;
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

void TFormMain::SetScreenReader(TScreenReader* reader)
{
    m_screenReader = reader ? reader : m_ownScreenReader.get();
}

void TFormMain::SetPaceClock(TPaceClock* clock)
{
    m_paceClock->Stop();
    m_paceClock = clock ? clock : m_ownPaceClock.get();
    if (m_pacing)
        m_paceClock->Start([this]() { PaceTick(); });
}

QWidget* TFormMain::PaintBox1() const { return m_paintBox1; }
QWidget* TFormMain::PaintBox2() const { return m_paintBox2; }

QString TFormMain::StatusText(TStatusPanel panel) const
{
    if (panel == TStatusPanel::Result)
        return m_resultFull;
    return m_panels[static_cast<std::size_t>(panel)]->text();
}

void TFormMain::SetStatusText(TStatusPanel panel, const QString& text)
{
    QLabel* label = m_panels[static_cast<std::size_t>(panel)];
    if (panel != TStatusPanel::Result) {
        label->setText(text);
        return;
    }
    if (m_resultFull == text)
        return;
    m_resultFull = text;
    FitResultText();
    Announce(label);
}

// A longer text than the result panel holds ("Ход Пирата…" on the smallest
// board) takes a smaller size of the bar's font rather than being cut; one
// that fits at no size (a network game's turn and connection) is shown at a
// readable size up to an ellipsis, whole in the panel's tool tip.
void TFormMain::FitResultText()
{
    QLabel* label = m_panels[static_cast<std::size_t>(TStatusPanel::Result)];
    QFont font = m_statusBar->font();
    const int room = label->width() - 2 * label->indent();
    while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(m_resultFull) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (QFontMetrics(font).horizontalAdvance(m_resultFull) > room)
        font.setPointSizeF(std::min(m_statusBar->font().pointSizeF(), 7.0));
    label->setFont(font);
    const QString shown = QFontMetrics(font).elidedText(m_resultFull, Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == m_resultFull ? QString() : m_resultFull);
    label->setAccessibleName(m_resultFull);
}

// Screen readers hear a status text or a grid's name when it changes.
void TFormMain::Announce(QObject* object)
{
    if (m_boardOptions.Accessible)
        m_screenReader->NameChanged(object);
}

void TFormMain::ShowResult(const char* text)
{
    m_resultText = text;
    SetStatusText(TStatusPanel::Result, text ? tr(text) : QString());
}

// RetranslateUi: every text the window shows, in the language of the moment.
void TFormMain::RetranslateUi()
{
    setWindowTitle(Messages::Title());
    if (m_tray)
        m_tray->setToolTip(Messages::Title());
    RetranslateActions();
    m_fileMenu->setTitle(tr("Файл"));
    m_gameMenu->setTitle(tr("Игра"));
    m_mapMenu->setTitle(tr("Карта"));
    m_helpMenu->setTitle(tr("?"));
    ShowResult(m_resultText);
    OtrisStatExecute();
    m_paintBox1->update();
    m_paintBox2->update();
}

void TFormMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_panels.back()) // once the window is built
        RetranslateUi();
    QMainWindow::changeEvent(event);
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

void TFormMain::MakeAction(TActionId id, const char* caption, const char* hint, const QString& icon,
                           const QKeySequence& shortcut, void (TFormMain::*handler)())
{
    const QString name = QString::fromLatin1(kActionNames[static_cast<std::size_t>(id)]);
    auto* action = new QAction(this);
    action->setObjectName(name);
    m_actionTexts[static_cast<std::size_t>(id)] = {caption, hint};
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

void TFormMain::RetranslateActions()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        const auto& [caption, hint] = m_actionTexts[i];
        m_actions[i]->setText(caption ? tr(caption) : m_actions[i]->objectName());
        if (hint)
            m_actions[i]->setToolTip(tr(hint));
    }
}

void TFormMain::CreateActions()
{
    const QKeySequence none;
    // The actions the user reaches through the menus, the tool bar and keys.
    MakeAction(TActionId::SysExit, QT_TR_NOOP("Выход"), QT_TR_NOOP("Выход"), QStringLiteral("exit"),
               QKeySequence(Qt::ALT | Qt::Key_X), &TFormMain::SysExitExecute);
    MakeAction(TActionId::NewGame, QT_TR_NOOP("Новая Игра"), QT_TR_NOOP("Новая Игра"),
               QStringLiteral("newgame"), QKeySequence(Qt::Key_F2), &TFormMain::NewGameExecute);
    MakeAction(TActionId::OptionsGame, QT_TR_NOOP("Параметры Игры"), QT_TR_NOOP("Параметры Игры"),
               QStringLiteral("options"), QKeySequence(Qt::Key_F3), &TFormMain::OptionsGameExecute);
    MakeAction(TActionId::Help, QT_TR_NOOP("О программе"), QT_TR_NOOP("Справка"), QStringLiteral("help"),
               QKeySequence(Qt::Key_F1), &TFormMain::HelpExecute);
    MakeAction(TActionId::TopWin, QT_TR_NOOP("Доска почета"), nullptr, QStringLiteral("topwin"), none,
               &TFormMain::TopWinExecute);
    MakeAction(TActionId::Statistics, QT_TR_NOOP("Статистика"), nullptr, {}, none, &TFormMain::StatisticsExecute);
    MakeAction(TActionId::Editor, QT_TR_NOOP("Редактор Карт"), QT_TR_NOOP("Редактор Карт"),
               QStringLiteral("editor"), QKeySequence(Qt::Key_F4), &TFormMain::EditorExecute);
    MakeAction(TActionId::SaveGame, QT_TR_NOOP("Сохранить игру"), nullptr, QStringLiteral("savegame"), none,
               &TFormMain::SaveGameExecute);
    MakeAction(TActionId::OpenGame, QT_TR_NOOP("Открыть игру"), nullptr, QStringLiteral("opengame"), none,
               &TFormMain::OpenGameExecute);
    MakeAction(TActionId::Link, QT_TR_NOOP("Ярлыки"), nullptr, QStringLiteral("link"), none, &TFormMain::LinkExecute);
    MakeAction(TActionId::SaveMap, QT_TR_NOOP("Сохранить карту"), nullptr, QStringLiteral("savemap"), none,
               &TFormMain::SaveMapExecute);
    MakeAction(TActionId::OpenMap, QT_TR_NOOP("Открыть карту"), nullptr, QStringLiteral("openmap"), none,
               &TFormMain::OpenMapExecute);

    // The program's own steps, shown nowhere.
    MakeAction(TActionId::Init, nullptr, nullptr, {}, none, &TFormMain::InitExecute);
    MakeAction(TActionId::HodPirata, nullptr, nullptr, {}, none, &TFormMain::HodPirataExecute);
    MakeAction(TActionId::KonIgr1, nullptr, nullptr, {}, none, &TFormMain::KonIgr1Execute);
    MakeAction(TActionId::KonIgr2, nullptr, nullptr, {}, none, &TFormMain::KonIgr2Execute);
    MakeAction(TActionId::NewNetGame, nullptr, nullptr, {}, none, &TFormMain::NewNetGameExecute);
    MakeAction(TActionId::HodNet, nullptr, nullptr, {}, none, nullptr); // network move: no handler yet
    MakeAction(TActionId::Exterior, nullptr, nullptr, {}, none, &TFormMain::ExteriorExecute);
    MakeAction(TActionId::OtrisStat, nullptr, nullptr, {}, none, &TFormMain::OtrisStatExecute);
    MakeAction(TActionId::OtrisKart1, "OtrisKartPirat", nullptr, {}, none, &TFormMain::OtrisKart1Execute);
    MakeAction(TActionId::OtrisKart2, nullptr, nullptr, {}, none, &TFormMain::OtrisKart2Execute);
    MakeAction(TActionId::PaintKonIgr1, nullptr, nullptr, {}, none, &TFormMain::PaintKonIgr1Execute);
    MakeAction(TActionId::PaintKonIgr2, nullptr, nullptr, {}, none, &TFormMain::PaintKonIgr2Execute);
    MakeAction(TActionId::NewWin, nullptr, nullptr, {}, none, &TFormMain::NewWinExecute);
    MakeAction(TActionId::GetShelFolder, nullptr, nullptr, {}, none, &TFormMain::GetShelFolderExecute);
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
    m_mapMenu = game->addMenu(QString());
    QMenu* map = m_mapMenu;
    map->addAction(Action(TActionId::Editor));
    map->addAction(Action(TActionId::OpenMap));
    map->addAction(Action(TActionId::SaveMap));

    m_helpMenu = bar->addMenu(QString());
    QMenu* help = m_helpMenu;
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

    // The player has won when the opponent's fleet is sunk, or the opponent lost by a lie.
    m_paintBox1 = MakeGrid("PaintBox1", [this]() { return PirateBoard().AllSunk() || m_game.OpponentForfeited(); },
                           [this](std::uint8_t x, std::uint8_t y) {
                               return PirateCellImage(m_game.PirateBoard(), x, y, m_boardOptions.ShowBand);
                           },
                           {QT_TR_NOOP("Конец Игры:"), QT_TR_NOOP("Игрок ты "), QT_TR_NOOP("выиграл...!!")});
    m_paintBox1->setCursor(Qt::PointingHandCursor);
    m_paintBox1->setAccessibleName(tr("Поле Пирата"));
    m_paintBox1->SetKeyHint(tr("Стрелки, Home, End, PgUp, PgDn: выбор клетки; Пробел или Enter: выстрел; M: пометить"));
    m_paintBox1->SetCellText([this](int x, int y) { return CellText(m_game.PirateBoard(), false, x, y); });
    connect(m_paintBox1, &TPaintBox::MouseDown, this, &TFormMain::PaintBox1MouseDown);
    connect(m_paintBox1, &TPaintBox::CellKeyPressed, this,
            [this](TPaintBox::TCellKey key, int x, int y) { GridKeyPressed(m_paintBox1, key, x, y); });

    m_paintBox2 = MakeGrid("PaintBox2", [this]() { return PlayerBoard().AllSunk(); },
                           [this](std::uint8_t x, std::uint8_t y) {
                               return PlayerCellImage(m_game.PlayerBoard(), x, y, m_boardOptions.ShowBand);
                           },
                           {QT_TR_NOOP("Конец Игры:"), QT_TR_NOOP("Компьютер"), QT_TR_NOOP("выиграл!!!")});
    m_paintBox2->setAccessibleName(tr("Ваше поле"));
    m_paintBox2->SetKeyHint(tr("В редакторе: стрелки выбирают клетку, Пробел или Enter ставит корабль, R поворачивает его"));
    m_paintBox2->SetCellText([this](int x, int y) { return CellText(m_game.PlayerBoard(), true, x, y); });
    connect(m_paintBox2, &TPaintBox::MouseDown, this, &TFormMain::PaintBox2MouseDown);
    connect(m_paintBox2, &TPaintBox::CellKeyPressed, this,
            [this](TPaintBox::TCellKey key, int x, int y) { GridKeyPressed(m_paintBox2, key, x, y); });
    setTabOrder(m_paintBox1, m_paintBox2);
}

// One grid drawing its cells by `image`; over it stand the three lines of
// `endText`, in the language of the moment, whenever `lost` says that side lost.
TPaintBox* TFormMain::MakeGrid(const char* name, std::function<bool()> lost, TPaintBox::TImageSource image,
                               const TEndText& endText)
{
    auto* grid = new TPaintBox(*m_images, m_board);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetImageSource(std::move(image));
    grid->SetEndTextSource([lost = std::move(lost), endText]() {
        QStringList lines;
        if (lost()) {
            for (const char* line : endText)
                lines << tr(line);
        }
        return lines;
    });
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
    FinishPirateTurn();
    ShowGameOptions(this, Config(), Store(), Action(TActionId::NewGame), NetPlayIfAvailable());
    ApplyBoardOptions(TBoardOptions::Load(Store()));
}

void TFormMain::HelpExecute() { ShowAboutBox(this); }
void TFormMain::TopWinExecute() { ShowHallOfFame(this, Store()); }
void TFormMain::StatisticsExecute() { ShowStatistics(this, Store()); }
void TFormMain::LinkExecute() { ShowShortcutsDialog(this, Paths()); }

void TFormMain::EditorExecute()
{
    EnsureEditor().EditorExecute();
}

// A Pirate's turn being shown is played out first: what is saved is a whole turn.
void TFormMain::SaveGameExecute()
{
    FinishPirateTurn();
    m_fileCommands->SaveGameExecute();
}

void TFormMain::OpenGameExecute() { m_fileCommands->OpenGameExecute(); }

void TFormMain::SaveMapExecute()
{
    FinishPirateTurn();
    m_fileCommands->SaveMapExecute();
}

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
    DropPirateTurn();
    if (m_pacedPirate) // the level may have changed since the last game
        m_pacedPirate->SetTurn(PirateTurnFor(Config().PirateLevel));
    m_paintBox2->SetHighlight({});
    Action(TActionId::SaveGame)->setEnabled(true);
    Action(TActionId::OpenGame)->setEnabled(true);
    const TGameReport report = m_game.NewGame();
    Execute(TActionId::Exterior);
    ShowReport(report);
    Execute(TActionId::OtrisStat);
    ShowResult(nullptr);
}

// A new game after a network game is one against the Pirate again.
void TFormMain::NewNetGameExecute()
{
    if (m_netPlay)
        NetModule()->Leave(*m_netPlay);
    else
        Config().GameMode = TGameMode::Computer; // no network game was ever made to leave
    SetOpponentName({});
    Execute(TActionId::NewGame);
}

// ------------------------------------------------------------ the network game

TNetPlay* TFormMain::NetPlayIfAvailable()
{
    if (!m_netPlay)
        if (const TNetModule* module = NetModule())
            CreateNetPlay(*module);
    return m_netPlay;
}

void TFormMain::CreateNetPlay(const TNetModule& module)
{
    TNetPlayHandlers handlers;
    handlers.RulesQuestion = [this](const QString& text) {
        return Messages::Question(isVisible() ? this : nullptr, text);
    };
    handlers.BoardsReady = [this](const TGameReport& report) { NetBoardsReady(report); };
    handlers.Report = [this](const TGameReport& report) { ShowReport(report); };
    handlers.StatusChanged = [this](const QString& text) { SetStatusText(TStatusPanel::Result, text); };
    handlers.Finished = [this](const QString& text) { Messages::Notice(isVisible() ? this : nullptr, text); };
    m_netPlay = module.CreateNetPlay(m_game, this, handlers);
}

// A network game is neither saved nor replaced by a saved one.
void TFormMain::NetBoardsReady(const TGameReport& report)
{
    Action(TActionId::SaveGame)->setEnabled(false);
    Action(TActionId::OpenGame)->setEnabled(false);
    SetOpponentName(NetModule()->PeerName(*m_netPlay));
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
        return board.AllSunk() || m_game.PlayerForfeited() ? QStringList{tr("Конец Игры:"), OpponentName(), tr("выиграл!!!")}
                                                           : QStringList{};
    });
}

QString TFormMain::OpponentName()
{
    if (m_opponentName.isEmpty() && Config().GameMode == TGameMode::Network && m_netPlay)
        return NetModule()->PeerName(*m_netPlay);
    return m_opponentName.isEmpty() ? tr("Компьютер") : m_opponentName;
}

void TFormMain::PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if ((m_editor && m_editor->isVisible()) || PirateTurnShowing())
        return;
    const QPoint cell = m_paintBox1->CellAt(QPoint(x, y));
    if (cell.x() < 1 || cell.x() > PirateBoard().SizeX || cell.y() < 1 || cell.y() > PirateBoard().SizeY)
        return;
    const auto column = static_cast<std::uint8_t>(cell.x());
    const auto row = static_cast<std::uint8_t>(cell.y());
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
    const QPoint cell = m_paintBox2->CellAt(QPoint(x, y));
    m_editor->PlaceAtCell(cell.x(), cell.y(), button);
}

// A key on a grid's cursor does what the mouse does on that cell: on the
// left grid Fire is the left button and Mark the right one; on the right
// grid, while the editor is shown, Fire places the ship and Turn turns it.
void TFormMain::GridKeyPressed(TPaintBox* grid, TPaintBox::TCellKey key, int column, int row)
{
    const QPoint pixel = grid->CellRect(column, row).center();
    if (grid == m_paintBox1) {
        if (key == TPaintBox::TCellKey::Turn)
            return;
        PaintBox1MouseDown(key == TPaintBox::TCellKey::Fire ? Qt::LeftButton : Qt::RightButton, {}, pixel.x(),
                           pixel.y());
        return;
    }
    if (!m_editor || !m_editor->isVisible())
        return;
    if (key == TPaintBox::TCellKey::Turn)
        m_editor->TurnShip();
    else if (key == TPaintBox::TCellKey::Fire)
        m_editor->PlaceAtCell(column, row, Qt::LeftButton);
}

void TFormMain::PlayerShot(std::uint8_t x, std::uint8_t y)
{
    const TGameReport report = m_game.PlayerShot(x, y);
    if (report.PlayerShot.Result != TShotResult::Refused)
        m_paintBox2->SetHighlight({}); // the Pirate's last shot stays marked until now
    ShowReport(report);
    if (report.OpponentTurnPending && m_pacedPirate && m_pacedPirate->TurnPending()) {
        SetStatusText(TStatusPanel::Result, tr("Ход Пирата…"));
        m_pacing = true;
        m_paceClock->Start([this]() { PaceTick(); });
    }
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
    Execute(TActionId::OtrisStat);
}

void TFormMain::GameChanged(const TGameReport& report)
{
    ShowReport(report);
    if (m_pacedPirate && !report.OpponentShots.empty() && !report.OpponentTurnPending
        && report.Winner == TWinner::None)
        SetStatusText(TStatusPanel::Result, tr("Ваш ход"));
}

bool TFormMain::PirateTurnShowing() const
{
    return m_pacedPirate && m_pacedPirate->TurnPending();
}

// One shot of the Pirate's shown turn; the clock stops with its last one.
void TFormMain::PaceTick()
{
    if (!m_pacedPirate || !m_pacedPirate->FireNext() || !m_pacedPirate->TurnPending()) {
        m_pacing = false;
        m_paceClock->Stop();
    }
}

void TFormMain::FinishPirateTurn()
{
    if (!PirateTurnShowing())
        return;
    m_pacing = false;
    m_paceClock->Stop();
    m_pacedPirate->FinishTurn();
}

void TFormMain::DropPirateTurn()
{
    m_pacing = false;
    m_paceClock->Stop();
    if (m_pacedPirate)
        m_pacedPirate->DropTurn();
}

// The Pirate's shots are not announced: each is drawn and counted, no sound.
void TFormMain::HodPirataExecute()
{
    for (const TShotReport& shot : m_opponentShots) {
        DrawPlayerCell(shot.Cell.X, shot.Cell.Y);
        Execute(TActionId::OtrisStat);
        if (m_pacedPirate)
            m_paintBox2->SetHighlight(QPoint(shot.Cell.X, shot.Cell.Y));
    }
}

void TFormMain::KonIgr1Execute()
{
    Execute(TActionId::PaintKonIgr1);
    Announce(m_paintBox1);
    m_victoryScreen->ShowVictory(this);
    Execute(TActionId::NewWin);
}

void TFormMain::KonIgr2Execute()
{
    Execute(TActionId::PaintKonIgr2);
    Announce(m_paintBox2);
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
    const int cell = m_images->CellSize();
    const int width1 = PirateBoard().SizeX * cell;
    const int height1 = PirateBoard().SizeY * cell;
    const int width2 = PlayerBoard().SizeX * cell;
    const int height2 = PlayerBoard().SizeY * cell;
    const int gridLeft = Scaled(kGridLeft);
    const int gridGap = Scaled(kGridGap);
    const int gridTopGap = Scaled(kGridTopGap);
    const int toolBarHeight = Scaled(kToolBarHeight);
    const int statusBarHeight = Scaled(kStatusBarHeight);

    m_toolBar->setFixedHeight(toolBarHeight);
    m_toolBar->setIconSize(QSize(Scaled(16), Scaled(16)));
    for (QToolButton* button : m_toolBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        button->setIconSize(m_toolBar->iconSize());
        button->setFixedSize(Scaled(kToolButtonSize), Scaled(kToolButtonSize));
    }
    m_statusBar->setFixedHeight(statusBarHeight);

    m_paintBox1->SetCells(PirateBoard().SizeX, PirateBoard().SizeY);
    m_paintBox1->move(gridLeft, gridTopGap);
    m_paintBox2->SetCells(PlayerBoard().SizeX, PlayerBoard().SizeY);
    m_paintBox2->move(width1 + gridLeft + gridGap, gridTopGap);

    // The client area: a margin round the grids and a gap between them.
    const int clientWidth = width1 + width2 + 2 * gridLeft + gridGap;
    const int boardHeight = std::max(height1, height2) + 2 * gridTopGap;
    m_board->setFixedSize(clientWidth, boardHeight);
    const int menuHeight = menuBar()->heightForWidth(clientWidth) > 0 ? menuBar()->heightForWidth(clientWidth)
                                                                       : menuBar()->sizeHint().height();
    setFixedSize(clientWidth, menuHeight + toolBarHeight + boardHeight + statusBarHeight);
    if (layout())
        layout()->activate(); // a grown tool bar moves the grids down now, not on a later event

    // Status panels: the result panel is fixed, the four counters share the rest.
    const int outerWidth = width1 + width2 + Scaled(kOuterExtraWidth);
    const int counterWidth = static_cast<int>(std::lrint((outerWidth - Scaled(kPanelReserve)) / 4.0));
    int left = 0;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const int panelWidth = i == 2 ? Scaled(kResultPanelWidth) : counterWidth;
        m_panels[i]->setGeometry(left, 0, panelWidth, statusBarHeight);
        left += panelWidth;
    }

    KeepOnScreen();
    Execute(TActionId::OtrisKart1);
    Execute(TActionId::OtrisKart2);
    Execute(TActionId::OtrisStat);
}

int TFormMain::Scaled(int pixels) const
{
    return static_cast<int>(std::lround(pixels * m_images->CellSize() / double(TCellImages::kCellSize)));
}

// The cell images at the board's scale, in the chosen set, drawn for the
// screen's pixel density.
void TFormMain::MakeImages()
{
    const qreal ratio = devicePixelRatioF();
    const TCellImages::TStyle style = m_boardOptions.ShapeImages ? TCellImages::TStyle::Shapes
                                                                 : TCellImages::TStyle::Classic;
    if (m_images->CellSize() == m_boardOptions.CellSize && m_images->Style() == style
        && m_images->PixelRatio() == ratio)
        return;
    auto images = std::make_unique<TCellImages>(m_boardOptions.CellSize, style, ratio);
    m_paintBox1->SetImages(*images);
    m_paintBox2->SetImages(*images);
    m_images = std::move(images);
}

void TFormMain::ApplyBoardOptions(const TBoardOptions& options)
{
    m_boardOptions = options;
    MakeImages();
    for (TPaintBox* grid : {m_paintBox1, m_paintBox2}) {
        grid->SetKeyboard(options.Keyboard);
        grid->SetAccessibleTable(options.Accessible);
    }
    // The pace changes between turns only: a turn being shown is played out first.
    const bool paced = m_pacedPirate != nullptr;
    if (paced != options.PacedPirate) {
        FinishPirateTurn();
        auto opponent = options.PacedPirate ? std::make_unique<TPacedPirate>(PirateTurnFor(Config().PirateLevel))
                                            : nullptr;
        m_pacedPirate = opponent.get();
        m_game.SetOpponent(std::move(opponent));
        m_paintBox2->SetHighlight({});
    }
    Execute(TActionId::Exterior);
}

// A cell as a screen reader says it: its column letter and row number as on
// a paper board, then what is known of it.
QString TFormMain::CellText(TPirat& board, bool playerBoard, int column, int row) const
{
    const QString letters = tr("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    const QString name = column >= 1 && column <= letters.size() ? QString(letters[column - 1])
                                                                 : QString::number(column);
    if (row < 1 || row > board.SizeY || column < 1 || column > board.SizeX)
        return name; // a column's own name
    const auto x = static_cast<std::uint8_t>(column);
    const auto y = static_cast<std::uint8_t>(row);
    QString state;
    switch (PirateCellImage(board, x, y, true)) {
    case TCellImages::HitAfloat: state = tr("ранен"); break;
    case TCellImages::HitSunk: state = tr("убит"); break;
    case TCellImages::MissRing: state = tr("мимо"); break;
    case TCellImages::MarkBuoy: state = tr("помечена"); break;
    case TCellImages::ShipIntact: state = tr("корабль"); break;
    case TCellImages::Band: state = playerBoard && board.ShipMap.at(x, y) > 0 ? tr("корабль") : tr("пусто"); break;
    default:
        if (playerBoard)
            state = board.ShipMap.at(x, y) > 0 ? tr("корабль") : tr("вода");
        else
            state = tr("не обстреляна");
        break;
    }
    return tr("%1%2, %3").arg(name).arg(row).arg(state);
}

void TFormMain::ScreenChanged()
{
    MakeImages();
    Execute(TActionId::Exterior);
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (QWindow* window = windowHandle()) {
        // A screen of another density gets images drawn for it.
        connect(window, &QWindow::screenChanged, this, &TFormMain::ScreenChanged, Qt::UniqueConnection);
    }
    if (m_images->PixelRatio() != devicePixelRatioF()) {
        MakeImages();
        Execute(TActionId::Exterior);
    }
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
    const bool narrow = m_panels[0]->width() < Scaled(kShortLabelWidth);
    // The classic faces first, then narrow ones of the same width where they are missing.
    QFont font;
    font.setFamilies(InstalledFamilies(narrow ? ClassicSansFamilies(QStringLiteral("Small Fonts")) : ClassicSansFamilies()));
    font.setPointSizeF((narrow ? 7 : 8) * m_images->CellSize() / double(TCellImages::kCellSize));
    m_statusBar->setFont(font);
    FitResultText();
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
    FinishPirateTurn(); // to the tray or out: the whole turn is on the board first
    if (m_exitRequested) {
        if (m_netPlay)
            NetModule()->Leave(*m_netPlay); // the other side is told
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
