#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class TCellImages;

// TPaintBox: one grid control of the main window. It is exactly columns x rows
// cells of the cell images and paints every cell from the picture index its
// source gives, then, when there is one, the end-of-game text over the cells.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    using TImageSource = std::function<int(std::uint8_t column, std::uint8_t row)>;
    using TTextSource = std::function<QStringList()>; // empty: no text

    TPaintBox(const TCellImages& images, QWidget* parent = nullptr);

    void SetImageSource(TImageSource source) { m_imageSource = std::move(source); }
    void SetEndTextSource(TTextSource source) { m_textSource = std::move(source); }

    // Sizes the control to exactly columns x rows cells.
    void SetCells(int columns, int rows);
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    void RedrawAll();                       // every cell, and the text
    void RedrawCell(int column, int row);   // one cell (1-based), and the text over it
    QRect CellRect(int column, int row) const;

    // The cell (1-based column, row) under a pixel of the control.
    static QPoint CellAt(QPoint pixel);

signals:
    // A mouse button went down over the control, at pixel (x, y).
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PaintEndText(QPainter& painter, const QStringList& lines);

    const TCellImages& m_images;
    TImageSource m_imageSource;
    TTextSource m_textSource;
    int m_columns = 0;
    int m_rows = 0;
};
