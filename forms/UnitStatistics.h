// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class SettingsStore;

// ShowStatistics: the modal statistics window.
void ShowStatistics(QWidget* parent, SettingsStore& store);

// TFormStatistics: "Статистика", the player's games against every level of
// the Pirate on every variant: played, won, mean and best shots of the games
// won; "Очистить" forgets them all after asking.
class TFormStatistics : public QDialog
{
    Q_OBJECT

public:
    explicit TFormStatistics(SettingsStore& store, QWidget* parent = nullptr);

    static QString LevelName(int level); // "Лёгкий", "Обычный", "Трудный"

private:
    void FillTable();
    void ButtonClearClick();

    SettingsStore& m_store;
    QTableWidget* TableStatistics = nullptr;
    QPushButton* ButtonClear = nullptr;  // "Очистить"
    QPushButton* ButtonClose = nullptr;  // "Закрыть"
};
