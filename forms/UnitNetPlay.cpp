// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetPlay.h"

#include <QNetworkInterface>

#include <memory>

#include "game/UnitGame.h"
#include "net/UnitNetOpponent.h"
#include "net/UnitNetServer.h"

TNetPlay::TNetPlay(TGame& game, QObject* parent)
    : QObject(parent)
    , m_game(game)
    , m_session(new TNetSession(game.Random(), this))
    , m_beacon(new TDataModuleNet(this))
    , m_discoveryPort(TDataModuleNet::kDiscoveryPort)
{
    connect(m_session, &TNetSession::peerConnected, this, &TNetPlay::OnPeer);
    connect(m_session, &TNetSession::rulesReceived, this, &TNetPlay::OnRules);
    connect(m_session, &TNetSession::gameStarted, this, &TNetPlay::OnStarted);
    connect(m_session, &TNetSession::turnChanged, this, &TNetPlay::OnTurn);
    connect(m_session, &TNetSession::gameOver, this, &TNetPlay::OnOver);
    connect(m_session, &TNetSession::connectionDropped, this,
            [this]() { emit statusChanged(tr("Связь потеряна, восстанавливаю...")); });
    // After a reconnection the turn is worked out afresh, which also replaces the text about the
    // lost connection.
    connect(m_session, &TNetSession::resumed, this, [this]() { OnTurn(MyTurn()); });
}

// A game still running is left, and the other side told.
TNetPlay::~TNetPlay()
{
    // The session is a child of this object and is deleted only after this body, so it can still
    // be used here.
    if (Active())
        m_session->Leave();
}

void TNetPlay::SetBeaconTargets(std::function<QList<QHostAddress>()> targets, quint16 discoveryPort,
                                const QHostAddress& listenAddress)
{
    // Host reads the port when it starts the beacon, and the network page reads port and address
    // when it starts listening, so set them before either.
    m_discoveryAddress = listenAddress;
    m_beacon->SetBroadcastTargets(std::move(targets));
    m_discoveryPort = discoveryPort;
}

QStringList TNetPlay::OwnAddresses()
{
    QStringList list;
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            list << address.toString();
    return list;
}

bool TNetPlay::Active() const { return m_active && m_session->Active(); }
// Join also starts with an empty peer name; the server port is what tells a host from a joining
// player.
bool TNetPlay::Hosting() const { return Active() && m_peerName.isEmpty() && Port() != 0; }
bool TNetPlay::Announcing() const { return m_beacon->Listening(); }

bool TNetPlay::MyTurn() const
{
    const TNetGame* game = m_session->Game();
    // While a shot still waits for its answer it is not the player's turn, even if the session's
    // game says Me.
    return Active() && game && game->Phase() == TNetPhase::Playing && game->Turn() == TNetSide::Me &&
           !game->AnswerPending();
}

// Both boards laid out for the configured rules, the other fleet on the other machine.
void TNetPlay::StartGame()
{
    m_opponent = new TNetOpponent(*m_session);
    // The game takes ownership; m_opponent stays as a plain pointer for the network calls and must
    // be cleared whenever the game's opponent is replaced, as Restore does.
    m_game.SetOpponent(std::unique_ptr<TOpponent>(m_opponent));
    m_game.Config().GameMode = TGameMode::Network;
    // Forgets the peer of an earlier game. OnRules, where the peer is already known, has to fetch
    // the name again afterwards.
    m_peerName.clear();
    m_active = true;
    emit boardsReady(m_game.NewGame());
}

bool TNetPlay::Host(const QString& name, quint16 port, const QHostAddress& address)
{
    // Ends any earlier game first, so its opponent and mode are undone before new ones are set.
    Leave();
    m_name = name;
    StartGame();
    TNetRules rules;
    rules.SizeX = m_game.Config().BoardSizeX;
    rules.SizeY = m_game.Config().BoardSizeY;
    rules.Plan = m_game.Config().FleetPlan;
    if (!m_session->HostGame(name, rules, m_game.PlayerBoard(), port, address)) {
        // StartGame has already installed the network opponent and mode, so a failed opening has
        // to take them back.
        Restore();
        return false;
    }
    TNetAnnouncement game;
    game.Name = name.toStdString();
    // The port the session reports is announced, not the one asked for.
    game.Port = m_session->ServerPort();
    game.SizeX = rules.SizeX;
    game.SizeY = rules.SizeY;
    // A game hosted on loopback is announced from loopback too; any other address announces from
    // all IPv4 interfaces.
    const QHostAddress beaconAddress = address.isLoopback() ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::AnyIPv4);
    m_beacon->StartBeacon(game, m_discoveryPort, 1000, beaconAddress);
    const QStringList own = OwnAddresses();
    emit statusChanged(own.isEmpty() ? tr("Жду соперника, порт %1").arg(game.Port)
                                     : tr("Жду соперника: %1, порт %2").arg(own.join(QStringLiteral(", "))).arg(game.Port));
    return true;
}

void TNetPlay::Join(const QString& name, const QString& host, quint16 port)
{
    Leave();
    m_name = name;
    m_peerName.clear();
    // GameMode stays as it was until the rules are accepted, so leaving before then has no
    // opponent to undo.
    m_active = true;
    m_session->JoinGame(name, host, port);
    emit statusChanged(tr("Соединяюсь с %1:%2...").arg(host).arg(port));
}

void TNetPlay::Leave()
{
    StopBeacon();
    if (m_session->Active())
        m_session->Leave();
    m_active = false;
    // Also reached after a game that ended by itself: OnOver clears m_active but leaves the mode
    // and opponent in place, and they are undone here.
    if (m_game.Config().GameMode == TGameMode::Network)
        Restore();
}

void TNetPlay::StopBeacon() { m_beacon->StopBeacon(); }

// The Pirate comes back for the next game.
void TNetPlay::Restore()
{
    StopBeacon();
    m_active = false;
    // Cleared before SetOpponent, which ends the game's ownership of the object it points to.
    m_opponent = nullptr;
    m_game.SetOpponent(nullptr);
    m_game.Config().GameMode = TGameMode::Computer;
}

void TNetPlay::OnPeer(const QString& name)
{
    m_peerName = name;
    StopBeacon(); // a host takes one opponent
    emit statusChanged(tr("Соперник: %1").arg(name));
}

void TNetPlay::OnRules(int sizeX, int sizeY, const QList<int>& plan)
{
    QStringList ships;
    // plan[length - 1] is the number of ships of that length, listed longest first: {4, 3, 2, 1}
    // reads "1 x 4, 2 x 3, 3 x 2, 4 x 1". Lengths without ships are left out.
    for (int length = static_cast<int>(plan.size()); length >= 1; --length)
        if (plan[length - 1] > 0)
            ships << tr("%1 x %2").arg(plan[length - 1]).arg(length);
    const QString text = tr("%1 предлагает игру на поле %2 x %3, корабли (число x длина): %4. Играть?")
                             .arg(m_peerName)
                             .arg(sizeX)
                             .arg(sizeY)
                             .arg(ships.join(QStringLiteral(", ")));
    // With no question set, the rules are accepted without asking.
    if (m_question && !m_question(text)) {
        m_session->DeclineRules();
        m_active = false;
        return;
    }
    // The host's rules lay out this game's boards only: the player's own
    // variant stays the one of the next game against the Pirate.
    TGameConfig& config = m_game.Config();
    // A copy, because config refers to the game's live settings. GameMode is not among the fields
    // put back below: it must stay Network while this game is played.
    const TGameConfig own = config;
    config.BoardSizeX = static_cast<std::uint8_t>(sizeX);
    config.BoardSizeY = static_cast<std::uint8_t>(sizeY);
    config.FleetPlan.assign(plan.begin(), plan.end());
    StartGame();
    config.GameKind = own.GameKind;
    config.BoardSizeX = own.BoardSizeX;
    config.BoardSizeY = own.BoardSizeY;
    config.FleetPlan = own.FleetPlan;
    m_peerName = QString::fromStdString(m_session->Game()->PeerName());
    if (!m_session->AcceptRules(m_game.PlayerBoard()))
        m_session->DeclineRules();
}

// The session's coin decides who opens, whatever the game drew.
void TNetPlay::OnStarted(bool meFirst)
{
    if (!m_opponent)
        return;
    // The game may have drawn the other side to open. If the player opens, that waiting turn is
    // ended; if the opponent opens, its turn is begun unless one is pending already.
    if (meFirst)
        m_opponent->EndPendingTurn();
    else if (!m_opponent->TurnPending())
        emit report(m_game.OpponentOpens());
    OnTurn(meFirst);
}

void TNetPlay::OnTurn(bool myTurn)
{
    if (!Active())
        return;
    emit statusChanged(myTurn ? tr("Ваш ход; соперник: %1").arg(m_peerName) : tr("Ходит %1").arg(m_peerName));
}

void TNetPlay::OnOver(int winner, int reason, bool local)
{
    StopBeacon();
    // Cleared before any signal goes out, so listeners find the game inactive and a late OnTurn
    // announces nothing.
    m_active = false;
    if (reason == static_cast<int>(TNetReason::Finished)) {
        // The game has shown its end already: no turn is left to announce. A
        // winning opponent's fleet comes with its reveal; the game then shows
        // its unfound ships.
        emit statusChanged(ReasonText(reason, local));
        if (m_opponent)
            m_opponent->FleetRevealed();
        return;
    }
    const QString text = ReasonText(reason, local);
    emit statusChanged(text);
    emit finished(text);
    // Only a win through the other side's lie is reported to the game as a forfeit; a dropped link
    // or a timeout is not.
    if (winner == static_cast<int>(TNetSide::Me) && LostByLying(reason) && m_opponent)
        emit report(m_game.OpponentForfeits());
}

// A lie, or a fleet kept hidden at the end, loses the game for the side that did it.
bool TNetPlay::LostByLying(int reason)
{
    switch (static_cast<TNetReason>(reason)) {
    case TNetReason::CommitMismatch:
    case TNetReason::BadFleet:
    case TNetReason::LiedAnswer:
    case TNetReason::BadAnswer:
    case TNetReason::NoShotLeft:
    case TNetReason::RevealRefused:
        return true;
    default:
        return false;
    }
}

QString TNetPlay::ReasonText(int reason, bool local)
{
    // `local` matters only for Declined and PeerLeft, where either side may have acted. Values
    // outside the enum get the default text.
    switch (static_cast<TNetReason>(reason)) {
    case TNetReason::Finished:
        return tr("Конец Игры");
    case TNetReason::CommitMismatch:
    case TNetReason::BadFleet:
    case TNetReason::LiedAnswer:
    case TNetReason::BadAnswer:
    case TNetReason::BadCoin:
    case TNetReason::NoShotLeft:
        return tr("Соперник сжульничал: его ответы не сходятся с его флотом. Игра засчитана ему поражением.");
    case TNetReason::RevealRefused:
        return tr("Соперник не показал свой флот в конце игры. Игра засчитана ему поражением.");
    case TNetReason::Declined:
        return local ? tr("Вы отказались от игры.") : tr("Соперник отказался от игры.");
    case TNetReason::PeerLeft:
        return local ? tr("Вы покинули игру.") : tr("Соперник покинул игру.");
    case TNetReason::Timeout:
        return tr("Соперник не отвечает. Игра окончена.");
    case TNetReason::Dropped:
        return tr("Связь с соперником потеряна и не восстановилась. Игра окончена.");
    case TNetReason::Busy:
        return tr("У этого сервера уже есть соперник.");
    case TNetReason::ResumeRefused:
        return tr("Сервер не принял возвращение в игру.");
    default:
        return tr("Соперник прислал неверное сообщение. Игра окончена.");
    }
}
