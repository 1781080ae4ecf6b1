#pragma once

#include <QWidget>

class TFormMain;

// TFormEditor: the map editor "Редактор", created hidden at start-up and only
// shown and hidden afterwards.
class TFormEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TFormEditor(TFormMain& main);

    // EditorExecute: opens the editor (asking first during a game).
    void EditorExecute();
    // PaintBox2MouseDown while the editor is shown: places the selected ship
    // at the cell (column, row) of the right grid; left button only.
    void PlaceAtCell(int column, int row, Qt::MouseButton button);

private:
    TFormMain& m_main;
};
