// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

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
    // `exists` tells whether the desktop has a tray at the moment.
    TTray(QWidget& window, QMenu* menu, std::function<bool()> exists);

    // The desktop has a tray: the icon stands for the program there, and
    // closing the window hides it to the tray.
    bool Exists() const;

    void Retranslate(); // the icon's tool tip: the program's title
    void HideWindow();  // to the tray, drawn as a caption flying to it; or minimised
    void ShowWindow();  // back from the tray, drawn as a caption flying from it
    void RemoveIcon();  // the program is ending

private:
    void Activated(int reason);

    QWidget& m_window;
    QSystemTrayIcon* m_icon = nullptr;
    std::function<bool()> m_exists;
};
