#pragma once

class QWidget;
struct TShellPaths;

// ShowShortcutsDialog: the modal window "Ярлыки".
void ShowShortcutsDialog(QWidget* parent, const TShellPaths& paths);
