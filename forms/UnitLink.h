#pragma once

class QWidget;
struct TShellPaths;

// ShowShortcutsDialog: the modal window "Ярлыки".
void ShowShortcutsDialog(QWidget* parent, const TShellPaths& paths);

class SettingsStore;

// The first-run step: on the first start for this user shows the about box,
// then puts a launcher on the desktop and writes the marker "Instal".
void FirstRunStep(QWidget* parent, SettingsStore& store, const TShellPaths& paths);
