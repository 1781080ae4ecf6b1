// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "platform/NetGame.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class TNetDiscovery;
class TNetPlay;

// TNetPage: the network controls of the options window's "Сетевая Игра"
// page: the player's name, the games heard on the local network (listened
// for only while the page looks for them), an address typed by hand and the
// buttons that host or join. The game itself is TNetPlay's.
class TNetPage : public QObject, public INetPage
{
    Q_OBJECT

public:
    using TNotice = std::function<void(QWidget* over, const QString& text)>;

    TNetPage(QWidget* panel, QLineEdit* host, TNetPlay* netPlay, QObject* parent = nullptr, TNotice notice = {});
    ~TNetPage() override;

    void SetLooking(bool looking) override; // listens for announced games while true
    bool Looking() const override;
    QString PlayerName() const override;
    void SetPlayerName(const QString& name) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override; // the panel's language changes

signals:
    void Started(); // a game is hosted or joined: the options window may close

private:
    void OnHostClicked();
    void OnJoinClicked();
    void ShowGames();
    QString NameToSend() const;
    void RetranslateUi(); // every text of the page, in the language of the moment

    QPointer<TNetPlay> m_netPlay;
    QLineEdit* m_host = nullptr;
    QLineEdit* m_name = nullptr;
    QListWidget* m_games = nullptr;
    QPushButton* m_hostButton = nullptr;
    QPushButton* m_joinButton = nullptr;
    TNetDiscovery* m_discovery = nullptr;
    TNotice m_notice;
};
