// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "platform/HallOfFame.h"

#include <array>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QWidget;
class SettingsStore;

// ShowHallOfFame: the modal window "Доска почета".
void ShowHallOfFame(QWidget* parent, SettingsStore& store);

// NewWin: after a victory of the player, asks for the champion's name when
// shots beat the record of the variant gameKind (slots 0 to 3 only).
void NewWin(QWidget* parent, SettingsStore& store, int gameKind, int shots);

// Tells the user that an operation on the hall of fame stopped, naming the value.
void ReportHallOfFameError(QWidget* parent, const THallOfFameError& error);

// TFormScore: the borderless window that shows the four records and can clear them.
class TFormScore : public QDialog
{
    Q_OBJECT

public:
    explicit TFormScore(SettingsStore& store, QWidget* parent = nullptr);

    // What stopped the filling of the window, if anything; ShowHallOfFame reports it.
    const THallOfFameResult& LoadError() const { return m_loadError; }

protected:
    void keyPressEvent(QKeyEvent* event) override;     // FormKeyDown: Esc closes
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown: drags the window

private:
    void BuildControls();
    THallOfFameResult LoadHallOfFame();             // fills the labels from the store
    void SpeedButton1Click();                       // "OK"
    void SpeedButton2Click();                       // "Очистить доску"
    void ShowName(int slot, const QString& stored); // a stored name, the default one shown translated

    SettingsStore& m_store;
    THallOfFameResult m_loadError;

    QGroupBox* GroupBox1 = nullptr;                             // " Победители по категориям "
    std::array<QLabel*, THallOfFame::SlotCount> LabelShot{};    // LabelShot0..3: counts
    std::array<QLabel*, THallOfFame::SlotCount> LabelName{};    // LabelName0..3: names
    std::array<QLabel*, THallOfFame::SlotCount> m_slotLabels{}; // Label1..4: slot names
    QPushButton* SpeedButton1 = nullptr;                        // "OK"
    QPushButton* SpeedButton2 = nullptr;                        // "Очистить доску"
};
