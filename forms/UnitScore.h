#pragma once

class QWidget;
class SettingsStore;

// ShowHallOfFame: the modal window "Доска почета".
void ShowHallOfFame(QWidget* parent, SettingsStore& store);

// NewWin: after a victory of the player, asks for the champion's name when
// shots beat the record of the variant gameKind (slots 0 to 3 only).
void NewWin(QWidget* parent, SettingsStore& store, int gameKind, int shots);
