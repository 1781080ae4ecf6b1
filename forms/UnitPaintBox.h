// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "UnitCellPainter.h"

class QPainter;
class TScreenReader;

// TPaintBox: one grid control of the main window. It is exactly columns x rows
// cells of the cell images and paints every cell from the picture index its
// source gives, then, when there is one, the end-of-game text over the cells.
// With the keyboard on it holds a cursor cell: shown as a focus frame once
// keys are used on the grid, moved by the arrows, Home/End, PgUp/PgDn.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    using TImageSource = std::function<int(std::uint8_t column, std::uint8_t row)>;
    // Where a cell of picture `image` stands in its ship's hull; without one every cell stands alone.
    using TPictureSource = std::function<TCellPicture(std::uint8_t column, std::uint8_t row, int image)>;
    using TTextSource = std::function<QStringList()>;              // empty: no text
    using TCellText = std::function<QString(int column, int row)>; // what a screen reader says of a cell

    // What a key on the cursor asks for.
    enum class TCellKey { Fire, Mark, Turn };

    TPaintBox(const TCellPainter& images, QWidget* parent = nullptr);

    void SetImages(const TCellPainter& images); // another scale or look: resizes and redraws
    const TCellPainter& Images() const { return *m_images; }
    void SetImageSource(TImageSource source) { m_imageSource = std::move(source); }
    void SetPictureSource(TPictureSource source);
    TCellPicture Picture(int column, int row) const; // what the cell shows now
    void SetEndTextSource(TTextSource source) { m_textSource = std::move(source); }
    QStringList EndText() const { return m_textSource ? m_textSource() : QStringList(); }
    // The end-of-game text on a dark panel of its own, readable over any cell.
    void SetEndTextPanel(bool on);
    QRect EndTextPanel() const { return m_endTextPanel; } // where it was last painted; empty for none
    void SetCellText(TCellText text) { m_cellText = std::move(text); }
    QString CellText(int column, int row) const { return m_cellText ? m_cellText(column, row) : QString(); }

    // Sizes the control to exactly columns x rows cells.
    void SetCells(int columns, int rows);
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int CellSize() const;

    void RedrawAll();                     // every cell, and the text
    void RedrawCell(int column, int row); // one cell (1-based), and the text over it
    QRect CellRect(int column, int row) const;

    // The cell (1-based column, row) under a pixel of the control.
    QPoint CellAt(QPoint pixel) const;

    // --- the keyboard
    void SetKeyboard(bool on);
    bool Keyboard() const { return m_keyboard; }
    QPoint Cursor() const { return m_cursor; }
    void SetCursor(QPoint cell); // held to the grid
    bool CursorShown() const { return m_cursorShown; }
    void SetKeyHint(const QString& hint); // the tool tip naming the keys

    // Whether screen readers see the grid as a table of its cells.
    void SetAccessibleTable(bool on);
    bool AccessibleTable() const { return m_accessibleTable; }
    // Who is told the cell the cursor moves to while the grid has the focus.
    void SetScreenReader(TScreenReader* reader) { m_screenReader = reader; }

    // What is painted over the cells and under the frames (an animation); nothing when empty.
    using TOverlay = std::function<void(QPainter& painter)>;
    void SetOverlay(TOverlay overlay) { m_overlay = std::move(overlay); }
    // What is painted over that (the coach's shading), under the frames; nothing when empty.
    void SetHintLayer(TOverlay layer) { m_hintLayer = std::move(layer); }

    // A cell framed as the latest shot at this grid; (0, 0) for none.
    void SetHighlight(QPoint cell);
    QPoint Highlight() const { return m_highlight; }

signals:
    // A mouse button went down over the control, at pixel (x, y).
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // A key asked for `key` on the cursor's cell.
    void CellKeyPressed(TPaintBox::TCellKey key, int column, int row);
    void CursorMoved(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintEndText(QPainter& painter, const QStringList& lines);
    bool MoveCursor(int key);

    const TCellPainter* m_images;
    TImageSource m_imageSource;
    TPictureSource m_pictureSource;
    TOverlay m_overlay;
    TOverlay m_hintLayer;
    TTextSource m_textSource;
    TCellText m_cellText;
    int m_columns = 0;
    int m_rows = 0;
    bool m_keyboard = false;
    QPoint m_cursor{1, 1};
    bool m_cursorShown = false; // from the first key on the grid until a click or the focus leaves
    QPoint m_highlight;
    bool m_accessibleTable = false;
    TScreenReader* m_screenReader = nullptr;
    bool m_endTextOnPanel = false;
    QRect m_endTextPanel;
};
