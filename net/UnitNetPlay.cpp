// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetPlay.h"

#include <QNetworkInterface>

#include <memory>

#include "game/UnitGame.h"
#include "net/UnitNetOpponent.h"
#include "net/UnitNetPage.h"

TNetPlay::TNetPlay(TGame& game, QObject* parent, const TNetPlayHandlers& handlers, TNetPlayOptions options)
    : QObject(parent)
    , m_game(game)
    , m_session(new TNetSession(game.Random(), this, std::move(options.Session)))
    , m_beacon(new TDataModuleNet(std::move(options.Beacon), this))
    , m_discoveryPort(options.DiscoveryPort)
    , m_discoveryAddress(options.DiscoveryAddress)
{
    connect(m_session, &TNetSession::PeerConnected, this, &TNetPlay::OnPeer);
    connect(m_session, &TNetSession::RulesReceived, this, &TNetPlay::OnRules);
    connect(m_session, &TNetSession::GameStarted, this, &TNetPlay::OnStarted);
    connect(m_session, &TNetSession::TurnChanged, this, &TNetPlay::OnTurn);
    connect(m_session, &TNetSession::GameOver, this, &TNetPlay::OnOver);
    connect(m_session, &TNetSession::ConnectionDropped, this,
            [this]() { emit StatusChanged(tr("Связь потеряна, восстанавливаю...")); });
    connect(m_session, &TNetSession::Resumed, this, [this]() {
        if (const TNetGame* game = m_session->Game(); game && game->Phase() == TNetPhase::Playing)
            OnTurn(game->Turn());
    });
    connect(m_session, &TNetSession::TimeLeft, this, &TNetPlay::OnTimeLeft);
    m_question = handlers.RulesQuestion;
    m_notice = handlers.Notice;
    QObject* context = parent ? parent : this;
    if (handlers.BoardsReady)
        connect(this, &TNetPlay::BoardsReady, context, handlers.BoardsReady);
    if (handlers.Report)
        connect(this, &TNetPlay::Report, context, handlers.Report);
    if (handlers.StatusChanged)
        connect(this, &TNetPlay::StatusChanged, context, handlers.StatusChanged);
    if (handlers.Finished)
        connect(this, &TNetPlay::Finished, context, handlers.Finished);
}

void TNetPlay::Abandon()
{
    disconnect(this, nullptr, nullptr, nullptr); // nothing more is said to anybody
    m_question = nullptr;
    m_notice = nullptr;
    Leave();
}

INetPage* TNetPlay::CreatePage(QWidget* panel, QLineEdit* host, QObject* parent, std::function<void()> started)
{
    auto* page = new TNetPage(panel, host, this, parent, m_notice);
    if (started)
        connect(page, &TNetPage::Started, parent ? parent : page, std::move(started));
    return page;
}

// A game still running is left, and the other side told.
TNetPlay::~TNetPlay()
{
    if (Active())
        m_session->Leave();
}

QStringList TNetPlay::OwnAddresses()
{
    QStringList list;
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            list << address.toString();
    return list;
}

bool TNetPlay::Active() const
{
    return m_active && m_session->Active();
}
bool TNetPlay::Hosting() const
{
    return Active() && m_peerName.isEmpty() && Port() != 0;
}
bool TNetPlay::Announcing() const
{
    return m_beacon->Listening();
}

bool TNetPlay::MyTurn() const
{
    const TNetGame* game = m_session->Game();
    return Active() && game && game->Phase() == TNetPhase::Playing && game->Turn() == TNetSide::Me &&
        !game->AnswerPending();
}

// Both boards laid out for the agreed rules, the other fleet on the other
// machine; nobody fires until the coin is thrown.
bool TNetPlay::StartGame(const TNetRules& rules)
{
    m_opponent = new TNetOpponent(*m_session);
    m_game.SetOpponent(std::unique_ptr<TOpponent>(m_opponent));
    if (!m_game.NewAgreedGame(rules.SizeX, rules.SizeY, rules.Plan))
        return false;
    m_active = true;
    emit BoardsReady(TGameReport{});
    return true;
}

bool TNetPlay::Host(const QString& name, quint16 port, const QHostAddress& address)
{
    Leave();
    m_name = name;
    m_peerName.clear();
    TNetRules rules;
    rules.SizeX = m_game.Config().BoardSizeX;
    rules.SizeY = m_game.Config().BoardSizeY;
    rules.Plan = m_game.Config().FleetPlan;
    if (!StartGame(rules) || !m_session->HostGame(name, rules, m_game.PlayerBoard(), port, address)) {
        Restore();
        return false;
    }
    TNetAnnouncement game;
    game.Name = name.toStdString();
    game.Port = m_session->ServerPort();
    game.SizeX = rules.SizeX;
    game.SizeY = rules.SizeY;
    const QHostAddress beaconAddress = address.isLoopback() ? QHostAddress(QHostAddress::LocalHost)
                                                            : QHostAddress(QHostAddress::AnyIPv4);
    m_beacon->StartBeacon(game, m_discoveryPort, 1000, beaconAddress);
    const QStringList own = OwnAddresses();
    emit StatusChanged(own.isEmpty()
                           ? tr("Жду соперника, порт %1").arg(game.Port)
                           : tr("Жду соперника: %1, порт %2").arg(own.join(QStringLiteral(", "))).arg(game.Port));
    return true;
}

void TNetPlay::Join(const QString& name, const QString& host, quint16 port)
{
    Leave();
    m_name = name;
    m_peerName.clear();
    m_active = true;
    m_session->JoinGame(name, host, port);
    const QString where = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
    emit StatusChanged(tr("Соединяюсь с %1:%2...").arg(where).arg(port));
}

void TNetPlay::Leave()
{
    StopBeacon();
    if (m_session->Active())
        m_session->Leave();
    m_active = false;
    if (Playing())
        Restore();
}

void TNetPlay::StopBeacon()
{
    m_beacon->StopBeacon();
}

// The Pirate comes back for the next game.
void TNetPlay::Restore()
{
    StopBeacon();
    m_active = false;
    m_opponent = nullptr;
    m_game.SetOpponent(nullptr);
}

void TNetPlay::OnPeer(const QString& name)
{
    m_peerName = name;
    StopBeacon(); // a host takes one opponent
    emit StatusChanged(tr("Соперник: %1").arg(name));
}

void TNetPlay::OnRules(const TNetRules& rules)
{
    QStringList ships;
    for (int length = static_cast<int>(rules.Plan.size()); length >= 1; --length)
        if (rules.Plan[static_cast<std::size_t>(length - 1)] > 0)
            ships << tr("%1 x %2").arg(rules.Plan[static_cast<std::size_t>(length - 1)]).arg(length);
    const QString text = tr("%1 предлагает игру на поле %2 x %3, корабли (число x длина): %4. Играть?")
                             .arg(m_peerName)
                             .arg(rules.SizeX)
                             .arg(rules.SizeY)
                             .arg(ships.join(QStringLiteral(", ")));
    if (m_question && !m_question(text)) {
        m_session->DeclineRules();
        m_active = false;
        return;
    }
    // The host's rules lay out this game's boards only: the player's own
    // variant stays the one of the next game against the Pirate.
    const QString peer = QString::fromStdString(m_session->Game()->PeerName());
    if (!StartGame(rules) || !m_session->AcceptRules(m_game.PlayerBoard())) {
        m_session->DeclineRules();
        return;
    }
    m_peerName = peer;
}

// The session's coin decides who opens.
void TNetPlay::OnStarted(TNetSide first)
{
    if (!m_opponent)
        return;
    emit Report(m_game.Open(first == TNetSide::Peer));
    OnTurn(first);
}

void TNetPlay::OnTurn(TNetSide side)
{
    if (!Active())
        return;
    m_status = side == TNetSide::Me ? tr("Ваш ход; соперник: %1").arg(m_peerName) : tr("Ходит %1").arg(m_peerName);
    emit StatusChanged(m_status);
}

// The last half minute of a limit is counted down beside whose turn it is.
void TNetPlay::OnTimeLeft(TNetSide side, int seconds)
{
    if (!Active() || side == TNetSide::None || seconds < 0 || seconds > kCountdownSeconds)
        return;
    const TNetGame* game = m_session->Game();
    const bool playing = game && game->Phase() == TNetPhase::Playing;
    const QString base = playing ? m_status : side == TNetSide::Me ? tr("Ваш ответ") : tr("Жду соперника");
    emit StatusChanged(tr("%1 — осталось %2 с").arg(base).arg(seconds));
}

void TNetPlay::OnOver(TNetSide winner, TNetReason reason, TNetSide cause)
{
    StopBeacon();
    m_active = false;
    if (reason == TNetReason::Finished) {
        // The game has shown its end already: no turn is left to announce. A
        // winning opponent's fleet comes with its reveal; the game then shows
        // its unfound ships.
        emit StatusChanged(ReasonText(reason, cause, winner));
        if (m_opponent)
            m_opponent->FleetRevealed();
        return;
    }
    const QString text = ReasonText(reason, cause, winner);
    emit StatusChanged(text);
    if (reason == TNetReason::Left && cause == TNetSide::Me)
        return; // the player left: what comes next is the player's own choice
    emit Finished(text);
    if (!m_opponent)
        return;
    if (winner == TNetSide::Me)
        emit Report(m_game.OpponentForfeits());
    else if (winner == TNetSide::Peer)
        emit Report(m_game.PlayerForfeits());
}

QString TNetPlay::ReasonText(TNetReason reason, TNetSide cause, TNetSide winner)
{
    const bool mine = cause == TNetSide::Me;
    const bool won = winner == TNetSide::Me, lost = winner == TNetSide::Peer;
    switch (reason) {
    case TNetReason::Finished:
        return tr("Конец Игры");
    case TNetReason::Left:
        if (mine)
            return lost ? tr("Вы покинули игру — победа за соперником.") : tr("Вы покинули игру.");
        return won ? tr("Соперник покинул игру — победа за вами.") : tr("Соперник покинул игру.");
    case TNetReason::Timeout:
        if (mine)
            return lost ? tr("Ваше время вышло — победа за соперником.") : tr("Ваше время вышло. Игра окончена.");
        return won ? tr("Соперник не сделал ход вовремя — победа за вами.")
                   : tr("Соперник не ответил вовремя. Игра окончена.");
    case TNetReason::Dropped:
        return won ? tr("Соперник пропал со связи и не вернулся — победа за вами.")
                   : tr("Связь с соперником потеряна и не восстановилась. Игра окончена.");
    case TNetReason::RevealRefused:
        return tr("Соперник не показал свой флот в конце игры — победа за вами.");
    case TNetReason::CommitMismatch:
    case TNetReason::BadFleet:
    case TNetReason::LiedAnswer:
    case TNetReason::BadAnswer:
    case TNetReason::BadCoin:
    case TNetReason::Mirrored:
    case TNetReason::NoShotLeft:
        return won ? tr("Соперник сжульничал: его ответы не сходятся с его флотом — победа за вами.")
                   : tr("Соперник прислал подложные данные. Игра окончена.");
    case TNetReason::Declined:
        return mine ? tr("Вы отказались от игры.") : tr("Соперник отказался от игры.");
    case TNetReason::Busy:
        return tr("У этого сервера уже есть соперник.");
    case TNetReason::BadVersion:
        return tr("У соперника другая версия программы: сетевая игра с ним невозможна.");
    case TNetReason::ResumeRefused:
        return tr("Сервер не принял возвращение в игру.");
    case TNetReason::Flood:
        return won ? tr("Соперник засыпал линию сообщениями — победа за вами.")
                   : tr("Соперник засыпал линию сообщениями. Игра окончена.");
    case TNetReason::NoRandom:
        return tr("Система не дала случайных чисел для сетевой игры.");
    default:
        return won ? tr("Соперник прислал неверное сообщение — победа за вами.")
                   : tr("Соперник прислал неверное сообщение. Игра окончена.");
    }
}
