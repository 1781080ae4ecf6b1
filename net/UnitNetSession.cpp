// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetSession.h"

#include "LineHangUp.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qint64 kReadChunk = 4096; // the decoder never holds more than one chunk and a frame

QTimer* MakeTimer(QObject* parent, bool singleShot)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(singleShot);
    return timer;
}

constexpr int kLingerMs = 2000; // how long a closing line waits for the other side to hang up

// Closes a line whose last bytes (a goodbye, a reveal) are written. Bytes the
// other side sent meanwhile must not be left unread at the close (see
// HangUpOnceWritten), so the line drains what comes, hangs up once all is
// written, and goes when the other side has hung up too, or after a while.
void CloseAfterLastWords(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kLingerMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->readAll();
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->deleteLater();
        return;
    }
    HangUpOnceWritten(socket);
}

} // namespace

TNetSession::TNetSession(TRandom& random, QObject* parent, TNetEntropy entropy)
    : QObject(parent)
    , m_random(random)
    , m_entropy(std::move(entropy))
    , m_heartbeat(MakeTimer(this, false))
    , m_silence(MakeTimer(this, true))
    , m_reply(MakeTimer(this, true))
    , m_window(MakeTimer(this, true))
    , m_retry(MakeTimer(this, true))
{
    connect(m_heartbeat, &QTimer::timeout, this, &TNetSession::Heartbeat);
    connect(m_silence, &QTimer::timeout, this, &TNetSession::OnSilence);
    connect(m_reply, &QTimer::timeout, this, &TNetSession::OnReplyOverdue);
    connect(m_window, &QTimer::timeout, this, &TNetSession::OnWindowOver);
    connect(m_retry, &QTimer::timeout, this, &TNetSession::TryReconnect);
}

TNetSession::~TNetSession()
{
    if (Active()) {
        m_game->Leave();
        if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
            const TNetBytes bytes = m_game->TakeOutgoing();
            m_socket->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
            m_socket->waitForBytesWritten(200); // the goodbye, so that the other side is told
        }
    }
}

void TNetSession::Begin(TNetRole role, const QString& name)
{
    m_game = std::make_unique<TNetGame>(role, name.toStdString(), m_random, m_entropy);
    m_attempts = 0;
    m_connectedOnce = false;
}

bool TNetSession::HostGame(const QString& name, const TNetRules& rules, const TPirat& fleet, quint16 port,
                           const QHostAddress& address)
{
    if (Active())
        return false;
    Begin(TNetRole::Host, name);
    if (!m_game->Host(rules, fleet)) {
        m_game.reset();
        return false;
    }
    delete m_server;
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &TNetSession::OnNewConnection);
    if (!m_server->listen(address, port)) {
        delete m_server;
        m_server = nullptr;
        m_game.reset();
        return false;
    }
    return true;
}

quint16 TNetSession::ServerPort() const
{
    return m_server && m_server->isListening() ? m_server->serverPort() : 0;
}

void TNetSession::JoinGame(const QString& name, const QString& host, quint16 port)
{
    if (Active())
        return;
    Begin(TNetRole::Join, name);
    m_host = host;
    m_port = port;
    TryReconnect();
}

bool TNetSession::AcceptRules(const TPirat& fleet)
{
    if (!m_game || !m_game->Accept(fleet))
        return false;
    Pump();
    return true;
}

void TNetSession::DeclineRules()
{
    if (!m_game)
        return;
    m_game->Decline();
    Pump();
}

bool TNetSession::Shoot(int x, int y)
{
    if (!m_game || x < 1 || y < 1 || x > 255 || y > 255
        || !m_game->Shoot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)))
        return false;
    Pump();
    return true;
}

void TNetSession::Leave()
{
    if (!Active())
        return;
    m_game->Leave();
    Pump();
}

bool TNetSession::Active() const
{
    return m_game && m_game->Phase() != TNetPhase::Over;
}

bool TNetSession::Vacant() const
{
    const bool connected = m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
    return Active() && ((!connected && m_game->Phase() == TNetPhase::AwaitHello) || m_game->Resumable());
}

void TNetSession::OnNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (!Vacant()) {
            Refuse(socket, TNetReason::Busy);
            emit connectionRefused();
            continue;
        }
        // A connection becomes the opponent only with a first message that
        // fits: a Hello for a new game, a Resume proving the same joining
        // side for a game under way (which may come before this side has
        // noticed that the old line is dead).
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnProbeReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(m_timings.SilenceMs, socket, [this, socket] {
            if (socket != m_socket && socket->state() == QAbstractSocket::ConnectedState) {
                disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                Refuse(socket, Vacant() && m_game->Phase() == TNetPhase::AwaitHello ? TNetReason::Timeout
                                                                                    : TNetReason::Busy);
                emit connectionRefused(); // it never said who it is
            }
        });
    }
}

void TNetSession::OnProbeReadyRead(QTcpSocket* probe)
{
    const QByteArray head = probe->peek(kNetMaxFrame);
    TNetDecoder decoder;
    decoder.Feed(reinterpret_cast<const std::uint8_t*>(head.constData()), static_cast<std::size_t>(head.size()));
    TNetMessage m;
    const TNetDecoder::TStatus status = decoder.Next(m);
    if (status == TNetDecoder::TStatus::NeedMore)
        return;
    disconnect(probe, &QTcpSocket::readyRead, this, nullptr);
    const bool message = status == TNetDecoder::TStatus::Message;
    const bool connected = m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
    const bool hello = message && m.Type == TNetType::Hello && m.Seq == 1 && Active() && !connected
                       && m_game->Phase() == TNetPhase::AwaitHello;
    const bool resume = message && m.Type == TNetType::Resume && Active() && m_game->Resumable()
                        && m_game->ResumeProof(m.Secret);
    if (!hello && !resume) {
        TNetReason reason = TNetReason::OutOfTurn;
        if (!message)
            reason = decoder.Error();
        else if (!Vacant() || m.Type == TNetType::Hello) // a game of its own is under way
            reason = TNetReason::Busy;
        else if (m.Type == TNetType::Resume)
            reason = TNetReason::ResumeRefused;
        Refuse(probe, reason);
        emit connectionRefused();
        return;
    }
    if (resume && !m_game->AwaitingResume()) {
        // The same peer is back on a new line: the old one is dead, whatever it still looks like.
        if (m_socket) {
            QTcpSocket* old = m_socket;
            m_socket = nullptr;
            old->disconnect(this);
            old->abort();
            old->deleteLater();
        }
        m_game->ConnectionLost();
        emit connectionDropped();
    }
    disconnect(probe, &QTcpSocket::disconnected, probe, nullptr);
    Adopt(probe);
}

void TNetSession::Refuse(QTcpSocket* socket, TNetReason reason)
{
    TNetMessage bye;
    bye.Type = TNetType::Goodbye;
    bye.Reason = reason;
    const TNetBytes frame = EncodeNetMessage(bye);
    socket->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    CloseAfterLastWords(socket);
}

void TNetSession::Adopt(QTcpSocket* socket)
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = socket;
    socket->setParent(this);
    // Queued: what the bytes bring may open a modal box (the host's rules,
    // the end), and the socket may be closed and freed before it returns.
    connect(socket, &QTcpSocket::readyRead, this, &TNetSession::OnReadyRead, Qt::QueuedConnection);
    connect(socket, &QTcpSocket::disconnected, this, &TNetSession::OnDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket == m_socket && socket->state() != QAbstractSocket::ConnectedState)
            OnDisconnected();
    });
    m_connectedOnce = true;
    m_window->stop();
    m_heartbeat->start(m_timings.HeartbeatMs);
    m_silence->start(m_timings.SilenceMs);
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &TNetSession::OnReadyRead, Qt::QueuedConnection);
    Pump();
}

void TNetSession::TryReconnect()
{
    if (!Active())
        return;
    ++m_attempts;
    if (m_connectedOnce)
        emit reconnecting(m_attempts);
    auto* socket = new QTcpSocket(this);
    connect(socket, &QTcpSocket::connected, this, &TNetSession::OnConnected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket != m_socket && socket->state() != QAbstractSocket::ConnectedState) {
            socket->deleteLater();
            if (Active() && m_window->isActive())
                m_retry->start(m_timings.ReconnectRetryMs); // the window's end gives up
        }
    });
    if (!m_connectedOnce && m_attempts == 1)
        m_window->start(m_timings.ReconnectWindowMs); // the first connection gets the same grace
    socket->connectToHost(m_host, m_port);
}

void TNetSession::OnConnected()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || !Active()) {
        if (socket)
            socket->deleteLater();
        return;
    }
    Adopt(socket);
    if (m_game->Phase() == TNetPhase::Idle)
        m_game->Join();
    else
        m_game->Reconnected();
    Pump();
}

void TNetSession::OnReadyRead()
{
    if (!m_socket)
        return;
    m_silence->start(m_timings.SilenceMs);
    char buffer[kReadChunk];
    while (m_socket && Active() && m_socket->bytesAvailable() > 0) {
        const qint64 n = m_socket->read(buffer, kReadChunk);
        if (n <= 0)
            break;
        m_game->Receive(reinterpret_cast<const std::uint8_t*>(buffer), static_cast<std::size_t>(n));
        Pump();
    }
}

void TNetSession::OnDisconnected()
{
    if (m_socket && m_socket->bytesAvailable() > 0)
        OnReadyRead(); // what came before the close (a reveal, a goodbye) is taken first
    QTcpSocket* socket = m_socket;
    if (!socket)
        return;
    socket->disconnect(this);
    socket->deleteLater();
    m_socket = nullptr;
    m_heartbeat->stop();
    m_silence->stop();
    m_reply->stop();
    if (!Active())
        return;
    if (m_game->Role() == TNetRole::Join && m_game->Phase() == TNetPhase::AwaitHello) {
        m_game->ConnectionLost(); // the host went before it said hello: knock again
        if (!m_window->isActive())
            m_window->start(m_timings.ReconnectWindowMs);
        m_retry->start(m_timings.ReconnectRetryMs);
        return;
    }
    if (!m_game->Resumable()) {
        m_game->Fail(TNetReason::Dropped);
        Pump();
        return;
    }
    m_game->ConnectionLost();
    emit connectionDropped();
    m_window->start(m_timings.ReconnectWindowMs);
    if (m_game->Role() == TNetRole::Join) {
        m_attempts = 0;
        m_retry->start(m_timings.ReconnectRetryMs);
    }
}

void TNetSession::OnSilence()
{
    if (m_socket)
        m_socket->abort(); // reported as a drop: a resume may mend it
}

void TNetSession::OnReplyOverdue()
{
    if (Active() && m_game->AwaitingReply()) {
        m_game->Fail(TNetReason::Timeout);
        Pump();
    }
}

void TNetSession::OnWindowOver()
{
    if (Active() && !(m_socket && m_socket->state() == QAbstractSocket::ConnectedState)) {
        m_retry->stop();
        m_game->Fail(TNetReason::Dropped);
        Pump();
    }
}

void TNetSession::Heartbeat()
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        const TNetBytes frame = TNetGame::HeartbeatFrame();
        m_socket->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    }
}

void TNetSession::Pump()
{
    if (!m_game)
        return;
    const TNetBytes out = m_game->TakeOutgoing();
    if (!out.empty() && m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
    const bool connected = m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
    if (connected && m_game->AwaitingReply() && !m_game->AwaitingResume()) {
        if (!m_reply->isActive())
            m_reply->start(m_timings.ReplyMs);
    } else {
        m_reply->stop();
    }
    const bool over = m_game->Phase() == TNetPhase::Over;
    if (over)
        Finish();
    for (const TNetEvent& e : m_game->TakeEvents())
        Dispatch(e);
}

void TNetSession::Finish()
{
    m_heartbeat->stop();
    m_silence->stop();
    m_reply->stop();
    m_window->stop();
    m_retry->stop();
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    if (m_socket) {
        // The last bytes (a reveal, a goodbye) still go out: the socket
        // outlives the session until it has closed on its own, or at the
        // latest until the application goes.
        QTcpSocket* socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->setParent(QCoreApplication::instance());
        CloseAfterLastWords(socket);
    }
}

void TNetSession::Dispatch(const TNetEvent& e)
{
    using K = TNetEvent::TKind;
    switch (e.Kind) {
    case K::PeerHello:
        emit peerConnected(QString::fromStdString(e.Name));
        break;
    case K::RulesOffered: {
        QList<int> plan;
        for (std::uint8_t n : m_game->Rules().Plan)
            plan.push_back(n);
        emit rulesReceived(m_game->Rules().SizeX, m_game->Rules().SizeY, plan);
        break;
    }
    case K::GameStarted:
        emit gameStarted(e.Side == TNetSide::Me);
        break;
    case K::TurnChanged:
        emit turnChanged(e.Side == TNetSide::Me);
        break;
    case K::PeerShot:
        emit opponentShot(e.X, e.Y, static_cast<int>(e.Answer));
        break;
    case K::ShotAnswered:
        emit shotAnswered(e.X, e.Y, static_cast<int>(e.Answer));
        break;
    case K::Resumed:
        emit resumed();
        break;
    case K::GameOver:
        emit gameOver(static_cast<int>(e.Side), static_cast<int>(e.Reason), e.Local);
        break;
    }
}
