// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;
class QWidget;

// TTray: the main window's tray icon (TrayIcon) and its going to and coming
// back from the tray. A click on the icon hides a shown window (by closing
// it, which the window turns into hiding) and brings back a hidden one; the
// icon's menu is the window's PopupMenu2. Without a tray on the desktop the
// window is minimised instead, so it is never lost.
class TTray : public QObject
{
    Q_OBJECT

public:
    TTray(QWidget& window, QMenu* menu);

    // The desktop has a tray: the icon stands for the program there.
    bool Exists() const;
    // Whether closing the window hides it to the tray; by default while the desktop has one.
    bool HidesWindow() const;
    void SetHidesWindow(bool hides) { m_hidesOverride = hides ? 1 : 0; }

    void Retranslate(); // the icon's tool tip: the program's title
    void HideWindow();  // to the tray, drawn as a caption flying to it; or minimised
    void ShowWindow();  // back from the tray, drawn as a caption flying from it
    void RemoveIcon();  // the program is ending

private:
    void Activated(int reason);

    QWidget& m_window;
    QSystemTrayIcon* m_icon = nullptr;
    int m_hidesOverride = -1; // -1: follow the desktop's tray
};
