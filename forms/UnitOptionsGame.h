#pragma once

class QAction;
class QWidget;
class SettingsStore;
struct TGameConfig;

// ShowGameOptions: the modal options window. OK applies the variant, sound and
// the two-copies setting, then triggers newGame (which does nothing while disabled).
void ShowGameOptions(QWidget* parent, TGameConfig& config, SettingsStore& store, QAction* newGame);
