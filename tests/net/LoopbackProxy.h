// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A TCP relay on 127.0.0.1 between a joining side and a host, so that a
// test can cut the line, hold it silent or hold its bytes back mid-game,
// or rewrite the messages the host sends (a lying host).
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/UnitNetMessage.h"
#include "net/LineHangUp.h"

class TLoopbackProxy : public QObject
{
public:
    using TRewrite = std::function<void(TNetMessage&)>;

    explicit TLoopbackProxy(quint16 target)
        : m_target(target)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* in = m_server.nextPendingConnection()) {
                auto* out = new QTcpSocket(in);
                out->connectToHost(QHostAddress::LocalHost, m_target);
                m_fromJoiner.emplace_back();
                Relay(in, out, false, m_fromJoiner.size() - 1);
                Relay(out, in, true, 0);
                m_pairs.push_back({in, out});
            }
        });
    }

    quint16 Port() const { return m_server.serverPort(); }
    int Connections() const { return static_cast<int>(m_pairs.size()); }
    void SetSilent(bool silent) { m_silent = silent; } // bytes are swallowed, the line stays up
    // Bytes are kept back while held and go on, in order, when released.
    void SetHeld(bool held)
    {
        m_held = held;
        if (!held)
            for (auto& p : m_pairs)
                for (QTcpSocket* to : {p.first.data(), p.second.data()})
                    if (to && to->state() == QAbstractSocket::ConnectedState)
                        Flush(to);
    }
    // The bytes the joining side sent on its n-th line (0: the first), as an onlooker saw them.
    QByteArray FromJoiner(std::size_t line) const
    {
        return line < m_fromJoiner.size() ? m_fromJoiner[line] : QByteArray();
    }
    // Every message from the host passes through `rewrite` on its way.
    void SetRewriteFromTarget(TRewrite rewrite) { m_rewrite = std::move(rewrite); }

    void Cut()
    {
        for (auto& p : m_pairs)
            if (p.first)
                p.first->abort(), p.second->abort();
    }

private:
    void Relay(QTcpSocket* from, QTcpSocket* to, bool fromTarget, std::size_t line)
    {
        auto decoder = std::make_shared<TNetDecoder>();
        connect(from, &QTcpSocket::readyRead, this, [this, from, to, fromTarget, decoder, line] {
            QByteArray bytes = from->readAll();
            if (!fromTarget)
                m_fromJoiner[line] += bytes;
            if (m_silent)
                return;
            if (fromTarget && m_rewrite)
                bytes = Rewritten(*decoder, bytes);
            m_waiting[to] += bytes;
            if (!m_held && to->state() == QAbstractSocket::ConnectedState)
                Flush(to);
        });
        connect(to, &QTcpSocket::connected, this, [this, to] {
            if (!m_held)
                Flush(to);
        });
        // As the program hangs up: the other side's last bytes are still read.
        connect(from, &QTcpSocket::disconnected, to, [to] { HangUpOnceWritten(to); });
    }

    void Flush(QTcpSocket* to)
    {
        const auto waiting = m_waiting.find(to);
        if (waiting != m_waiting.end()) {
            to->write(waiting->second);
            m_waiting.erase(waiting);
        }
    }

    // The whole frames among the bytes, each rewritten; a frame cut in two waits in the decoder.
    QByteArray Rewritten(TNetDecoder& decoder, const QByteArray& bytes)
    {
        decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
        QByteArray out;
        TNetMessage m;
        while (decoder.Next(m) == TNetDecoder::TStatus::Message) {
            m_rewrite(m);
            const TNetBytes frame = EncodeNetMessage(m);
            out.append(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
        }
        return out;
    }

    quint16 m_target;
    QTcpServer m_server;
    bool m_silent = false;
    bool m_held = false;
    TRewrite m_rewrite;
    std::vector<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> m_pairs;
    std::map<QTcpSocket*, QByteArray> m_waiting;
    std::vector<QByteArray> m_fromJoiner;
};
