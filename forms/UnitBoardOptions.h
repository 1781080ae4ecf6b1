// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>

#include "platform/BoardOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class SettingsStore;

// TFormBoardOptions: "Поле и управление", opened from the options' "Разное"
// page: the keyboard, screen readers, the cell images, the band, the
// board's scale and the Pirate's pace. OK keeps them in the settings store.
class TFormBoardOptions : public QDialog
{
    Q_OBJECT

public:
    TFormBoardOptions(SettingsStore& store, QWidget* parent = nullptr);

    TBoardOptions Chosen() const; // what the controls say now
    // The next game's board, columns x rows: a cell size too large for the
    // screen with it is marked, and chosen, a note says what the game takes.
    void SetBoard(QSize board);

private:
    void Fill(const TBoardOptions& options);
    void OnOkClicked();
    void ShowScaleNote();

    SettingsStore& m_store;
    QCheckBox* m_keyboard = nullptr;
    QCheckBox* m_accessible = nullptr;
    QComboBox* m_look = nullptr; // the cells: plain pictures, shapes or the drawn sea
    QCheckBox* m_animations = nullptr;
    QCheckBox* m_band = nullptr;
    QCheckBox* m_paced = nullptr;
    QComboBox* m_scale = nullptr;
    QLabel* m_scaleNote = nullptr;
    QSize m_board;
    int m_largest = TBoardOptions::kMaxCellSize;
};
