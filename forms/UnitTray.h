// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QMenu;
class QSystemTrayIcon;
class QWidget;
class SettingsStore;

// TTray: the main window's tray icon (TrayIcon) and its going to and coming
// back from the tray. A click on the icon hides a shown window (by closing
// it, which the window turns into hiding) and brings back a hidden one; the
// icon's menu is the window's PopupMenu2. Without a tray on the desktop the
// window is minimised instead, so it is never lost. The first time ever the
// window goes to the tray, the icon says where the program went.
class TTray : public QObject
{
    Q_OBJECT

public:
    // `exists` tells whether the desktop has a tray at the moment; `store`
    // remembers that the notice of the first hiding was given.
    TTray(QWidget& window, QMenu* menu, std::function<bool()> exists, SettingsStore& store);

    // The desktop has a tray: the icon stands for the program there, and
    // closing the window hides it to the tray.
    bool Exists() const;

    void Retranslate(); // the icon's tool tip: the program's title
    void HideWindow();  // to the tray, drawn as a caption flying to it; or minimised
    void ShowWindow();  // back from the tray, drawn as a caption flying from it
    void RemoveIcon();  // the program is ending

    // The key whose presence tells that the notice was given.
    static constexpr const char* kNoticeKey = "TrayNotice";

signals:
    void NoticeShown(const QString& text); // the once-only notice of the first hiding

private:
    void Activated(int reason);
    void NoticeOnce();

    QWidget& m_window;
    SettingsStore& m_store;
    QSystemTrayIcon* m_icon = nullptr;
    std::function<bool()> m_exists;
    bool m_noticeGiven = false; // this run, also when the store cannot keep it
};
