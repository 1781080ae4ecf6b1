// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitTray.h"

#include <QCursor>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

#include "ReadyIcon.h"
#include "messages/UnitMessages.h"
#include "platform/CaptionAnimation.h"
#include "platform/SettingsStore.h"

namespace {

QRect ScreenOf(const QWidget& window)
{
    return window.screen() ? window.screen()->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

TTray::TTray(QWidget& window, QMenu* menu, std::function<bool()> exists, SettingsStore& store)
    : QObject(&window)
    , m_window(window)
    , m_store(store)
    , m_exists(std::move(exists))
{
    m_icon = new QSystemTrayIcon(ReadyIcon(QStringLiteral("tray")), this);
    m_icon->setObjectName(QStringLiteral("TrayIcon"));
    m_icon->setToolTip(Messages::Title());
    m_icon->setContextMenu(menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    if (Exists())
        m_icon->show();
}

bool TTray::Exists() const
{
    return m_exists ? m_exists() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TTray::Retranslate()
{
    m_icon->setToolTip(Messages::Title());
}

void TTray::RemoveIcon()
{
    m_icon->hide();
}

void TTray::HideWindow()
{
    if (!Exists()) {
        m_window.showMinimized(); // with no tray a hidden window could never come back
        return;
    }
    const QRect from = m_window.frameGeometry();
    m_window.hide();
    const QRect screen = ScreenOf(m_window);
    CaptionAnimation::Play(from, QRect(QPoint(screen.right() + 1 - 32, screen.bottom() + 1), QSize(0, 0)));
    NoticeOnce();
}

void TTray::NoticeOnce()
{
    const QString key = QString::fromLatin1(kNoticeKey);
    if (m_noticeGiven || m_store.KeyExists(key))
        return;
    m_noticeGiven = true;
    const QString text = tr("Штормаль продолжает работать в области уведомлений. Щелкните по значку, чтобы вернуться.");
    m_icon->showMessage(Messages::Title(), text, QSystemTrayIcon::Information);
    m_store.CreateKey(key); // a store that cannot keep it tells again at the next start
    emit NoticeShown(text);
}

void TTray::ShowWindow()
{
    const QRect screen = ScreenOf(m_window);
    const QRect from(QPoint(QCursor::pos().x(), screen.bottom() + 1), QSize(0, 0));
    CaptionAnimation::Play(from, m_window.frameGeometry(), [this]() {
        m_window.showNormal();
        m_window.raise();
        m_window.activateWindow();
    });
}

void TTray::Activated(int reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    if (m_window.isVisible() && !m_window.isMinimized())
        m_window.close();
    else
        ShowWindow();
}
