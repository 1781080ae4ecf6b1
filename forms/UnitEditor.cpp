// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitEditor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

#include "FontFamilies.h"
#include "UnitFleetScoreRun.h"
#include "game/UnitGame.h"
#include "messages/UnitMessages.h"
#include "platform/WindowBehaviour.h"

namespace {

constexpr int kClientWidth = 219;
constexpr int kClientHeight = 116;
constexpr int kSmallestPixelSize = 9;
constexpr int kCaptionPixelSize = 11; // the captions' size before FitCaptions

QToolButton* MakeButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setText(text);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void SetTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

TFormEditor::TFormEditor(TGame& game, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_game(game)
    , m_fleet(game.PlayerBoard())
{
    setObjectName(QStringLiteral("FormEditor"));
    BuildControls();
    setFixedSize(kClientWidth, kClientHeight);
    RetranslateUi();
    if (parent)
        parent->installEventFilter(this);
}

// The editor goes to the tray with the main window and comes back with it,
// its work in progress untouched.
bool TFormEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Hide && isVisible()) {
            m_hiddenWithMain = true;
            hide();
        } else if (event->type() == QEvent::Show && m_hiddenWithMain) {
            m_hiddenWithMain = false;
            if (m_editing)
                show();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// RetranslateUi: every text of the window in the language of the moment.
void TFormEditor::RetranslateUi()
{
    setWindowTitle(tr("Редактор"));
    m_orientation->button(Dir::Horizontal)->setText(tr("Горизонтально"));
    m_orientation->button(Dir::Vertical)->setText(tr("Вертикально"));
    SpeedButton4->setText(tr("Случайно корабль"));
    SpeedButton3->setText(tr("Очистить Карту"));
    m_scoreButton->setText(tr("Трудность флота"));
    SpeedButton2->setText(tr("ОК"));
    SpeedButton1->setText(tr("Отмена"));
    const TFleetPlan& left = m_fleet.ShipsToPlace();
    const int lines = std::min(ListBox1->count(), static_cast<int>(left.size()));
    for (int k = 0; k < lines; ++k)
        ListBox1->item(k)->setText(ShipListLine(k, left[static_cast<std::size_t>(k)]));
    QFont full = font();
    full.setPixelSize(kCaptionPixelSize);
    setFont(full);
    FitCaptions();
}

void TFormEditor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && SpeedButton1)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// Where the narrow faces are missing, a smaller size keeps every caption whole.
void TFormEditor::FitCaptions()
{
    for (int pixels = font().pixelSize(); pixels >= kSmallestPixelSize; --pixels) {
        QFont smaller = font();
        smaller.setPixelSize(pixels);
        setFont(smaller);
        layout()->activate();
        const QList<QAbstractButton*> captions = findChildren<QAbstractButton*>();
        if (std::all_of(captions.begin(), captions.end(),
                        [](const QAbstractButton* b) { return b->sizeHint().width() <= b->width(); }))
            return;
    }
}

void TFormEditor::BuildControls()
{
    // A narrow face keeps the captions whole at this small size.
    QFont small = font();
    small.setFamilies(InstalledFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), small.family()}));
    small.setPixelSize(kCaptionPixelSize);
    setFont(small);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    SetTextColour(ListBox1, QPalette::Text, Qt::blue);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFormEditor::ListBox1DblClick);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_orientation = new QButtonGroup(RadioGroup1);
    auto* horizontal = new QRadioButton(RadioGroup1);
    auto* vertical = new QRadioButton(RadioGroup1);
    m_orientation->addButton(horizontal, Dir::Horizontal);
    m_orientation->addButton(vertical, Dir::Vertical);
    horizontal->setChecked(true);
    connect(m_orientation, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_fleet.SetDirection(static_cast<std::uint8_t>(id));
    });
    auto* radioLayout = new QVBoxLayout(RadioGroup1);
    radioLayout->setContentsMargins(4, 1, 2, 1);
    radioLayout->setSpacing(0);
    radioLayout->addWidget(horizontal);
    radioLayout->addWidget(vertical);

    SpeedButton4 = MakeButton(QString(), "SpeedButton4", this);
    SpeedButton3 = MakeButton(QString(), "SpeedButton3", this);
    m_scoreButton = MakeButton(QString(), "SpeedButtonScore", this);
    SpeedButton2 = MakeButton(QString(), "SpeedButton2", this);
    SpeedButton1 = MakeButton(QString(), "SpeedButton1", this);
    SetTextColour(SpeedButton3, QPalette::ButtonText, Qt::red);
    SpeedButton2->setMinimumHeight(24);
    SpeedButton1->setMinimumHeight(24);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormEditor::Button4Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormEditor::Button2Click);
    connect(m_scoreButton, &QToolButton::clicked, this, &TFormEditor::OnScoreClicked);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormEditor::Button1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormEditor::Button3Click);

    // Left: what is to be placed and the way out; right: how to place it.
    // The two widest captions share the right column.
    auto* okCancel = new QHBoxLayout;
    okCancel->setSpacing(3);
    okCancel->addWidget(SpeedButton2, 1);
    okCancel->addWidget(SpeedButton1, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(ListBox1, 1);
    left->addLayout(okCancel);

    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    right->addWidget(RadioGroup1);
    right->addWidget(SpeedButton4, 1);
    right->addWidget(SpeedButton3, 1);
    right->addWidget(m_scoreButton, 1);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    columns->setSpacing(4);
    columns->addLayout(left, 1);
    columns->addLayout(right, 0);
}

QString TFormEditor::ShipListLine(int k, int count)
{
    return tr("%1) палубных - %2").arg(k + 1).arg(count);
}

// --- opening and closing

void TFormEditor::EditorExecute()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (m_game.InProgress()) {
        // A carriage return alone would show as a blank here: the line break is '\n'.
        if (!Messages::Question(parentWidget(),
                                tr("     Текущая игра будет потеряна,\n"
                                   "                продолжить?")))
            return;
    }
    PlaceBesideMainWindow();
    show();
    raise();
    activateWindow();
}

void TFormEditor::PlaceBesideMainWindow()
{
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    if (!main || !screen)
        return;
    // The frame is known once the window has been shown; before, the window alone.
    const QSize frame = frameGeometry().size().expandedTo(size());
    QRect grid;
    if (m_keepClear)
        grid = QRect(m_keepClear->mapToGlobal(QPoint(0, 0)), m_keepClear->size());
    const QPoint frameAt = WindowBehaviour::PlaceBeside(main->frameGeometry(), frame, screen->availableGeometry(),
                                                        grid);
    move(frameAt); // a window's position is that of its frame
}

void TFormEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window comes back by itself when the main window returns from the
    // tray: that is no fresh start.
    if (!m_editing)
        FormShow();
}

void TFormEditor::FormShow()
{
    m_editing = true;
    emit EditingStarted();
    ClearMap();
}

void TFormEditor::closeEvent(QCloseEvent* event)
{
    if (!m_editing) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TFormEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Button3Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormEditor::FormClose()
{
    m_editorMayClose = true;
    m_editing = false;
    emit EditingFinished();
    if (!m_closingByButton)
        KeepPlacedShipsOnly();
}

// A close other than OK or Cancel may leave ships unplaced. Play goes on with
// the ships on the board, so the fleet counts must not include the missing
// ones: else the Pirate could never sink the whole fleet. With no ship placed
// at all there is nothing to play with, and a new game starts as on Cancel.
void TFormEditor::KeepPlacedShipsOnly()
{
    const bool anyPlaced = m_game.KeepPlacedShips(m_fleet.ShipsToPlace());
    m_fleet.GiveUpUnplaced();
    if (!anyPlaced)
        emit NewGameRequested();
}

void TFormEditor::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown(event);
}

void TFormEditor::FormMouseDown(QMouseEvent* event)
{
    WindowBehaviour::StartDrag(this, event);
    event->accept();
}

// --- the map

void TFormEditor::ClearMap()
{
    // A plan that does not fit the size falls back as a new game does; the
    // counts to place follow the plan that was laid out.
    m_game.ClearForEditing();
    m_fleet.Restart(m_game.Config().FleetPlan);
    ListShipsToPlace();
    // Laid out after the resizing, so that sizes changed in the options while
    // the editor is open take effect on the grids too; the main window's
    // Exterior also draws both grids and the counters.
    emit BoardsChanged();
}

void TFormEditor::ListShipsToPlace()
{
    ListBox1->clear();
    const TFleetPlan& left = m_fleet.ShipsToPlace();
    for (std::size_t k = 0; k < left.size(); ++k)
        ListBox1->addItem(ShipListLine(static_cast<int>(k), left[k]));
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

int TFormEditor::SelectedLine() const
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_fleet.ShipsToPlace().size()))
        return -1;
    const QListWidgetItem* item = ListBox1->item(row);
    return item && item->isSelected() ? row : -1;
}

void TFormEditor::ShipPlaced(int k)
{
    delete ListBox1->takeItem(k);
    ListBox1->insertItem(k, ShipListLine(k, m_fleet.ShipsToPlace()[static_cast<std::size_t>(k)]));
    ListBox1->setCurrentRow(k);
    emit PlayerBoardChanged();
}

void TFormEditor::PlaceAtCell(int column, int row, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !m_editing)
        return;
    const int k = SelectedLine();
    m_fleet.Choose(k);
    if (m_fleet.Place(column, row))
        ShipPlaced(k);
}

void TFormEditor::TurnShip()
{
    if (!m_editing)
        return;
    m_fleet.Turn();
    if (QAbstractButton* button = m_orientation->button(m_fleet.Direction()))
        button->setChecked(true);
}

void TFormEditor::PlaceSelectedShipRandom()
{
    const int k = SelectedLine();
    m_fleet.Choose(k);
    if (!m_fleet.ChosenLeft())
        return;
    if (m_fleet.PlaceRandom(kRandomAttempts))
        ShipPlaced(k);
    else
        Notice(tr("Неудается найти место для корабля!"));
}

// --- controls

void TFormEditor::ListBox1DblClick()
{
    PlaceSelectedShipRandom();
}

void TFormEditor::Button4Click()
{
    PlaceSelectedShipRandom();
}

void TFormEditor::Button2Click()
{
    ClearMap();
}

void TFormEditor::Button1Click()
{
    if (!m_fleet.AllPlaced()) {
        Notice(tr("Не все корабли расставлены!"));
        return;
    }
    m_editorMayClose = true;
    m_closingByButton = true;
    close();
    m_closingByButton = false;
}

void TFormEditor::Button3Click()
{
    m_editorMayClose = true;
    emit NewGameRequested();
    m_closingByButton = true;
    close();
    m_closingByButton = false;
}

void TFormEditor::OnScoreClicked()
{
    if (!m_fleet.AllPlaced()) {
        Notice(tr("Сначала расставьте весь флот."));
        return;
    }
    TFleetScoreRun::Show(this, m_game.PlayerBoard(), m_game.Config().PirateLevel);
}

void TFormEditor::Notice(const QString& text)
{
    Messages::Notice(this, text, tr("Редактор"));
}
