// Temporary: replaced by the options work.
#include "UnitOptionsGame.h"

void ShowGameOptions(QWidget*, TGameConfig&, SettingsStore&, QAction*)
{
}
