// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

#include "platform/ShellFolders.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;
class SettingsStore;

// TFormLink: the window "Ярлыки", where the player puts launchers to the game
// on the desktop, in the autostart folder and in the applications menu (the
// quick-launch place), or takes them away.
class TFormLink : public QDialog
{
    Q_OBJECT

public:
    explicit TFormLink(const TShellPaths& paths, QWidget* parent = nullptr);

    // The caption of the third launcher's box, named after where this desktop
    // really puts it: the quick-launch bar on Windows, the applications menu elsewhere.
    static QString QuickLaunchCaption();

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBoxDesktop = nullptr;
    QCheckBox* CheckBoxQuickLaunch = nullptr;
    QCheckBox* CheckBoxStartup = nullptr;
    QLabel* Label1 = nullptr;            // QuickLaunchCaption()
    QLabel* Label2 = nullptr;            // "Автозагрузка"
    QLabel* Label3 = nullptr;            // "Рабочий стол"
    QLabel* ProgramIcon = nullptr;       // the application's icon
    QToolButton* SpeedButton1 = nullptr; // "Отмена"
    QToolButton* SpeedButton2 = nullptr; // "ОК"

protected:
    void showEvent(QShowEvent* event) override;        // FormShow
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown: drags the window
    void keyPressEvent(QKeyEvent* event) override;     // Enter presses nothing, Escape closes

private:
    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();

    TShellPaths m_paths;
};

// ShowShortcutsDialog: the modal window "Ярлыки".
void ShowShortcutsDialog(QWidget* parent, const TShellPaths& paths);

// The first-run step: on the first start for this user shows the about box,
// then asks whether to put a launcher on the desktop (when there is a
// desktop folder) and writes the marker "Instal", whatever the answer. Later
// starts do nothing. showAbout replaces the about box (tests); empty means
// ShowAboutBox.
void FirstRunStep(QWidget* parent, SettingsStore& store, const TShellPaths& paths,
                  const std::function<void(QWidget*)>& showAbout = {});
