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
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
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
#include "UnitOptionsGame.h"
#include "UnitPaintBox.h"
#include "UnitScore.h"
#include "game/UnitPirateTurn.h"
#include "game/UnitRandom.h"
#include "platform/CaptionAnimation.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"
#include "sound/UnitSoundThread.h"

namespace {

const QString kTitle = QStringLiteral("Штормаль");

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

} // namespace

TFormMain::TFormMain(TRandom& random, SettingsStore& store, QWidget* parent)
    : QMainWindow(parent)
    , m_random(random)
    , m_store(store)
    , m_pirateBoard(random)
    , m_playerBoard(random)
    , m_images(std::make_unique<TCellImages>())
    , m_sound(std::make_unique<TGameSound>(m_config))
    , m_fileCommands(std::make_unique<TFileCommands>(*this))
    , m_showGameOverScreen(&ShowGameOverScreen)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(kTitle);
    setWindowIcon(ReadyIcon(QStringLiteral("shtormal")));
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateBoardView();
    CreateStatusBar();
    FormCreate();
}

TFormMain::~TFormMain() = default;

QAction* TFormMain::Action(const QString& name) const
{
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QWidget* TFormMain::PaintBox1() const { return m_paintBox1; }
QWidget* TFormMain::PaintBox2() const { return m_paintBox2; }

QString TFormMain::StatusText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(m_panels.size()))
        return {};
    return m_panels[static_cast<std::size_t>(panel)]->text();
}

void TFormMain::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < static_cast<int>(m_panels.size()))
        m_panels[static_cast<std::size_t>(panel)]->setText(text);
}

bool TFormMain::HidesToTray() const
{
    if (m_hidesToTrayOverride >= 0)
        return m_hidesToTrayOverride == 1;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TFormMain::Execute(const char* name)
{
    if (QAction* action = Action(QString::fromLatin1(name)))
        action->trigger();
}

// ------------------------------------------------------------ building

QAction* TFormMain::MakeAction(const char* name, const QString& caption, const QString& hint,
                               const QString& icon, const QKeySequence& shortcut,
                               void (TFormMain::*handler)())
{
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setText(caption.isEmpty() ? QString::fromLatin1(name) : caption);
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
    return action;
}

void TFormMain::CreateActions()
{
    const QKeySequence none;
    // The actions the user reaches through the menus, the tool bar and keys.
    MakeAction("SysExit", QStringLiteral("Выход"), QStringLiteral("Выход"), QStringLiteral("exit"),
               QKeySequence(Qt::ALT | Qt::Key_X), &TFormMain::SysExitExecute);
    MakeAction("NewGame", QStringLiteral("Новая Игра"), QStringLiteral("Новая Игра"),
               QStringLiteral("newgame"), QKeySequence(Qt::Key_F2), &TFormMain::NewGameExecute);
    MakeAction("OptionsGame", QStringLiteral("Параметры Игры"), QStringLiteral("Параметры Игры"),
               QStringLiteral("options"), QKeySequence(Qt::Key_F3), &TFormMain::OptionsGameExecute);
    MakeAction("Help", QStringLiteral("О программе"), QStringLiteral("Справка"), QStringLiteral("help"),
               QKeySequence(Qt::Key_F1), &TFormMain::HelpExecute);
    MakeAction("TopWin", QStringLiteral("Доска почета"), {}, QStringLiteral("topwin"), none,
               &TFormMain::TopWinExecute);
    MakeAction("Editor", QStringLiteral("Редактор Карт"), QStringLiteral("Редактор Карт"),
               QStringLiteral("editor"), QKeySequence(Qt::Key_F4), &TFormMain::EditorExecute);
    MakeAction("SaveGame", QStringLiteral("Сохранить игру"), {}, QStringLiteral("savegame"), none,
               &TFormMain::SaveGameExecute);
    MakeAction("OpenGame", QStringLiteral("Открыть игру"), {}, QStringLiteral("opengame"), none,
               &TFormMain::OpenGameExecute);
    MakeAction("Link", QStringLiteral("Ярлыки"), {}, QStringLiteral("link"), none, &TFormMain::LinkExecute);
    MakeAction("SaveMap", QStringLiteral("Сохранить карту"), {}, QStringLiteral("savemap"), none,
               &TFormMain::SaveMapExecute);
    MakeAction("OpenMap", QStringLiteral("Открыть карту"), {}, QStringLiteral("openmap"), none,
               &TFormMain::OpenMapExecute);

    // The program's own steps, shown nowhere.
    MakeAction("Init", {}, {}, {}, none, &TFormMain::InitExecute);
    MakeAction("HodPirata", {}, {}, {}, none, &TFormMain::HodPirataExecute);
    MakeAction("KonIgr1", {}, {}, {}, none, &TFormMain::KonIgr1Execute);
    MakeAction("KonIgr2", {}, {}, {}, none, &TFormMain::KonIgr2Execute);
    MakeAction("NewNetGame", {}, {}, {}, none, &TFormMain::NewNetGameExecute);
    MakeAction("HodNet", {}, {}, {}, none, nullptr); // network move: no handler yet
    MakeAction("Exterior", {}, {}, {}, none, &TFormMain::ExteriorExecute);
    MakeAction("OtrisStat", {}, {}, {}, none, &TFormMain::OtrisStatExecute);
    MakeAction("OtrisKart1", QStringLiteral("OtrisKartPirat"), {}, {}, none, &TFormMain::OtrisKart1Execute);
    MakeAction("OtrisKart2", {}, {}, {}, none, &TFormMain::OtrisKart2Execute);
    MakeAction("PaintKonIgr1", {}, {}, {}, none, &TFormMain::PaintKonIgr1Execute);
    MakeAction("PaintKonIgr2", {}, {}, {}, none, &TFormMain::PaintKonIgr2Execute);
    MakeAction("NewWin", {}, {}, {}, none, &TFormMain::NewWinExecute);
    MakeAction("GetShelFolder", {}, {}, {}, none, &TFormMain::GetShelFolderExecute);
}

void TFormMain::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->addAction(Action(QStringLiteral("OpenGame")));
    file->addAction(Action(QStringLiteral("SaveGame")));
    file->addAction(Action(QStringLiteral("Link")));
    file->addAction(Action(QStringLiteral("TopWin")));
    file->addSeparator();
    file->addAction(Action(QStringLiteral("SysExit")));

    QMenu* game = bar->addMenu(QStringLiteral("Игра"));
    game->addAction(Action(QStringLiteral("NewGame")));
    game->addAction(Action(QStringLiteral("OptionsGame")));
    QMenu* map = game->addMenu(QStringLiteral("Карта"));
    map->addAction(Action(QStringLiteral("Editor")));
    map->addAction(Action(QStringLiteral("OpenMap")));
    map->addAction(Action(QStringLiteral("SaveMap")));

    QMenu* help = bar->addMenu(QStringLiteral("?"));
    help->addAction(Action(QStringLiteral("Help")));

    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu1->addAction(Action(QStringLiteral("Editor")));
    m_popupMenu1->addAction(Action(QStringLiteral("OpenMap")));
    m_popupMenu1->addAction(Action(QStringLiteral("SaveMap")));

    m_popupMenu2 = new QMenu(this);
    m_popupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_popupMenu2->addAction(Action(QStringLiteral("SysExit")));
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

    const std::pair<const char*, const char*> buttons[] = {{"ToolButton1", "SysExit"},
                                                           {"ToolButtonNewGame", "NewGame"},
                                                           {"ToolButton3", "OptionsGame"},
                                                           {"ToolButton4", "Help"}};
    for (const auto& [buttonName, actionName] : buttons) {
        QAction* action = Action(QString::fromLatin1(actionName));
        m_toolBar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action))) {
            button->setObjectName(QString::fromLatin1(buttonName));
            button->setFixedSize(kToolButtonSize, kToolButtonSize);
            button->setAutoRaise(true);
        }
    }
}

void TFormMain::CreateBoardView()
{
    m_board = new QWidget(this);
    m_board->setObjectName(QStringLiteral("Board"));
    setCentralWidget(m_board);

    m_paintBox1 = MakeGrid("PaintBox1", m_pirateBoard,
                           [this](std::uint8_t x, std::uint8_t y) { return PirateCellImage(m_pirateBoard, x, y); },
                           {QStringLiteral("Конец Игры:"), QStringLiteral("Игрок ты "), QStringLiteral("выиграл...!!")});
    m_paintBox1->setCursor(Qt::PointingHandCursor);
    connect(m_paintBox1, &TPaintBox::MouseDown, this, &TFormMain::PaintBox1MouseDown);

    m_paintBox2 = MakeGrid("PaintBox2", m_playerBoard,
                           [this](std::uint8_t x, std::uint8_t y) { return PlayerCellImage(m_playerBoard, x, y); },
                           {QStringLiteral("Конец Игры:"), QStringLiteral("Компьютер"), QStringLiteral("выиграл!!!")});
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
    m_panels[0]->setText(QStringLiteral("Выст. 0"));
    m_panels[1]->setText(QStringLiteral("Попад. 0"));
    m_panels[3]->setText(QStringLiteral("Выст. 0"));
    m_panels[4]->setText(QStringLiteral("Попад. 0"));
}

void TFormMain::CreateTray()
{
    m_tray = new QSystemTrayIcon(ReadyIcon(QStringLiteral("tray")), this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setToolTip(kTitle);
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
    Execute("GetShelFolder");
    FirstRunStep(this, Store(), Paths());
    // The window menu belongs to the window manager here; its "Выход" is the tray menu's.
    Config().FleetPlan = {4, 3, 2, 1};
    Execute("Init");
}

// ------------------------------------------------------------ user actions

void TFormMain::SysExitExecute()
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, QStringLiteral("Точно закрыть?"),
                    QMessageBox::Yes | QMessageBox::No, isVisible() ? this : nullptr);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::Yes); // the first button, as the question always offers it
    if (box.exec() != QMessageBox::Yes)
        return;
    RequestExit();
    close();
}

void TFormMain::OptionsGameExecute()
{
    ShowGameOptions(this, Config(), Store(), Action(QStringLiteral("NewGame")));
}

void TFormMain::HelpExecute() { ShowAboutBox(this); }
void TFormMain::TopWinExecute() { ShowHallOfFame(this, Store()); }
void TFormMain::LinkExecute() { ShowShortcutsDialog(this, Paths()); }

void TFormMain::EditorExecute()
{
    if (!m_editor && m_editorFactory)
        m_editor = m_editorFactory();
    if (m_editor)
        m_editor->EditorExecute();
}

void TFormMain::SaveGameExecute() { m_fileCommands->SaveGameExecute(); }
void TFormMain::OpenGameExecute() { m_fileCommands->OpenGameExecute(); }
void TFormMain::SaveMapExecute() { m_fileCommands->SaveMapExecute(); }
void TFormMain::OpenMapExecute() { m_fileCommands->OpenMapExecute(); }

void TFormMain::NewWinExecute()
{
    NewWin(this, Store(), Config().GameKind, PirateBoard().Shots);
}

void TFormMain::GetShelFolderExecute() { SetPaths(GetShelFolder()); }

// ------------------------------------------------------------ turn flow

void TFormMain::InitExecute()
{
    // Both boards exist for the whole run; a game only resizes and refills them.
    Execute("NewGame");
}

bool TFormMain::LayOutFleets()
{
    PirateBoard().SetSize(Config().BoardSizeX, Config().BoardSizeY);
    if (!PirateBoard().PlaceFleet(Config().FleetPlan))
        return false;
    PlayerBoard().SetSize(Config().BoardSizeX, Config().BoardSizeY);
    return PlayerBoard().PlaceFleet(Config().FleetPlan);
}

void TFormMain::LayOutWithFallback(const std::function<bool()>& layOut)
{
    if (layOut())
        return;
    Config().ApplyVariant(Config().GameKind, Config().BoardSizeX, Config().BoardSizeY);
    if (layOut())
        return;
    // Botsman's fleet always fits its board: a refused layout there is a run
    // of bad luck far below one in a million, and another try ends it.
    Config().ApplyVariant(Variant::Botsman);
    for (int attempt = 0; attempt < kBotsmanLayoutAttempts; ++attempt)
        if (layOut())
            return;
}

void TFormMain::NewGameExecute()
{
    if (Config().GameMode == 1) {
        Execute("NewNetGame");
        return;
    }
    if (Config().GameMode != 0)
        return;
    LayOutWithFallback([this] { return LayOutFleets(); });
    Execute("Exterior");
    if (Random().Random(2) == 1)
        Execute("HodPirata");
    Execute("OtrisStat");
    SetStatusText(2, QString());
}

void TFormMain::NewNetGameExecute() {}

void TFormMain::PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (m_editor && m_editor->isVisible())
        return;
    const QPoint cell = TPaintBox::CellAt(QPoint(x, y));
    if (cell.x() < 1 || cell.x() > PirateBoard().SizeX || cell.y() < 1 || cell.y() > PirateBoard().SizeY)
        return;
    const auto column = static_cast<std::uint8_t>(cell.x());
    const auto row = static_cast<std::uint8_t>(cell.y());
    if (Config().GameMode == 1) {
        Execute("HodNet");
        return;
    }
    if (Config().GameMode != 0)
        return;
    if (button == Qt::LeftButton) {
        PlayerShot(column, row);
    } else if (button == Qt::RightButton) {
        if (RepeatEndOfGame())
            return;
        std::int8_t& code = PirateBoard().ShotMap.at(column, row);
        if (code == CellCode::Water || code == CellCode::Cleared)
            code = CellCode::Mark;
        else if (code == CellCode::Mark)
            code = CellCode::Water;
        DrawPirateCell(column, row);
    }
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

// A click after the game has ended repeats the end sequence of its winner.
bool TFormMain::RepeatEndOfGame()
{
    if (PlayerBoard().AllSunk()) {
        Execute("KonIgr2");
        return true;
    }
    if (PirateBoard().AllSunk()) {
        Execute("KonIgr1");
        return true;
    }
    return false;
}

void TFormMain::PlayerShot(std::uint8_t x, std::uint8_t y)
{
    if (RepeatEndOfGame())
        return;
    if (PirateBoard().AlreadyShot(x, y))
        return;
    const bool hit = PirateBoard().Shoot(x, y);
    if (hit && PirateBoard().IsAfloat(x, y)) {
        SetStatusText(2, QStringLiteral("Ранил!"));
        DrawPirateCell(x, y);
        PlayGameSound(2);
    } else if (hit) {
        SetStatusText(2, QStringLiteral("Убил!"));
        Execute("OtrisKart1"); // every segment of the sunk ship changes its picture
        PlayGameSound(3);
    } else {
        SetStatusText(2, QStringLiteral("Мимо.."));
        DrawPirateCell(x, y);
        PlayGameSound(1);
    }
    Execute("OtrisStat");
    if (!hit)
        Execute("HodPirata");
    if (PirateBoard().AllSunk())
        Execute("KonIgr1");
}

void TFormMain::HodPirataExecute()
{
    const TTurnEnd end = HodPirata(PlayerBoard(), [this](std::uint8_t x, std::uint8_t y) {
        DrawPlayerCell(x, y);
        Execute("OtrisStat");
    });
    if (end != TTurnEnd::PirateWon)
        return;
    PirateBoard().RevealShips(); // the ships the player never found
    Execute("OtrisKart1");
    Execute("KonIgr2");
}

void TFormMain::KonIgr1Execute()
{
    Execute("PaintKonIgr1");
    if (m_showGameOverScreen)
        m_showGameOverScreen(this);
    Execute("NewWin");
}

void TFormMain::KonIgr2Execute()
{
    Execute("PaintKonIgr2");
    PlayGameSound(9);
    QMessageBox box(QMessageBox::NoIcon, kTitle, QStringLiteral("Конец Игры: Компьютер выиграл!!!"),
                    QMessageBox::Ok, isVisible() ? this : nullptr);
    box.exec();
}

void TFormMain::PlayGameSound(std::uint8_t code)
{
    if (m_soundListener)
        m_soundListener(code);
    m_sound->PlayGameSound(code);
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
    Execute("OtrisKart1");
    Execute("OtrisKart2");
    Execute("OtrisStat");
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
    const QString shotsLabel = narrow ? QStringLiteral("В.") : QStringLiteral("Выстр. ");
    const QString hitsLabel = narrow ? QStringLiteral("П.") : QStringLiteral("Попад. ");
    SetStatusText(0, shotsLabel + QString::number(PirateBoard().Shots));
    SetStatusText(1, hitsLabel + QString::number(PirateBoard().Hits));
    SetStatusText(3, shotsLabel + QString::number(PlayerBoard().Shots));
    SetStatusText(4, hitsLabel + QString::number(PlayerBoard().Hits));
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
