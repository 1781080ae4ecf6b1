// SPDX-License-Identifier: GPL-3.0-or-later
// shtormal-sim's network mode: whole network games of the Pirate against
// another peer, through the game's own protocol and transport.
#include "SimNet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "CheatPeer.h"
#include "SimNumber.h"
#include "UnitGameConfig.h"
#include "UnitRandom.h"
#include "net/LineHangUp.h"
#include "net/UnitNetPirate.h"
#include "net/UnitNetSession.h"

#include <QTcpSocket>
#include <vector>

namespace {

struct TNetOptions
{
    bool host = false;
    QString address = QStringLiteral("127.0.0.1"); // join: the host; host: where to listen
    quint16 port = 0;
    long games = 1;
    std::uint32_t seed = 1;
    int variant = Variant::Botsman;
    QString name = QStringLiteral("Пират");
    int windowMs = 60000;
    int setupSeconds = 60, turnSeconds = 180; // host: the limits of its rules
    std::vector<TCheat> cheats;               // join: played in turn, one a game; none: the Pirate
};

std::optional<std::vector<TCheat>> CheatsNamed(std::string_view name)
{
    using C = TCheat;
    if (name == "lie")
        return std::vector<C>{C::LieAndLeave, C::LieAndShow};
    if (name == "quit")
        return std::vector<C>{C::Quit, C::HangUp};
    if (name == "stall")
        return std::vector<C>{C::Stall};
    if (name == "replay")
        return std::vector<C>{C::Replay};
    if (name == "mixed")
        return std::vector<C>{C::LieAndLeave, C::Quit, C::Stall, C::Replay, C::LieAndShow, C::HangUp};
    return std::nullopt;
}

void NetUsage()
{
    std::fprintf(stderr,
                 "usage: shtormal-sim --net-host PORT [--bind ADDRESS] [--variant K] [common]\n"
                 "       (PORT 0: any free port, told first as: net listening port=...)\n"
                 "       (host also: [--setup-seconds N] [--turn-seconds N], 10 to 3600)\n"
                 "       shtormal-sim --net-join HOST:PORT [--cheat lie|quit|stall|replay|mixed] [common]\n"
                 "  common: [--games N] [--seed S] [--name NAME] [--window MS]\n"
                 "Plays N network games with the Pirate's strategy and prints:\n"
                 "net games=N finished=... won=... lost=... unfinished=... forfeits_won=... forfeits_lost=... "
                 "shots=... shots_per_s=...\n");
}

std::optional<TNetOptions> ParseNet(int argc, char** argv)
{
    TNetOptions o;
    bool hostAddressGiven = false;
    for (int i = 1; i + 1 < argc + 1; i += 2) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string_view value = argv[i + 1];
        if (name == "--net-host") {
            const auto port = ParseNumber<int>(value, 0, 65535); // 0: any free port, printed once listening
            if (!port)
                return std::nullopt;
            o.host = true, o.port = static_cast<quint16>(*port);
        } else if (name == "--net-join") {
            const std::size_t colon = value.rfind(':');
            const auto port = colon == std::string_view::npos ? std::nullopt
                                                              : ParseNumber<int>(value.substr(colon + 1), 1, 65535);
            if (!port || colon == 0)
                return std::nullopt;
            o.address = QString::fromUtf8(value.data(), static_cast<qsizetype>(colon));
            o.port = static_cast<quint16>(*port);
            hostAddressGiven = true;
        } else if (name == "--bind") {
            if (QHostAddress(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()))).isNull())
                return std::nullopt;
            o.address = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else if (name == "--games") {
            const auto n = ParseNumber<long>(value, 1, 1'000'000);
            if (!n)
                return std::nullopt;
            o.games = *n;
        } else if (name == "--seed") {
            const auto s = ParseNumber<std::uint32_t>(value, 0, UINT32_MAX);
            if (!s)
                return std::nullopt;
            o.seed = *s;
        } else if (name == "--variant") {
            const auto k = ParseNumber<int>(value, Variant::Yunga, Variant::Admiral);
            if (!k)
                return std::nullopt;
            o.variant = *k;
        } else if (name == "--name") {
            o.name = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else if (name == "--setup-seconds" || name == "--turn-seconds") {
            const auto n = ParseNumber<int>(value, 10, 3600);
            if (!n)
                return std::nullopt;
            (name == "--setup-seconds" ? o.setupSeconds : o.turnSeconds) = *n;
        } else if (name == "--cheat") {
            const auto cheats = CheatsNamed(value);
            if (!cheats)
                return std::nullopt;
            o.cheats = *cheats;
        } else if (name == "--window") {
            const auto ms = ParseNumber<int>(value, 100, 600000);
            if (!ms)
                return std::nullopt;
            o.windowMs = *ms;
        } else {
            return std::nullopt;
        }
    }
    if (o.host == hostAddressGiven ||
        (o.host && !o.cheats.empty())) // exactly one of host and join; only a joiner cheats
        return std::nullopt;
    return o;
}

// Plays the games one after another and quits when they are done.
class TNetSim : public QObject
{
public:
    // The last term keeps two peers started with the same seed from drawing the same numbers: with
    // seed 1 the host's generators get 3 and 6, the joining side's 4 and 7.
    explicit TNetSim(const TNetOptions& options)
        : m_options(options)
        , m_shooter(options.seed * 2 + (options.host ? 1 : 2))
        , m_fleetRandom(options.seed * 5 + (options.host ? 1 : 2))
    {
    }

    // The clock starts once for the whole run, so shots_per_s also counts waiting for the peer and
    // the pauses between games. False means that the host could not listen.
    bool Start()
    {
        m_clock.start();
        return NextGame();
    }

    // Unfinished games don't count as failure; only a later game that could not be started does.
    int ExitCode() const { return m_failed ? 1 : 0; }

private:
    bool NextGame()
    {
        m_pirate.reset();
        TNetSessionOptions session;
        session.Timings.ReconnectWindowMs = m_options.windowMs;
        session.Timings.ReconnectRetryMs = 50;
        m_session = std::make_unique<TNetSession>(m_shooter, nullptr, std::move(session));
        m_pirate = std::make_unique<TNetPirate>(*m_session, m_fleetRandom);
        connect(m_session.get(), &TNetSession::GameOver, this, &TNetSim::OnGameOver);
        if (!m_options.host) {
            m_session->JoinGame(m_options.name, m_options.address, m_options.port);
            return true;
        }
        TGameConfig config;
        config.ApplyVariant(m_options.variant);
        const TNetRules rules{config.BoardSizeX, config.BoardSizeY, config.FleetPlan,
                              static_cast<std::uint16_t>(m_options.setupSeconds),
                              static_cast<std::uint16_t>(m_options.turnSeconds)};
        TPirat fleet(m_fleetRandom);
        fleet.SetSize(rules.SizeX, rules.SizeY);
        fleet.PlaceFleet(rules.Plan);
        if (!m_session->HostGame(m_options.name, rules, fleet, m_options.port, QHostAddress(m_options.address))) {
            std::fprintf(stderr, "shtormal-sim: cannot listen on %s:%u\n", qPrintable(m_options.address),
                         unsigned(m_options.port));
            return false;
        }
        if (m_options.port == 0) { // chosen by the system: told once, and kept for the later games
            m_options.port = m_session->ServerPort();
            std::printf("net listening port=%u\n", unsigned(m_options.port));
            std::fflush(stdout);
        }
        return true;
    }

    void OnGameOver(TNetSide winner, TNetReason reason, TNetSide cause)
    {
        // The host may still be closing the last game: knock again a little later.
        if (!m_options.host && reason == TNetReason::Busy && cause == TNetSide::Peer && m_busyRetries < kBusyRetries) {
            ++m_busyRetries;
            QTimer::singleShot(kBusyPauseMs, this, [this] { NextGame(); });
            return;
        }
        m_busyRetries = 0;
        ++m_played;
        m_shots += m_pirate->Shots();
        if (reason == TNetReason::Finished) {
            ++m_finished;
            (winner == TNetSide::Me ? m_won : m_lost)++;
        } else {
            ++m_unfinished;
            if (winner != TNetSide::None) // a forfeit: the game counts for the side that stayed
                (winner == TNetSide::Me ? m_forfeitWon : m_forfeitLost)++;
            if (std::getenv("SHTORMAL_SIM_DEBUG"))
                std::fprintf(stderr, "game %ld: reason %d%s\n", m_played, static_cast<int>(reason),
                             cause == TNetSide::Peer ? " (the other side's doing)" : "");
        }
        QTimer::singleShot(0, this, [this] {
            if (m_played >= m_options.games) {
                Report();
                QCoreApplication::exit(ExitCode());
            } else if (!NextGame()) {
                m_failed = true;
                Report();
                QCoreApplication::exit(1);
            }
        });
    }

    void Report()
    {
        const double seconds = m_clock.elapsed() / 1000.0;
        std::printf("net games=%ld finished=%ld won=%ld lost=%ld unfinished=%ld forfeits_won=%ld forfeits_lost=%ld "
                    "shots=%ld shots_per_s=%.0f\n",
                    m_played, m_finished, m_won, m_lost, m_unfinished, m_forfeitWon, m_forfeitLost, m_shots,
                    seconds > 0 ? m_shots / seconds : 0.0);
        std::fflush(stdout);
    }

    static constexpr int kBusyRetries = 100;
    static constexpr int kBusyPauseMs = 50;

    TNetOptions m_options;
    int m_busyRetries = 0;
    TRandom m_shooter;
    TRandom m_fleetRandom;
    std::unique_ptr<TNetSession> m_session;
    std::unique_ptr<TNetPirate> m_pirate;
    QElapsedTimer m_clock;
    long m_played = 0, m_finished = 0, m_won = 0, m_lost = 0, m_unfinished = 0, m_shots = 0;
    long m_forfeitWon = 0, m_forfeitLost = 0;
    bool m_failed = false;
};

// A joining side that cheats in every game (TCheatPeer), one game after
// another on a fresh line each; the host's output tells how each ended.
class TCheatSim : public QObject
{
public:
    explicit TCheatSim(const TNetOptions& options)
        : m_options(options)
    {
    }

    void Start()
    {
        m_heartbeat.setInterval(1000);
        connect(&m_heartbeat, &QTimer::timeout, this, [this] {
            const TNetBytes beat = TNetGame::HeartbeatFrame();
            if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
                m_socket->write(reinterpret_cast<const char*>(beat.data()), static_cast<qint64>(beat.size()));
        });
        m_heartbeat.start();
        NextGame();
    }

private:
    void NextGame()
    {
        const TCheat cheat = m_options.cheats[static_cast<std::size_t>(m_played) % m_options.cheats.size()];
        m_peer = std::make_unique<TCheatPeer>(cheat, m_options.name.toStdString(),
                                              m_options.seed + static_cast<std::uint32_t>(m_played));
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, [this] { Write(m_peer->Hello()); });
        connect(m_socket, &QTcpSocket::readyRead, this, &TCheatSim::OnRead);
        connect(m_socket, &QTcpSocket::disconnected, this, &TCheatSim::GameDone);
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
                GameDone();
        });
        m_socket->connectToHost(m_options.address, m_options.port);
    }

    void Write(const TNetBytes& bytes)
    {
        if (!bytes.empty())
            m_socket->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    void OnRead()
    {
        const QByteArray bytes = m_socket->readAll();
        m_peer->Receive(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size()));
        if (m_peer->HangUp()) {
            m_socket->abort();
            return;
        }
        Write(m_peer->TakeOutgoing());
        if (m_peer->Over())
            HangUpOnceWritten(m_socket);
    }

    void GameDone()
    {
        QTcpSocket* socket = m_socket;
        if (!socket)
            return;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->deleteLater();
        if (m_peer->Greeted()) { // a line the host turned away at once (still closing the last game) is tried again
            ++m_played;
            m_fairWins += m_peer->WonFairly();
            m_failures = 0;
        } else {
            ++m_failures;
        }
        if (m_played >= m_options.games || m_failures > kMaxFailures) {
            std::printf("net cheat games=%ld fair_wins=%ld\n", m_played, m_fairWins);
            std::fflush(stdout);
            QCoreApplication::exit(0);
            return;
        }
        QTimer::singleShot(50, this, [this] { NextGame(); });
    }

    TNetOptions m_options;
    std::unique_ptr<TCheatPeer> m_peer;
    QTcpSocket* m_socket = nullptr;
    QTimer m_heartbeat;
    static constexpr int kMaxFailures = 200; // lines in a row with no game: the host is gone
    long m_played = 0;
    int m_failures = 0;
    long m_fairWins = 0; // games won before the cheat began: the host's losses, rightly
};

} // namespace

bool RunNetSim(int argc, char** argv, int& exitCode)
{
    bool wanted = false;
    for (int i = 1; i < argc; ++i)
        wanted = wanted || std::string_view(argv[i]) == "--net-host" || std::string_view(argv[i]) == "--net-join";
    if (!wanted)
        return false;
    const std::optional<TNetOptions> options = ParseNet(argc, argv);
    if (!options) {
        NetUsage();
        exitCode = 2;
        return true;
    }
    QCoreApplication app(argc, argv);
    if (!options->cheats.empty()) {
        TCheatSim cheat(*options);
        cheat.Start();
        exitCode = QCoreApplication::exec();
        return true;
    }
    TNetSim sim(*options);
    if (!sim.Start()) {
        exitCode = 1;
        return true;
    }
    exitCode = QCoreApplication::exec();
    return true;
}
