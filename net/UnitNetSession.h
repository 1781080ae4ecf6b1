// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

#include "UnitNetGame.h"

class QTcpServer;
class QTcpSocket;
class QTimer;
class TRandom;

// The times a session keeps; tests shorten them. The limits of a game's
// set-up and turns are the host's rules (TNetRules).
struct TNetTimings
{
    int HeartbeatMs = 1000;        // a heartbeat this often while connected
    int SilenceMs = 5000;          // nothing heard for this long: the connection is dead
    int ReplyMs = 20000;           // an automatic reply (answer, coin, reveal) overdue: the other side loses
    int ReconnectWindowMs = 60000; // the longest a game may stay broken, all its drops together
    int ReconnectRetryMs = 1000;   // joining side: pause between attempts to reconnect
    int TickMs = 250;              // how often the game's limits are checked
};

// What a session is made with; the defaults are the program's.
struct TNetSessionOptions
{
    TNetTimings Timings = {};
    TNetEntropy Entropy = SystemNetEntropy(); // where its secrets come from
    TNetClock Clock = SystemNetClock();       // what its games' limits are counted by
};

// TNetSession: one network game over TCP, driving the game's state machine
// (TNetGame). The host listens on every address of both families and takes
// one opponent, turning every further connection away with a goodbye (so is
// one whose first message is no Hello, or after a drop no resume proving the
// same peer); the joining side connects, and after a drop it reconnects on
// its own while the game's reconnect limit lasts, the game resuming where it
// stood. Nothing is opened until HostGame or JoinGame.
//
// Windows use it by its slots and signals only: coordinates are 1-based.
class TNetSession : public QObject
{
    Q_OBJECT

public:
    explicit TNetSession(TRandom& random, QObject* parent = nullptr, TNetSessionOptions options = {});
    ~TNetSession() override; // a game still running is left, and the other side told

    // Listens on address:port (port 0: any free one) and offers rules with
    // this side's fleet; false, with nothing left open, when that fails.
    bool HostGame(const QString& name, const TNetRules& rules, const TPirat& fleet, quint16 port,
                  const QHostAddress& address = QHostAddress::Any);
    quint16 ServerPort() const; // 0 unless listening
    // `host`: a name or an IPv4 or IPv6 literal (without brackets).
    void JoinGame(const QString& name, const QString& host, quint16 port);

    bool AcceptRules(const TPirat& fleet); // joining side, after RulesReceived
    void DeclineRules();
    bool Shoot(int x, int y); // false when the game does not take the shot now
    void Leave();             // ends the game and tells the other side

    bool Active() const; // a game is set up and not over
    const TNetGame* Game() const { return m_game.get(); }

signals:
    void PeerConnected(const QString& name);
    void RulesReceived(const TNetRules& rules);
    void GameStarted(TNetSide first);
    void TurnChanged(TNetSide side);
    void OpponentShot(int x, int y, TNetAnswerKind answer);
    void ShotAnswered(int x, int y, TNetAnswerKind answer);
    void ConnectionDropped();
    void Reconnecting(int attempt);
    void Resumed();
    void ConnectionRefused();                  // host: a further player was turned away
    void TimeLeft(TNetSide side, int seconds); // the running limit, each time its whole seconds change
    void GameOver(TNetSide winner, TNetReason reason, TNetSide cause);

private:
    // A connection that is not yet the opponent: what it sent so far and,
    // for a resume, the challenge it must answer.
    struct TProbe
    {
        TNetDecoder Decoder;
        QByteArray Taken;
        bool Challenged = false;
        TNetSecret Challenge{};
        std::uint32_t LastReceived = 0;
    };

    void Begin(TNetRole role, const QString& name);
    bool Vacant() const; // host: a connection may become the opponent now
    void OnNewConnection();
    void Adopt(QTcpSocket* socket);
    void Refuse(QTcpSocket* socket, TNetFarewell farewell);
    void OnReadyRead();
    void OnProbeReadyRead(QTcpSocket* probe);
    void ProbeMessage(QTcpSocket* probe, const TNetMessage& m);
    void DropProbe(QTcpSocket* probe);
    void TakeOver(QTcpSocket* probe); // a resume proved: the old line is dead
    void OnDisconnected();
    void OnConnected();
    void OnSilence();
    void OnTick();
    void OnWindowOver();
    void TryReconnect();
    void Pump();
    void Dispatch(const TNetEvent& e);
    void Finish();
    void Heartbeat();
    bool Connected() const;

    TRandom& m_random;
    const TNetSessionOptions m_options;
    std::unique_ptr<TNetGame> m_game;
    QTcpServer* m_server = nullptr;
    QPointer<QTcpSocket> m_socket;
    std::map<QTcpSocket*, TProbe> m_probes;
    QTimer* m_heartbeat = nullptr;
    QTimer* m_silence = nullptr;
    QTimer* m_tick = nullptr;
    QTimer* m_window = nullptr; // joining side: until the host's first hello
    QTimer* m_retry = nullptr;
    QString m_host;
    quint16 m_port = 0;
    int m_attempts = 0;
    int m_shownSeconds = -1;
    bool m_connectedOnce = false;
};
