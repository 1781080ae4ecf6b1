// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetSession.h"

#include "LineHangUp.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qint64 kReadChunk = 4096;
constexpr int kProbeIdleMessages = 20; // heartbeats a connection may send before it says who it is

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
    // The socket is the timer's context, so the call lapses if the socket is deleted earlier.
    QTimer::singleShot(kLingerMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    // Takes what had arrived before the readyRead handler above was connected, as no new signal
    // would come for it.
    socket->readAll();
    // A line already down will not emit disconnected again, so its deletion is arranged here.
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->deleteLater();
        return;
    }
    HangUpOnceWritten(socket);
}

void Write(QTcpSocket* socket, const TNetBytes& bytes)
{
    if (!bytes.empty())
        socket->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// What every line of a game is: bounded in what it holds unread, and quick
// with the small messages of a game (no waiting to gather them).
void PrepareLine(QTcpSocket* socket)
{
    socket->setReadBufferSize(static_cast<qint64>(kNetMaxUnread));
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

} // namespace

TNetSession::TNetSession(TRandom& random, QObject* parent, TNetSessionOptions options)
    : QObject(parent)
    , m_random(random)
    , m_options(std::move(options))
    , m_heartbeat(MakeTimer(this, false))
    , m_silence(MakeTimer(this, true))
    , m_tick(MakeTimer(this, false))
    , m_window(MakeTimer(this, true))
    , m_retry(MakeTimer(this, true))
{
    connect(m_heartbeat, &QTimer::timeout, this, &TNetSession::Heartbeat);
    connect(m_silence, &QTimer::timeout, this, &TNetSession::OnSilence);
    connect(m_tick, &QTimer::timeout, this, &TNetSession::OnTick);
    connect(m_window, &QTimer::timeout, this, &TNetSession::OnWindowOver);
    connect(m_retry, &QTimer::timeout, this, &TNetSession::TryReconnect);
}

TNetSession::~TNetSession()
{
    if (Active()) {
        m_game->Leave();
        if (Connected()) {
            Write(m_socket, m_game->TakeOutgoing());
            m_socket->waitForBytesWritten(200); // the goodbye, so that the other side is told
        }
    }
}

bool TNetSession::Connected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void TNetSession::Begin(TNetRole role, const QString& name)
{
    m_game = std::make_unique<TNetGame>(role, name.toStdString(), m_random, m_options.Entropy, m_options.Clock);
    TNetLimits limits;
    limits.ReplyMs = m_options.Timings.ReplyMs;
    limits.BrokenMs = m_options.Timings.ReconnectWindowMs;
    m_game->SetLimits(limits);
    m_attempts = 0;
    m_shownSeconds = -1;
    m_connectedOnce = false;
    m_tick->start(m_options.Timings.TickMs);
}

bool TNetSession::HostGame(const QString& name, const TNetRules& rules, const TPirat& fleet, quint16 port,
                           const QHostAddress& address)
{
    if (Active())
        return false;
    Begin(TNetRole::Host, name);
    if (!m_game->Host(rules, fleet)) {
        m_tick->stop();
        m_game.reset();
        return false;
    }
    delete m_server;
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &TNetSession::OnNewConnection);
    if (!m_server->listen(address, port)) {
        delete m_server;
        m_server = nullptr;
        m_tick->stop();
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
    if (!m_game || x < 1 || y < 1 || x > 255 || y > 255 ||
        !m_game->Shoot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y))) {
        Pump(); // the shot may have come too late: the end it brings is told
        return false;
    }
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
    return Active() && ((!Connected() && m_game->Phase() == TNetPhase::AwaitHello) || m_game->Resumable());
}

void TNetSession::OnNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (!Vacant()) {
            Refuse(socket, TNetFarewell::Busy);
            emit ConnectionRefused();
            continue;
        }
        // A connection becomes the opponent only with first messages that
        // fit: a Hello for a new game, or for a game under way a resume
        // proved over a fresh challenge (which may come before this side
        // has noticed that the old line is dead).
        socket->setParent(this);
        PrepareLine(socket);
        m_probes[socket];
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnProbeReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { DropProbe(socket); });
        QTimer::singleShot(m_options.Timings.SilenceMs, socket, [this, socket] {
            if (m_probes.count(socket) == 0)
                return;
            Refuse(socket,
                   Vacant() && m_game->Phase() == TNetPhase::AwaitHello ? TNetFarewell::Fault : TNetFarewell::Busy);
            emit ConnectionRefused(); // it never said who it is
        });
    }
}

void TNetSession::DropProbe(QTcpSocket* probe)
{
    if (m_probes.erase(probe) > 0)
        probe->deleteLater();
}

void TNetSession::OnProbeReadyRead(QTcpSocket* probe)
{
    while (m_probes.count(probe) > 0 && probe->bytesAvailable() > 0) {
        const QByteArray bytes = probe->read(kReadChunk);
        TProbe& p = m_probes[probe];
        if (!p.Challenged)
            p.Taken += bytes; // a Hello's bytes go on to the game
        p.Decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size()));
        TNetMessage m;
        for (;;) {
            auto it = m_probes.find(probe);
            if (it == m_probes.end())
                return;
            const TNetDecoder::TStatus status = it->second.Decoder.Next(m);
            if (status == TNetDecoder::TStatus::NeedMore)
                break;
            if (status == TNetDecoder::TStatus::Error) {
                Refuse(probe, TNetFarewell::Fault); // another version, or no message at all
                emit ConnectionRefused();
                return;
            }
            ProbeMessage(probe, m);
        }
    }
}

void TNetSession::ProbeMessage(QTcpSocket* probe, const TNetMessage& m)
{
    TProbe& p = m_probes[probe];
    const auto refuse = [this, probe](TNetFarewell farewell) {
        Refuse(probe, farewell);
        emit ConnectionRefused();
    };
    switch (m.Type) {
    case TNetType::Heartbeat:
        if (p.Taken.size() > static_cast<qsizetype>(kProbeIdleMessages * kNetHeader) && !p.Challenged)
            refuse(TNetFarewell::Fault);
        return;
    case TNetType::Hello: {
        if (p.Challenged || m.Seq != 1 || !Active() || Connected() || m_game->Phase() != TNetPhase::AwaitHello) {
            refuse(TNetFarewell::Busy); // a game of its own is under way
            return;
        }
        const QByteArray taken = p.Taken;
        m_probes.erase(probe);
        probe->disconnect(this);
        Adopt(probe);
        m_game->Receive(reinterpret_cast<const std::uint8_t*>(taken.constData()),
                        static_cast<std::size_t>(taken.size()));
        Pump();
        return;
    }
    case TNetType::Resume:
        if (p.Challenged || !Active() || !m_game->Resumable()) {
            refuse(TNetFarewell::Busy);
            return;
        }
        p.Challenged = true;
        p.Challenge = m_game->NewChallenge();
        p.LastReceived = m.LastReceived;
        {
            TNetMessage challenge;
            challenge.Type = TNetType::Challenge;
            challenge.Secret = p.Challenge;
            Write(probe, EncodeNetMessage(challenge));
        }
        return;
    case TNetType::Proof:
        if (!p.Challenged || !Active() || !m_game->ResumeProofValid(p.Challenge, p.LastReceived, m.Hash)) {
            refuse(TNetFarewell::Fault); // not the joining side of this game: the game goes on waiting for it
            return;
        }
        TakeOver(probe);
        return;
    default:
        refuse(TNetFarewell::Fault);
        return;
    }
}

void TNetSession::TakeOver(QTcpSocket* probe)
{
    const std::uint32_t last = m_probes[probe].LastReceived;
    m_probes.erase(probe);
    probe->disconnect(this);
    if (!m_game->AwaitingResume()) {
        // The same peer is back on a new line: the old one is dead, whatever it still looks like.
        if (m_socket) {
            QTcpSocket* old = m_socket;
            m_socket = nullptr;
            old->disconnect(this);
            old->abort();
            old->deleteLater();
        }
        m_game->ConnectionLost();
        emit ConnectionDropped();
    }
    Adopt(probe);
    m_game->AcceptResume(last);
    Pump();
}

void TNetSession::Refuse(QTcpSocket* socket, TNetFarewell farewell)
{
    if (m_probes.erase(socket) > 0)
        socket->disconnect(this);
    Write(socket, TNetGame::GoodbyeFrame(farewell));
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
    PrepareLine(socket);
    // Queued: what the bytes bring may open a modal box (the host's rules,
    // the end), and the socket may be closed and freed before it returns.
    connect(socket, &QTcpSocket::readyRead, this, &TNetSession::OnReadyRead, Qt::QueuedConnection);
    connect(socket, &QTcpSocket::disconnected, this, &TNetSession::OnDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket == m_socket && socket->state() != QAbstractSocket::ConnectedState)
            OnDisconnected();
    });
    m_connectedOnce = true;
    m_heartbeat->start(m_options.Timings.HeartbeatMs);
    m_silence->start(m_options.Timings.SilenceMs);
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
        emit Reconnecting(m_attempts);
    auto* socket = new QTcpSocket(this);
    connect(socket, &QTcpSocket::connected, this, &TNetSession::OnConnected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket != m_socket && socket->state() != QAbstractSocket::ConnectedState) {
            socket->deleteLater();
            if (Active())
                m_retry->start(m_options.Timings.ReconnectRetryMs); // the game's limits give up
        }
    });
    if (!m_connectedOnce && m_attempts == 1)
        m_window->start(m_options.Timings.ReconnectWindowMs); // the first connection gets the same grace
    socket->connectToHost(m_host, m_port);
}

void TNetSession::OnConnected()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    // The game may have ended while the attempt was under way; a line that comes too late is
    // discarded.
    if (!socket || !Active()) {
        if (socket)
            socket->deleteLater();
        return;
    }
    // Adoption comes first so that the Pump below finds a connected socket for what Join or
    // Reconnected has to send.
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
    m_silence->start(m_options.Timings.SilenceMs);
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
    if (!Active())
        return;
    if (m_game->Role() == TNetRole::Join && m_game->Phase() == TNetPhase::AwaitHello) {
        m_game->ConnectionLost(); // the host went before it said hello: knock again
        if (!m_window->isActive())
            m_window->start(m_options.Timings.ReconnectWindowMs);
        m_retry->start(m_options.Timings.ReconnectRetryMs);
        return;
    }
    if (!m_game->Resumable()) {
        m_game->Fail(TNetReason::Dropped);
        Pump();
        return;
    }
    m_game->ConnectionLost(); // the game counts the time it stays broken
    emit ConnectionDropped();
    if (m_game->Role() == TNetRole::Join) {
        m_attempts = 0;
        m_retry->start(m_options.Timings.ReconnectRetryMs);
    }
}

void TNetSession::OnSilence()
{
    if (m_socket)
        m_socket->abort(); // reported as a drop: a resume may mend it
}

void TNetSession::OnTick()
{
    if (!Active())
        return;
    m_game->Tick();
    Pump();
    if (!Active())
        return;
    const std::int64_t left = m_game->TimeLeftMs();
    const int seconds = left < 0 ? -1 : static_cast<int>((left + 999) / 1000);
    if (seconds != m_shownSeconds) {
        m_shownSeconds = seconds;
        emit TimeLeft(m_game->Waiting(), seconds);
    }
}

void TNetSession::OnWindowOver()
{
    // The joining side never reached a host that answered its hello.
    if (Active() && m_game->Role() == TNetRole::Join && m_game->Phase() <= TNetPhase::AwaitHello) {
        m_retry->stop();
        m_game->Fail(TNetReason::Dropped);
        Pump();
    }
}

void TNetSession::Heartbeat()
{
    if (Connected())
        Write(m_socket, TNetGame::HeartbeatFrame());
}

void TNetSession::Pump()
{
    if (!m_game)
        return;
    const TNetBytes out = m_game->TakeOutgoing();
    if (Connected())
        Write(m_socket, out);
    if (m_game->Phase() == TNetPhase::Over)
        Finish();
    for (const TNetEvent& e : m_game->TakeEvents())
        Dispatch(e);
}

void TNetSession::Finish()
{
    m_heartbeat->stop();
    m_silence->stop();
    m_tick->stop();
    m_window->stop();
    m_retry->stop();
    for (auto& [probe, state] : m_probes) {
        probe->disconnect(this);
        probe->abort();
        probe->deleteLater();
    }
    m_probes.clear();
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
        m_window->stop(); // a host that answers: from here the game's own limits hold
        emit PeerConnected(QString::fromStdString(e.Name));
        break;
    case K::RulesOffered:
        emit RulesReceived(m_game->Rules());
        break;
    case K::GameStarted:
        emit GameStarted(e.Side);
        break;
    case K::TurnChanged:
        emit TurnChanged(e.Side);
        break;
    case K::PeerShot:
        emit OpponentShot(e.X, e.Y, e.Answer);
        break;
    case K::ShotAnswered:
        emit ShotAnswered(e.X, e.Y, e.Answer);
        break;
    case K::Resumed:
        emit Resumed();
        break;
    case K::GameOver:
        emit GameOver(e.Side, e.Reason, e.Cause);
        break;
    }
}
