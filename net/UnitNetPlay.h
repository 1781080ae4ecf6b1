// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "net/UnitNetServer.h"
#include "net/UnitNetSession.h"
#include "platform/NetGame.h"

class TGame;
class TNetOpponent;
struct TGameReport;

// What a network game is made with; the defaults are the program's.
struct TNetPlayOptions
{
    TNetSessionOptions Session = {};                                     // its times and the clock of its limits
    TDataModuleNetOptions Beacon = {};                                   // where a hosted game is announced, and how
    quint16 DiscoveryPort = TDataModuleNet::kDiscoveryPort;              // where games are announced and looked for
    QHostAddress DiscoveryAddress = QHostAddress(QHostAddress::AnyIPv4); // where games are looked for
};

// TNetPlay: a network game of the main window. It owns the session, hands
// the game an opponent on the other machine and announces a hosted game
// until somebody joins. It tells the window what to show; it shows nothing
// itself but the question on the host's rules. Its signals reach the
// window's handlers, given when it is made.
class TNetPlay : public QObject, public INetPlay
{
    Q_OBJECT

public:
    using TRulesQuestion = std::function<bool(const QString& text)>;

    TNetPlay(TGame& game, QObject* parent = nullptr, const TNetPlayHandlers& handlers = {},
             TNetPlayOptions options = {});
    ~TNetPlay() override;

    quint16 DiscoveryPort() const { return m_discoveryPort; }
    QHostAddress DiscoveryAddress() const { return m_discoveryAddress; }
    // This machine's IPv4 addresses, for a player to type in past a firewall.
    static QStringList OwnAddresses();

    // Hosts the game of the configured variant on every address of both
    // families; false when nothing could be opened.
    bool Host(const QString& name, quint16 port, const QHostAddress& address = QHostAddress::Any);
    void Join(const QString& name, const QString& host, quint16 port);
    void Leave() override; // ends a game being set up or played, telling the other side
    void Abandon() override;
    INetPage* CreatePage(QWidget* panel, QLineEdit* host, QObject* parent, std::function<void()> started) override;

    bool Playing() const override { return m_opponent != nullptr; }
    TNetChoice Choice() const override { return m_choice; }
    void SetChoice(const TNetChoice& choice) override { m_choice = choice; }

    bool Active() const;  // a network game is being set up or played
    bool Hosting() const; // listening, no opponent yet
    bool Announcing() const;
    quint16 Port() const { return m_session->ServerPort(); }
    QString PeerName() const override { return m_peerName; }
    bool MyTurn() const;
    const TNetSession& Session() const { return *m_session; } // read-only: its game and its signals

    // The text the window shows for an end: why, by whose doing, and who won.
    static QString ReasonText(TNetReason reason, TNetSide cause, TNetSide winner);

signals:
    void BoardsReady(const TGameReport& report); // a new game laid out on both boards
    void Report(const TGameReport& report);      // a step of the game outside the listener
    void StatusChanged(const QString& text);     // whose turn, the opponent, the connection
    void Finished(const QString& message);       // the game ended otherwise than by a sunk fleet

private:
    static constexpr int kCountdownSeconds = 30; // the last seconds of a limit shown in the status bar

    bool StartGame(const TNetRules& rules);
    void OnPeer(const QString& name);
    void OnRules(const TNetRules& rules);
    void OnStarted(TNetSide first);
    void OnTurn(TNetSide side);
    void OnTimeLeft(TNetSide side, int seconds);
    void OnOver(TNetSide winner, TNetReason reason, TNetSide cause);
    void StopBeacon();
    void Restore();

    TGame& m_game;
    TNetSession* m_session = nullptr;
    TDataModuleNet* m_beacon = nullptr;
    TNetOpponent* m_opponent = nullptr; // owned by the game while it plays; set exactly while Playing()
    TRulesQuestion m_question;          // asks the joining player whether to play the host's rules
    std::function<void(QWidget*, const QString&)> m_notice; // the page's notices
    QString m_name;
    QString m_peerName;
    QString m_status; // the turn's text, before any time left is added to it
    const quint16 m_discoveryPort;
    const QHostAddress m_discoveryAddress;
    bool m_active = false;
    TNetChoice m_choice;
};
