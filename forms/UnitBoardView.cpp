// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitBoardView.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "UnitBoardLayout.h"
#include "UnitBoardLook.h"
#include "UnitCellImages.h"
#include "UnitCellNames.h"
#include "UnitGridLabels.h"
#include "game/UnitGame.h"

TBoardView::TBoardView(TGame& game, TPaceClock& animationClock, std::function<bool()> reducedMotion, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_look(std::make_unique<TBoardLook>([this]() -> TPirat& { return m_game.PirateBoard(); },
                                          [this]() -> TPirat& { return m_game.PlayerBoard(); }, animationClock,
                                          std::move(reducedMotion)))
{
    setObjectName(QStringLiteral("Board"));

    // The player has won when the opponent's fleet is sunk, or the opponent lost by a lie.
    m_paintBox1 = MakeGrid(
        "PaintBox1", [this]() { return m_game.PirateBoard().AllSunk() || m_game.OpponentForfeited(); },
        [this](std::uint8_t x, std::uint8_t y) {
            return PirateCellImage(m_game.PirateBoard(), x, y, m_options.ShowBand);
        },
        {QT_TR_NOOP("Конец Игры:"), QT_TR_NOOP("Игрок ты "), QT_TR_NOOP("выиграл...!!")});
    m_paintBox1->setCursor(Qt::PointingHandCursor);
    m_paintBox1->setAccessibleName(tr("Поле Пирата"));
    m_paintBox1->SetKeyHint(tr("Стрелки, Home, End, PgUp, PgDn: выбор клетки; Пробел или Enter: выстрел; M: пометить"));
    m_paintBox1->SetCellText([this](int x, int y) { return CellText(m_game.PirateBoard(), false, x, y); });
    connect(m_paintBox1, &TPaintBox::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { PaintBox1MouseDown(button, x, y); });
    connect(m_paintBox1, &TPaintBox::CellKeyPressed, this,
            [this](TPaintBox::TCellKey key, int x, int y) { GridKeyPressed(m_paintBox1, key, x, y); });

    m_paintBox2 = MakeGrid(
        "PaintBox2", [this]() { return m_game.PlayerBoard().AllSunk() || m_game.PlayerForfeited(); },
        [this](std::uint8_t x, std::uint8_t y) {
            return PlayerCellImage(m_game.PlayerBoard(), x, y, m_options.ShowBand);
        },
        {QT_TR_NOOP("Конец Игры:"), QT_TR_NOOP("Компьютер"), QT_TR_NOOP("выиграл!!!")});
    m_paintBox2->setAccessibleName(tr("Ваше поле"));
    m_paintBox2->SetKeyHint(
        tr("В редакторе: стрелки выбирают клетку, Пробел или Enter ставит корабль, R поворачивает его"));
    m_paintBox2->SetCellText([this](int x, int y) { return CellText(m_game.PlayerBoard(), true, x, y); });
    connect(m_paintBox2, &TPaintBox::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { PaintBox2MouseDown(button, x, y); });
    connect(m_paintBox2, &TPaintBox::CellKeyPressed, this,
            [this](TPaintBox::TCellKey key, int x, int y) { GridKeyPressed(m_paintBox2, key, x, y); });
    setTabOrder(m_paintBox1, m_paintBox2);
    m_look->Attach(*m_paintBox1, *m_paintBox2);
    // The board holds the focus until a key moves it: the first Tab then lands
    // on the Pirate's grid, where the player fires, the second on his own.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
}

// The grids go before the images they draw.
TBoardView::~TBoardView()
{
    delete m_paintBox1;
    delete m_paintBox2;
    m_paintBox1 = m_paintBox2 = nullptr;
}

// One grid drawing its cells by `image`; over it stand the three lines of
// `endText`, in the language of the moment, whenever `lost` says that side lost.
TPaintBox* TBoardView::MakeGrid(const char* name, std::function<bool()> lost, TPaintBox::TImageSource image,
                                const TEndText& endText)
{
    auto* grid = new TPaintBox(m_look->Images(), this);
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

void TBoardView::SetOpponentName(std::function<QString()> name)
{
    m_opponentName = name;
    update();
    m_paintBox2->SetEndTextSource([this, name = std::move(name)]() {
        if (!m_game.PlayerBoard().AllSunk() && !m_game.PlayerForfeited())
            return QStringList{};
        const QString winner = name ? name() : QString();
        return QStringList{tr("Конец Игры:"), winner.isEmpty() ? tr("Компьютер") : winner, tr("выиграл!!!")};
    });
}

const TCellPainter& TBoardView::Images() const
{
    return m_look->Images();
}

void TBoardView::ApplyOptions(const TBoardOptions& options)
{
    m_options = options;
    m_look->Apply(LookOptions(), devicePixelRatioF());
    for (TPaintBox* grid : {m_paintBox1, m_paintBox2}) {
        grid->SetKeyboard(options.Keyboard);
        grid->SetAccessibleTable(options.Accessible);
    }
}

// Images for the screen's pixel density of the moment, in the chosen look
// at the board's scale; true when they changed.
bool TBoardView::UpdatePixelRatio()
{
    return m_look->Apply(LookOptions(), devicePixelRatioF());
}

void TBoardView::ShotFell(bool pirateBoard, QPoint cell, bool hit, bool sunk)
{
    m_look->ShotFell(pirateBoard ? *m_paintBox1 : *m_paintBox2, cell, hit, sunk);
}

int TBoardView::Scaled(int pixels) const
{
    return TBoardLayout::Scaled(pixels, m_cell);
}

int TBoardView::GridsWidth() const
{
    return (m_game.PirateBoard().SizeX + m_game.PlayerBoard().SizeX) * m_cell;
}

void TBoardView::SetCellSize(int cell)
{
    m_cell = std::clamp(cell, TBoardLayout::kMinCell, TBoardLayout::kMaxCell);
    m_look->Apply(LookOptions(), devicePixelRatioF());
}

// The options with the cell size of the moment.
TBoardOptions TBoardView::LookOptions() const
{
    TBoardOptions options = m_options;
    options.CellSize = m_cell;
    return options;
}

QSize TBoardView::PirateBoardSize() const
{
    return {m_game.PirateBoard().SizeX, m_game.PirateBoard().SizeY};
}

QSize TBoardView::PlayerBoardSize() const
{
    return {m_game.PlayerBoard().SizeX, m_game.PlayerBoard().SizeY};
}

QSize TBoardView::NaturalSize(int cell) const
{
    return TBoardLayout(cell, PirateBoardSize(), PlayerBoardSize()).Size();
}

void TBoardView::LayOut()
{
    const TBoardLayout layout(m_cell, PirateBoardSize(), PlayerBoardSize());
    m_paintBox1->SetCells(m_game.PirateBoard().SizeX, m_game.PirateBoard().SizeY);
    m_paintBox1->move(layout.Place(0, size()).Grid.topLeft());
    m_paintBox2->SetCells(m_game.PlayerBoard().SizeX, m_game.PlayerBoard().SizeY);
    m_paintBox2->move(layout.Place(1, size()).Grid.topLeft());
    update();
}

void TBoardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void TBoardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TBoardLayout layout(m_cell, PirateBoardSize(), PlayerBoardSize());
    const QString opponent = m_opponentName ? m_opponentName() : QString();
    PaintGridLabels(painter, layout.Place(0, size()), opponent.isEmpty() ? tr("Поле Пирата") : opponent,
                    m_game.PirateBoard().SizeX, m_game.PirateBoard().SizeY, m_cell, palette());
    PaintGridLabels(painter, layout.Place(1, size()), tr("Ваше поле"), m_game.PlayerBoard().SizeX,
                    m_game.PlayerBoard().SizeY, m_cell, palette());
}

void TBoardView::PaintBox1MouseDown(Qt::MouseButton button, int x, int y)
{
    const QPoint cell = m_paintBox1->CellAt(QPoint(x, y));
    emit PirateCellPressed(button, cell.x(), cell.y());
}

void TBoardView::PaintBox2MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::RightButton) {
        emit PlayerMenuRequested(m_paintBox2->mapToGlobal(QPoint(x, y)));
        return;
    }
    const QPoint cell = m_paintBox2->CellAt(QPoint(x, y));
    emit PlayerCellPressed(button, cell.x(), cell.y());
}

// A key on a grid's cursor does what the mouse does on that cell: on the
// left grid Fire is the left button and Mark the right one; on the right
// grid Fire is the left button and Turn turns the editor's ship.
void TBoardView::GridKeyPressed(TPaintBox* grid, TPaintBox::TCellKey key, int column, int row)
{
    if (grid == m_paintBox1) {
        if (key != TPaintBox::TCellKey::Turn)
            emit PirateCellPressed(key == TPaintBox::TCellKey::Fire ? Qt::LeftButton : Qt::RightButton, column, row);
        return;
    }
    if (key == TPaintBox::TCellKey::Turn)
        emit TurnShipRequested();
    else if (key == TPaintBox::TCellKey::Fire)
        emit PlayerCellPressed(Qt::LeftButton, column, row);
}

// A cell as a screen reader says it: its column letter and row number as on
// a paper board, then what is known of it.
QString TBoardView::CellText(const TPirat& board, bool playerBoard, int column, int row) const
{
    const QString name = TCellNames::Column(column);
    if (row < 1 || row > board.SizeY || column < 1 || column > board.SizeX)
        return name; // a column's own name
    if (!playerBoard && m_pirateChance) {
        if (const int chance = m_pirateChance(column, row); chance >= 0)
            return tr("%1%2: %3 %").arg(name).arg(row).arg(chance);
    }
    const auto x = static_cast<std::uint8_t>(column);
    const auto y = static_cast<std::uint8_t>(row);
    QString state;
    switch (PirateCellImage(board, x, y, true)) {
    case TCellImages::HitAfloat:
        state = tr("ранен");
        break;
    case TCellImages::HitSunk:
        state = tr("убит");
        break;
    case TCellImages::MissRing:
        state = tr("мимо");
        break;
    case TCellImages::MarkBuoy:
        state = tr("помечена");
        break;
    case TCellImages::ShipIntact:
        state = tr("корабль");
        break;
    case TCellImages::Band:
        state = playerBoard && board.ShipMap.at(x, y) > 0 ? tr("корабль") : tr("пусто");
        break;
    default:
        if (playerBoard)
            state = board.ShipMap.at(x, y) > 0 ? tr("корабль") : tr("вода");
        else
            state = tr("не обстреляна");
        break;
    }
    return tr("%1%2, %3").arg(name).arg(row).arg(state);
}
