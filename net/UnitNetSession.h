// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "UnitNetGame.h"

class QTcpServer;
class QTcpSocket;
class QTimer;
class TRandom;

// The times a session keeps; tests shorten them.
struct TNetTimings
{
    int HeartbeatMs = 1000;       // a heartbeat this often while connected
    int SilenceMs = 5000;         // nothing heard for this long: the connection is dead
    int ReplyMs = 20000;          // an automatic reply (answer, coin, reveal) overdue: the game ends
    int ReconnectWindowMs = 60000;// how long a dropped game waits to be mended
    int ReconnectRetryMs = 1000;  // joining side: pause between attempts to reconnect
};

// TNetSession: one network game over TCP, driving the game's state machine
// (TNetGame). The host listens and takes one opponent, turning every further
// connection away with a goodbye (so is one whose first message is no Hello,
// or after a drop no Resume proving the same peer); the joining side connects, and after a drop
// it reconnects on its own within the reconnect window, the game resuming
// where it stood. Nothing is opened until HostGame or JoinGame.
//
// Windows use it by its slots and signals only: coordinates are 1-based,
// answers are TNetAnswerKind, winners TNetSide and reasons TNetReason as ints.
class TNetSession : public QObject
{
    Q_OBJECT

public:
    explicit TNetSession(TRandom& random, QObject* parent = nullptr, TNetEntropy entropy = SystemNetEntropy());
    ~TNetSession() override; // a game still running is left, and the other side told

    void SetTimings(const TNetTimings& timings) { m_timings = timings; }

    // Listens on address:port (port 0: any free one) and offers rules with
    // this side's fleet; false, with nothing left open, when that fails.
    bool HostGame(const QString& name, const TNetRules& rules, const TPirat& fleet, quint16 port,
                  const QHostAddress& address = QHostAddress::AnyIPv4);
    quint16 ServerPort() const; // 0 unless listening
    void JoinGame(const QString& name, const QString& host, quint16 port);

    bool AcceptRules(const TPirat& fleet); // joining side, after rulesReceived
    void DeclineRules();
    bool Shoot(int x, int y); // false when the game does not take the shot now
    void Leave();             // ends the game and tells the other side

    bool Active() const; // a game is set up and not over
    const TNetGame* Game() const { return m_game.get(); }

signals:
    void peerConnected(const QString& name);
    void rulesReceived(int sizeX, int sizeY, const QList<int>& fleetPlan);
    void gameStarted(bool meFirst);
    void turnChanged(bool myTurn);
    void opponentShot(int x, int y, int answer);
    void shotAnswered(int x, int y, int answer);
    void connectionDropped();
    void reconnecting(int attempt);
    void resumed();
    void connectionRefused(); // host: a further player was turned away
    void gameOver(int winner, int reason, bool local);

private:
    void Begin(TNetRole role, const QString& name);
    bool Vacant() const; // host: a connection may become the opponent now
    void OnNewConnection();
    void Adopt(QTcpSocket* socket);
    void Refuse(QTcpSocket* socket, TNetReason reason);
    void OnReadyRead();
    void OnProbeReadyRead(QTcpSocket* probe);
    void OnDisconnected();
    void OnConnected();
    void OnSilence();
    void OnReplyOverdue();
    void OnWindowOver();
    void TryReconnect();
    void Pump();
    void Dispatch(const TNetEvent& e);
    void Finish();
    void Heartbeat();

    TRandom& m_random;
    TNetEntropy m_entropy;
    TNetTimings m_timings;
    std::unique_ptr<TNetGame> m_game;
    QTcpServer* m_server = nullptr;
    QPointer<QTcpSocket> m_socket;
    QTimer* m_heartbeat = nullptr;
    QTimer* m_silence = nullptr;
    QTimer* m_reply = nullptr;
    QTimer* m_window = nullptr;
    QTimer* m_retry = nullptr;
    QString m_host;
    quint16 m_port = 0;
    int m_attempts = 0;
    bool m_connectedOnce = false;
};
