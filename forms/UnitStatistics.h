// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class SettingsStore;

// ShowStatistics: the modal statistics window.
void ShowStatistics(QWidget* parent, SettingsStore& store);

// TFormStatistics: "Статистика", the player's games against every level of
// the Pirate on every variant: played, won, mean and best shots of the games
// won, and the games played with the coach, apart; "Очистить" forgets them
// all after asking. Below, how many of the player's layouts the hard Pirate
// remembers on each board size, and "Забыть расстановки" to forget them.
class TFormStatistics : public QDialog
{
    Q_OBJECT

public:
    explicit TFormStatistics(SettingsStore& store, QWidget* parent = nullptr);

    static QString LevelName(int level); // "Лёгкий", "Обычный", "Трудный"

private:
    void FillTable();
    void FillLayouts();
    void ButtonClearClick();
    void ButtonForgetLayoutsClick();

    SettingsStore& m_store;
    QTableWidget* TableStatistics = nullptr;
    QPushButton* ButtonClear = nullptr;         // "Очистить"
    QLabel* LabelLayouts = nullptr;             // the layouts the hard Pirate remembers, per board size
    QPushButton* ButtonForgetLayouts = nullptr; // "Забыть расстановки"
    QPushButton* ButtonClose = nullptr;         // "Закрыть"
};
