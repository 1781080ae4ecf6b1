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
    void OnClearClicked();
    void OnForgetLayoutsClicked();

    SettingsStore& m_store;
    QTableWidget* m_table = nullptr;
    QPushButton* m_clearButton = nullptr;         // "Очистить"
    QLabel* m_layoutsLabel = nullptr;             // the layouts the hard Pirate remembers, per board size
    QPushButton* m_forgetLayoutsButton = nullptr; // "Забыть расстановки"
    QPushButton* m_closeButton = nullptr;         // "Закрыть"
};
