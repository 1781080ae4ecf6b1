// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include "platform/Language.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class SettingsStore;
struct TGameConfig;
struct TNetChoice;
struct TPreferences;

// ShowGameOptions: the modal options window. OK applies the variant, sound and
// the two-copies setting, then triggers newGame (which does nothing while disabled).
class INetPlay;
class INetPage;
void ShowGameOptions(QWidget* parent, TGameConfig& config, TPreferences& preferences, SettingsStore& store,
                     QAction* newGame, INetPlay* netPlay = nullptr);

// TFormOptionsGame: "Параметры игры", the variant of the game, sound, the
// Pirate's level, whether a second copy of the program may run, and the
// interface language (applied and kept the moment it is chosen, and taken
// back when the window is cancelled).
class TFormOptionsGame : public QDialog
{
    Q_OBJECT

public:
    TFormOptionsGame(TGameConfig& config, TPreferences& preferences, SettingsStore& store, QAction* newGame,
                     QWidget* parent = nullptr);

    // The value a spin edit stands for: its text held to 10..28, 10 when not a number.
    static int SpinValue(const QSpinBox* spin);

    // Offers the network page, whose buttons host or join through netPlay.
    // The player's name on it is the one kept from the last time; its other
    // choices are the ones netPlay kept, and OK gives them back to it.
    void SetNetPlay(INetPlay* netPlay);

protected:
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown: drags the window
    void keyPressEvent(QKeyEvent* event) override;     // no key closes the window
    void changeEvent(QEvent* event) override;          // LanguageChange: RetranslateUi

public slots:
    // Cancel, or the window closed otherwise: the language chosen during this
    // visit goes back to the one the window opened with.
    void reject() override;

private:
    void BuildGamePage(QWidget* page);
    void BuildMiscPage(QWidget* page);
    void BuildNetPage(QWidget* page);
    void BuildButtons();
    void RetranslateUi();            // every text of the window in the current language
    void OnLanguageChanged();        // applies and keeps the language chosen
    void OnBoardOptionsClicked();    // the grids' options, over this window, which stays open
    void FormCreate();               // fills the controls from the settings
    void RadioGroup1Click();         // spin edits only for the custom variant
    void Button1Click();             // OK: apply and start a new game
    void SpeedButton1Click();        // Cancel
    void CheckBoxNetClick();         // the network panel follows its check box
    void CheckBoxLocalServerClick(); // a remote host only when not serving
    void SetNetColours(bool netOn);
    void ShowNetChoice(bool netOn, const TNetChoice& choice);
    int SelectedVariant() const;
    void UpdateLooking();

    TGameConfig& m_config;
    TPreferences& m_preferences;
    SettingsStore& m_store;
    QPointer<QAction> m_newGame;

    QTabWidget* PageControl1 = nullptr;          // pages "Игра", "Разное", "Сетевая Игра"
    QGroupBox* RadioGroup1 = nullptr;            // " Разновидность игры "
    QButtonGroup* m_variants = nullptr;          // the five items of RadioGroup1, id = GameKind
    QLabel* StaticText1 = nullptr;               // " X=", frames SpinEditX
    QLabel* StaticText2 = nullptr;               // " Y=", frames SpinEditY
    QSpinBox* SpinEditX = nullptr;               // columns of the custom variant
    QSpinBox* SpinEditY = nullptr;               // rows of the custom variant
    QCheckBox* CheckBoxSound = nullptr;          // "Звук"
    QCheckBox* CheckBoxStartTwo = nullptr;       // "Можно запускать две игры"
    QLabel* m_levelLabel = nullptr;              // "Пират играет:"
    QComboBox* m_levelCombo = nullptr;           // the Pirate's level, item index = TPirateLevel
    QLabel* m_languageLabel = nullptr;           // "Язык / Language"
    QComboBox* m_languageCombo = nullptr;        // "Русский", "English": item index = Language::TLanguage
    QCheckBox* CheckBoxNet = nullptr;            // "Играть сетевую игру"
    QFrame* PanelNet = nullptr;                  // the network settings
    QCheckBox* CheckBoxLocalServer = nullptr;    // "Я сам сервер"
    QLabel* Label1 = nullptr;                    // "Удаленный сервер"
    QLineEdit* EditHost = nullptr;               // host of the network game
    INetPlay* m_netPlay = nullptr;               // the network game, once offered
    INetPage* m_netPage = nullptr;               // the network controls, once offered
    QPushButton* m_boardOptionsButton = nullptr; // "Поле и управление…"
    Language::TLanguage m_languageAtOpen = Language::TLanguage::Russian;
    QString m_storedLanguageAtOpen;      // the store's "Language" when the window opened; empty: none
    QPushButton* SpeedButton2 = nullptr; // "OK"
    QPushButton* SpeedButton1 = nullptr; // "Отмена"
};
