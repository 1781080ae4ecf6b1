// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "UnitPaintBox.h"
#include "platform/BoardOptions.h"

class TBoardLook;
class TPaceClock;
class TCellPainter;
class TGame;
class TPirat;

// TBoardView: the main window's client area ("Board"): the two grids side by
// side, the Pirate's board on the left (PaintBox1) and the player's on the
// right (PaintBox2), with the look they are drawn in (TBoardLook), their
// keyboard cursors, the frame on the latest shots and what screen readers hear of a
// cell. It shows the game and decides nothing: a click or a key on a cell
// comes out as one of its signals, in cells, for the window to act on.
class TBoardView : public QWidget
{
    Q_OBJECT

public:
    // The sea's animation runs on `animationClock` and is left out while
    // `reducedMotion` says the desktop asks for less motion.
    TBoardView(TGame& game, TPaceClock& animationClock, std::function<bool()> reducedMotion, QWidget* parent = nullptr);
    ~TBoardView() override;

    TPaintBox* PaintBox1() const { return m_paintBox1; } // the left grid
    TPaintBox* PaintBox2() const { return m_paintBox2; } // the right grid
    const TCellPainter& Images() const;
    TBoardLook& Look() const { return *m_look; }

    // The scale, the image set, the keyboard and the screen reader's table;
    // the images are drawn again only when one of their own settings changed.
    void ApplyOptions(const TBoardOptions& options);
    // Images for the screen's pixel density of the moment; true when they changed.
    bool UpdatePixelRatio();

    // The cell size both grids are drawn at: whole pixels, from the smallest
    // cell up; images for a new size are drawn at once.
    void SetCellSize(int cell);
    int CellSize() const { return m_cell; }
    // What the grids and their labels need at `cell`.
    QSize NaturalSize(int cell) const;
    QSize PirateBoardSize() const; // columns x rows
    QSize PlayerBoardSize() const;

    // Sizes both grids to their boards and places them, centred in the view.
    void LayOut();
    int GridsWidth() const; // both grids' cells, without the margins

    // A size of the 14-pixel board at the board's scale.
    int Scaled(int pixels) const;

    void RedrawPirateBoard() { m_paintBox1->RedrawAll(); }
    void RedrawPlayerBoard() { m_paintBox2->RedrawAll(); }
    void DrawPirateCell(std::uint8_t x, std::uint8_t y) { m_paintBox1->RedrawCell(x, y); }
    void DrawPlayerCell(std::uint8_t x, std::uint8_t y) { m_paintBox2->RedrawCell(x, y); }
    // The cell of the Pirate's latest shot framed on the right grid; (0, 0) for none.
    void SetPirateShotHighlight(QPoint cell) { m_paintBox2->SetHighlight(cell); }
    // A shot fell on a cell of the left (Pirate's) or the right grid; in the
    // drawn look it is framed as that side's latest, and a hit is animated.
    void ShotFell(bool pirateBoard, QPoint cell, bool hit, bool sunk);

    // Who is named as the winner over the right grid when the player's fleet
    // is sunk, and over the left grid as its owner: "Компьютер" and "Поле
    // Пирата" when `name` is empty or gives nothing.
    void SetOpponentName(std::function<QString()> name);

    // A cell as a screen reader says it.
    QString CellText(const TPirat& board, bool playerBoard, int column, int row) const;

    // Painted over the Pirate's grid (the coach's shading); none by default.
    void SetPirateOverlay(TPaintBox::TOverlay overlay) { m_paintBox1->SetHintLayer(std::move(overlay)); }
    // The chance in whole percents the coach gives a cell of the Pirate's
    // grid, below 0 for none: a screen reader then hears "Б7: 34 %".
    using TCellChance = std::function<int(int column, int row)>;
    void SetPirateCellChance(TCellChance chance) { m_pirateChance = std::move(chance); }

protected:
    void paintEvent(QPaintEvent* event) override;   // the captions, letters and numbers round the grids
    void resizeEvent(QResizeEvent* event) override; // the grids stay centred

signals:
    // A mouse button on a cell of the left grid, or Space/Enter (left) and M
    // (right) on its cursor; column and row are 1-based, possibly off the board.
    void PirateCellPressed(Qt::MouseButton button, int column, int row);
    // A button other than the right one on a cell of the right grid, or
    // Space/Enter on its cursor (left).
    void PlayerCellPressed(Qt::MouseButton button, int column, int row);
    void PlayerMenuRequested(QPoint globalPos); // the right button on the right grid
    void TurnShipRequested();                   // R on the right grid's cursor

private:
    using TEndText = std::array<const char*, 3>; // untranslated lines over a sunk fleet
    TPaintBox* MakeGrid(const char* name, std::function<bool()> lost, TPaintBox::TImageSource image,
                        const TEndText& endText);
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
    void PaintBox2MouseDown(Qt::MouseButton button, int x, int y);
    void GridKeyPressed(TPaintBox* grid, TPaintBox::TCellKey key, int column, int row);
    TBoardOptions LookOptions() const;

    TGame& m_game;
    TBoardOptions m_options;
    int m_cell = TBoardOptions::kMinCellSize;
    std::function<QString()> m_opponentName;
    std::unique_ptr<TBoardLook> m_look; // the cells' pictures, hulls, frames and animation
    TPaintBox* m_paintBox1 = nullptr;
    TPaintBox* m_paintBox2 = nullptr;
    TCellChance m_pirateChance;
};
