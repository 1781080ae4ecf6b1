// Temporary: replaced by the shell-integration work.
#include "UnitLink.h"

void ShowShortcutsDialog(QWidget*, const TShellPaths&)
{
}

void FirstRunStep(QWidget*, SettingsStore&, const TShellPaths&)
{
}
