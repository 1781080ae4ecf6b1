// Temporary: replaced by the hall-of-fame work.
#include "UnitScore.h"

void ShowHallOfFame(QWidget*, SettingsStore&)
{
}

void NewWin(QWidget*, SettingsStore&, int, int)
{
}
