// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "platform/BoardOptions.h"

class QCheckBox;
class QComboBox;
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

private:
    void Fill(const TBoardOptions& options);
    void OkClick();

    SettingsStore& m_store;
    QCheckBox* m_keyboard = nullptr;
    QCheckBox* m_accessible = nullptr;
    QComboBox* m_look = nullptr; // the cells: classic, shapes or the drawn sea
    QCheckBox* m_animations = nullptr;
    QCheckBox* m_band = nullptr;
    QCheckBox* m_paced = nullptr;
    QComboBox* m_scale = nullptr;
};
