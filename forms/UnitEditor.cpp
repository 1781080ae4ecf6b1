// Temporary: replaced by the map-editor work.
#include "UnitEditor.h"

#include "UnitMain.h"

TFormEditor::TFormEditor(TFormMain& main)
    : QWidget(nullptr)
    , m_main(main)
{
}

void TFormEditor::EditorExecute() {}
void TFormEditor::PlaceAtCell(int, int, Qt::MouseButton) {}
