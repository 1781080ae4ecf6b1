// SPDX-License-Identifier: GPL-3.0-or-later
// The main window playing a network game over loopback against a session
// the test drives with the Pirate's strategy: whole games, the end of a game
// the opponent wins, a lying opponent, a dropped line, the host's rules.
#include <QAction>
#include <QHostAddress>

#include "LoopbackProxy.h"
#include "MainFixture.h"
#include "NetPlayOptions.h"
#include "WaitFor.h"
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include "forms/UnitOptionsGame.h"
#include "game/UnitNetFleet.h"
#include "net/UnitNetPage.h"
#include "net/UnitNetPirate.h"
#include "net/UnitNetPlay.h"
#include "net/UnitNetSession.h"
#include "platform/PlayStatistics.h"
#include "sound/UnitSoundOutput.h"

namespace mainwindowtest {
namespace {

// The window's network game is the module's TNetPlay, linked into the tests.
TNetPlay& NetPlayOf(TFormMain& main)
{
    return static_cast<TNetPlay&>(main.NetPlay());
}

// Quick heartbeats and retries; nothing here waits for a timeout, so silence,
// overdue replies and the reconnect window are given room for a loaded machine.
constexpr TNetTimings kFast{100, 15000, 15000, 15000, 50};
constexpr quint16 kDiscoveryPort = 47991; // announcements stay on loopback

class MainNetGameTest : public MainWindowFixture
{
protected:
    // The window's network game and the peer on `timings`, the window's on
    // the test's clock once netClock is set.
    explicit MainNetGameTest(const TNetTimings& timings = kFast)
        : m_netOptions(OnTheTestsClock(testsupport::LoopbackNetPlay(kDiscoveryPort, timings)))
        , peer{peerRandom, nullptr, {timings}}
    {
    }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Answerer(); // the rules question, end notices
        QObject::connect(&peer, &TNetSession::GameOver, [this](TNetSide winner, TNetReason reason, TNetSide cause) {
            peerOver = {true, winner, reason, cause};
        });
    }

    void HostAndJoin()
    {
        ASSERT_TRUE(NetPlayOf(Main()).Host(QStringLiteral("Капитан"), 0, QHostAddress(QHostAddress::LocalHost)));
        ASSERT_TRUE(NetPlayOf(Main()).Announcing());
        peer.JoinGame(QStringLiteral("Сосед"), QStringLiteral("127.0.0.1"), NetPlayOf(Main()).Port());
        ASSERT_EVENTUALLY(peer.Game() && peer.Game()->Phase() == TNetPhase::Playing);
        EXPECT_FALSE(NetPlayOf(Main()).Announcing()); // one opponent: the beacon stops
    }

    // The player's next shot, at the first cell of the left grid not fired at.
    bool ShootOnce()
    {
        return ShootWhere([](int, int) { return true; });
    }

    // The player's next shot, at the first cell not fired at that `wanted` takes.
    bool ShootWhere(const std::function<bool(int x, int y)>& wanted)
    {
        if (!NetPlayOf(Main()).MyTurn())
            return false;
        for (int x = 1; x <= Pirate().SizeX; ++x)
            for (int y = 1; y <= Pirate().SizeY; ++y)
                if (Pirate().ShotMap.at(x, y) == CellCode::Water && wanted(x, y)) {
                    Click(Left(), x, y);
                    return true;
                }
        return false;
    }

    // The peer's own fleet, which the test may aim at or avoid.
    const TPirat& PeerFleet() { return peer.Game()->MyBoard(); }
    bool PeerShipAt(int x, int y) { return PeerFleet().ShipMap.at(x, y) > 0; }

    // The peer hosts `rules` on loopback and the window joins it at `port`
    // (the peer's own port when 0), taking the host's rules.
    void PeerHosts(const TNetRules& rules)
    {
        TPirat fleet(peerRandom);
        fleet.SetSize(rules.SizeX, rules.SizeY);
        ASSERT_TRUE(fleet.PlaceFleet(rules.Plan));
        ASSERT_TRUE(peer.HostGame(QStringLiteral("Хозяин"), rules, fleet, 0, QHostAddress(QHostAddress::LocalHost)));
    }
    void JoinPeer(quint16 port = 0)
    {
        Answerer().SetAnswer(QMessageBox::Yes);
        NetPlayOf(Main()).Join(QStringLiteral("Гость"), QStringLiteral("127.0.0.1"), port ? port : peer.ServerPort());
        ASSERT_EVENTUALLY(peer.Game()->Phase() == TNetPhase::Playing && Main().NetPlay().Playing());
    }
    // Shoots by `wanted` until both sides of the game are over. The side that
    // sinks the last ship ends first: the other ends only once the winner's
    // reveal has come and been checked.
    bool PlayToTheEnd(const std::function<bool(int x, int y)>& wanted, int timeoutMs = 60000)
    {
        return testsupport::WaitFor(
            [&]() {
                ShootWhere(wanted);
                return peerOver.over && !Main().Game().InProgress();
            },
            timeoutMs);
    }

    int CellsShowing(std::int8_t code)
    {
        int count = 0;
        for (int x = 1; x <= Pirate().SizeX; ++x)
            for (int y = 1; y <= Pirate().SizeY; ++y)
                count += Pirate().ShotMap.at(x, y) == code;
        return count;
    }

    bool AnyStatistics()
    {
        for (int kind = 0; kind < Variant::Count; ++kind)
            if (TPlayStatistics(Main().Store()).Read(Main().Config().PirateLevel, kind).played != 0)
                return true;
        return false;
    }

    bool BoxSaid(const QString& text)
    {
        const auto& boxes = Answerer().boxes;
        return std::any_of(boxes.begin(), boxes.end(), [&](const ModalAnswerer::Box& b) { return b.text == text; });
    }

    struct TOver
    {
        bool over = false;
        TNetSide winner = TNetSide::None;
        TNetReason reason = TNetReason::Finished;
        TNetSide cause = TNetSide::None;
    };
    TOver peerOver; // what the peer was told at the end

    // What the limits of the window's next game are counted by; empty: the system's clock.
    std::function<std::int64_t()> netClock;

    TNetPlayOptions OnTheTestsClock(TNetPlayOptions options)
    {
        options.Session.Clock = [this, system = SystemNetClock()] { return netClock ? netClock() : system(); };
        return options;
    }

    testsupport::NetPlayOptionsScope m_netOptions;
    TRandom peerRandom{7};
    TNetSession peer;
    TNetPirate pirate{peer, peerRandom};
};

// Only the pause between reconnections is short: nothing here waits for a timeout.
class MainNetGamePatientTest : public MainNetGameTest
{
protected:
    static constexpr TNetTimings kPatient{100, 60000, 60000, 60000, 20};
    MainNetGamePatientTest()
        : MainNetGameTest(kPatient)
    {
    }
};

TEST_F(MainNetGameTest, WholeGamePlaysToItsEndOutsideTheRecords)
{
    HostAndJoin();
    EXPECT_TRUE(Main().NetPlay().Playing());
    EXPECT_FALSE(Main().Action(TActionId::SaveGame)->isEnabled());
    ASSERT_TRUE(PlayToTheEnd([](int, int) { return true; }));
    EXPECT_EQ(peerOver.reason, (TNetReason::Finished));
    // Both boards agree with what the other side saw of them.
    EXPECT_EQ(Pirate().AllSunk(), peer.Game()->MyBoard().AllSunk());
    EXPECT_EQ(Player().AllSunk(), peer.Game()->PeerBoard().AllSunk());
    EXPECT_FALSE(Main().Action(TActionId::SaveGame)->isEnabled());
    // Neither the hall of fame (its name box) nor the statistics took the game.
    EXPECT_EQ(Answerer().otherDialogs, 0);
    for (int kind = 0; kind < Variant::Count; ++kind)
        EXPECT_EQ(TPlayStatistics(Main().Store()).Read(Main().Config().PirateLevel, kind).played, 0);
    if (Player().AllSunk()) {
        ASSERT_FALSE(Answerer().boxes.empty());
        EXPECT_EQ(Answerer().boxes.back().text, QStringLiteral("Конец Игры: Сосед выиграл!!!"));
    } else {
        EXPECT_EQ(gameOverScreens, 1);
    }
    // The next new game is the Pirate's again, and may be saved.
    Main().Action(TActionId::NewGame)->trigger();
    EXPECT_FALSE(Main().NetPlay().Playing());
    EXPECT_TRUE(Main().Action(TActionId::SaveGame)->isEnabled());
}

// A hit on a ship still afloat is told as wounded, and the marks the player
// set on the opponent's board stay where they were when its answers come.
TEST_F(MainNetGameTest, AnAnswerShowsAWoundedShipAndKeepsThePlayersMarks)
{
    HostAndJoin();
    ASSERT_EVENTUALLY(NetPlayOf(Main()).MyTurn() || !Main().Game().InProgress());
    if (!NetPlayOf(Main()).MyTurn())
        GTEST_SKIP() << "the opponent's opening turn ended the game";
    QPoint marked, target;
    for (int x = 1; x <= Pirate().SizeX; ++x)
        for (int y = 1; y <= Pirate().SizeY; ++y) {
            if (Pirate().ShotMap.at(x, y) != CellCode::Water)
                continue;
            if (target.isNull() && PeerFleet().ShipMap.at(x, y) >= 2)
                target = {x, y};
            else if (marked.isNull() && !PeerShipAt(x, y))
                marked = {x, y};
        }
    ASSERT_FALSE(target.isNull() || marked.isNull());
    Click(Left(), marked.x(), marked.y(), Qt::RightButton);
    ASSERT_EQ(Pirate().ShotMap.at(marked.x(), marked.y()), CellCode::Mark);
    Click(Left(), target.x(), target.y());
    ASSERT_EVENTUALLY(Main().StatusText(TStatusPanel::Result) == QStringLiteral("Ранил!") ||
                      Main().StatusText(TStatusPanel::Result) == QStringLiteral("Убил!"));
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Ранил!"));
    EXPECT_GT(Pirate().ShotMap.at(target.x(), target.y()), 0) << "the hit is shown";
    EXPECT_EQ(Pirate().ShotMap.at(marked.x(), marked.y()), CellCode::Mark) << "the mark is kept";
}

// The player's turn runs on the game's clock: its last half minute is counted
// down in the status bar, and a turn let run out loses the game.
TEST_F(MainNetGameTest, ATurnLetRunOutIsCountedDownAndLost)
{
    auto now = std::make_shared<std::int64_t>(0);
    netClock = [now] { return *now; };
    HostAndJoin();
    ASSERT_EVENTUALLY(NetPlayOf(Main()).MyTurn());
    *now += 160000; // 20 s of the 3 minutes left
    const QString counting = QStringLiteral("Ваш ход; соперник: Сосед — осталось 20 с");
    ASSERT_EVENTUALLY(Main().StatusText(TStatusPanel::Result) == counting);
    *now += 20000;
    const QString lost = QStringLiteral("Ваше время вышло — победа за соперником.");
    ASSERT_EVENTUALLY(BoxSaid(lost));
    EXPECT_EQ(Main().Game().Winner(), TWinner::Pirate) << "the game is the opponent's";
    EXPECT_EVENTUALLY(BoxSaid(QStringLiteral("Конец Игры: Сосед выиграл!!!")));
    EXPECT_EVENTUALLY(peerOver.over);
    EXPECT_EQ(peerOver.winner, TNetSide::Me);
    EXPECT_EQ(peerOver.reason, TNetReason::Left);
    KeepScreenshot("net-turn-run-out");
}

// An opponent that leaves a game under way forfeits it: the player has won.
TEST_F(MainNetGameTest, OpponentLeavingMidGameForfeitsIt)
{
    HostAndJoin();
    ASSERT_TRUE(testsupport::WaitFor(
        [&]() {
            ShootOnce();
            return peer.Game()->PeerBoard().Shots + peer.Game()->MyBoard().Shots >= 6;
        },
        20000));
    peer.Leave();
    const QString text = QStringLiteral("Соперник покинул игру — победа за вами.");
    EXPECT_EVENTUALLY(!NetPlayOf(Main()).Active());
    EXPECT_EVENTUALLY(BoxSaid(text));
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), text);
    EXPECT_EQ(Main().Game().Winner(), TWinner::Player);
    EXPECT_EVENTUALLY(gameOverScreens == 1);
    EXPECT_EQ(peerOver.winner, TNetSide::Peer) << "the side that left counts the game lost";
    // Clicks after the end fire nothing.
    const int shots = Pirate().Shots;
    ShootOnce();
    Click(Left(), 1, 1);
    EXPECT_EQ(Pirate().Shots, shots);
}

TEST_F(MainNetGameTest, ClosingTheProgramTellsTheOpponent)
{
    HostAndJoin();
    Answerer().SetAnswer(QMessageBox::Yes); // "Точно закрыть?"
    Main().Action(TActionId::SysExit)->trigger();
    EXPECT_EVENTUALLY(peerOver.over);
    EXPECT_EQ(peerOver.reason, (TNetReason::Left));
    EXPECT_EQ(peerOver.winner, TNetSide::Me) << "the program that went has lost the game";
}

TEST_F(MainNetGameTest, PageListsAHostedGameOnlyWhileLooking)
{
    TNetPlay& net = NetPlayOf(Main());
    EXPECT_FALSE(net.Active()); // nothing bound or sent before a network game
    EXPECT_FALSE(net.Announcing());
    EXPECT_EQ(net.Port(), 0);
    TFormOptionsGame form(Main().Config(), Main().Preferences(), Main().Store(), nullptr);
    form.SetNetPlay(&net);
    form.show();
    auto* page = form.findChild<TNetPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Looking()); // another page is shown
    form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
    form.findChild<QCheckBox*>(QStringLiteral("CheckBoxNet"))->setChecked(true);
    form.findChild<QCheckBox*>(QStringLiteral("CheckBoxLocalServer"))->setChecked(false);
    ASSERT_TRUE(page->Looking());

    ASSERT_TRUE(net.Host(QStringLiteral("Капитан"), 0, QHostAddress(QHostAddress::LocalHost)));
    auto* games = form.findChild<QListWidget*>(QStringLiteral("ListGames"));
    auto* address = form.findChild<QLineEdit*>(QStringLiteral("EditHost"));
    // Other test processes may host on loopback at the same time: this game
    // is the row whose choice fills in this host's port, listed once.
    const QString ours = QStringLiteral("127.0.0.1:%1").arg(net.Port());
    auto rowsOfOurs = [&]() {
        QList<int> rows;
        for (int row = 0; row < games->count(); ++row) {
            games->setCurrentRow(row);
            if (address->text() == ours)
                rows.append(row);
        }
        return rows;
    };
    ASSERT_EVENTUALLY(!rowsOfOurs().isEmpty());
    const QList<int> rows = rowsOfOurs();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(games->item(rows.front())->text(), QStringLiteral("Капитан (10 x 10)"));

    form.reject();
    EXPECT_FALSE(page->Looking());
    net.Leave();
    EXPECT_FALSE(net.Announcing());
    EXPECT_EQ(net.Port(), 0);
    EXPECT_FALSE(Main().NetPlay().Playing());
}

// The name typed on the network page is there again the next time the
// options window opens, once it was left by OK; "Отмена" keeps the old one.
TEST_F(MainNetGameTest, ThePageKeepsThePlayersNameBetweenVisits)
{
    const auto visit = [&](const QString& type, bool ok) {
        TFormOptionsGame form(Main().Config(), Main().Preferences(), Main().Store(), nullptr);
        form.SetNetPlay(&NetPlayOf(Main()));
        form.show();
        auto* name = form.findChild<QLineEdit*>(QStringLiteral("EditName"));
        EXPECT_NE(name, nullptr);
        const QString shown = name ? name->text() : QString();
        if (name && !type.isNull())
            name->setText(type);
        form.findChild<QPushButton*>(ok ? QStringLiteral("SpeedButton2") : QStringLiteral("SpeedButton1"))->click();
        return shown;
    };
    EXPECT_EQ(visit(QStringLiteral("Капитан Врунгель"), true), QString());
    EXPECT_EQ(visit(QStringLiteral("Лом"), false), QStringLiteral("Капитан Врунгель"));
    EXPECT_EQ(visit(QString(), true), QStringLiteral("Капитан Врунгель")) << "Отмена kept the name kept before";
}

// The host's rules hold for the network game only: the next game against the
// Pirate is the player's own variant again, and nothing of it was stored.
TEST_F(MainNetGameTest, JoiningPlaysTheHostsRulesAndThenThePlayersOwnAgain)
{
    const QString settingsFile = Main().Store().FileName();
    auto settings = [&settingsFile]() {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray settingsBefore = settings();
    const TFleetPlan hostPlan{3, 3, 2, 2};
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "the game played to its end" : "the game left midway by a new game");
        peerOver = {};
        Answerer().boxes.clear();
        PeerHosts({12, 12, hostPlan});
        JoinPeer();
        ASSERT_FALSE(Answerer().boxes.empty());
        const QString question = Answerer().boxes.front().text;
        EXPECT_TRUE(question.contains(QStringLiteral("12 x 12"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("2 x 4, 2 x 3, 3 x 2, 3 x 1"))) << question.toStdString();
        EXPECT_EQ(Pirate().SizeX, 12);
        EXPECT_EQ(Player().SizeY, 12);
        EXPECT_EQ(peer.Game()->Rules().Plan, hostPlan);
        int shipCells = 0;
        for (int x = 1; x <= 12; ++x)
            for (int y = 1; y <= 12; ++y)
                shipCells += Player().ShipMap.at(x, y) > 0;
        EXPECT_EQ(shipCells, 3 * 1 + 3 * 2 + 2 * 3 + 2 * 4);
        if (finish) {
            ASSERT_TRUE(PlayToTheEnd([](int, int) { return true; }));
            EXPECT_EQ(peerOver.reason, (TNetReason::Finished));
            EXPECT_FALSE(Main().Game().InProgress());
        } else {
            ASSERT_TRUE(testsupport::WaitFor(
                [&]() {
                    ShootOnce();
                    return Pirate().Shots + Player().Shots >= 6;
                },
                20000));
        }
        Main().Action(TActionId::NewGame)->trigger();
        EXPECT_FALSE(Main().NetPlay().Playing());
        EXPECT_EQ(Main().Config().GameKind, Variant::Botsman);
        EXPECT_EQ(Pirate().SizeX, 10);
        EXPECT_EQ(Pirate().SizeY, 10);
        EXPECT_EQ(Player().SizeX, 10);
        EXPECT_EQ(Player().Fleet, (TFleetPlan{4, 3, 2, 1}));
        EXPECT_EQ(Pirate().Fleet, (TFleetPlan{4, 3, 2, 1}));
        if (!finish) {
            EXPECT_EVENTUALLY(peerOver.reason == (TNetReason::Left));
        }
    }
    EXPECT_EQ(settings(), settingsBefore);
}

// The opponent sinks the player's last ship: once its fleet is revealed and
// checked, its ships the player never found stand on the left grid, before
// the end is announced, as the Pirate's do; what the player found stays as it was.
TEST_F(MainNetGameTest, TheOpponentsUnfoundShipsAppearWhenItWins)
{
    PeerHosts({10, 10, {4, 3, 2, 1}});
    JoinPeer();
    // The player sinks one ship and wounds another, then fires at water only.
    std::vector<TCell> found;
    const TNetShip sunk = [&] {
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y)
                if (PeerFleet().ShipMap.at(x, y) >= 2)
                    return ShipThrough(PeerFleet(), std::uint8_t(x), std::uint8_t(y));
        return TNetShip{};
    }();
    ASSERT_GE(sunk.Len, 2);
    for (int i = 0; i < sunk.Len; ++i)
        found.push_back(sunk.AxisCode == Axis::AlongRow ? TCell{std::uint8_t(sunk.X + i), sunk.Y}
                                                        : TCell{sunk.X, std::uint8_t(sunk.Y + i)});
    const auto inSunk = [&](int x, int y) {
        return std::find(found.begin(), found.end(), TCell{std::uint8_t(x), std::uint8_t(y)}) != found.end();
    };
    TCell wounded{};
    for (int x = 10; x >= 1 && !wounded.X; --x)
        for (int y = 10; y >= 1 && !wounded.X; --y)
            if (PeerFleet().ShipMap.at(x, y) >= 2 && !inSunk(x, y))
                wounded = {std::uint8_t(x), std::uint8_t(y)};
    ASSERT_NE(wounded.X, 0);
    const auto plan = [&](int x, int y) {
        const bool targetsLeft = std::any_of(
                                     found.begin(), found.end(),
                                     [&](TCell c) { return Pirate().ShotMap.at(c.X, c.Y) == CellCode::Water; }) ||
            Pirate().ShotMap.at(wounded.X, wounded.Y) == CellCode::Water;
        if (targetsLeft)
            return inSunk(x, y) || (x == wounded.X && y == wounded.Y);
        return !PeerShipAt(x, y);
    };
    int revealedAtTheBox = -1;
    Answerer().onBox = [&](const ModalAnswerer::Box& box) {
        if (box.text.contains(QStringLiteral("выиграл")))
            revealedAtTheBox = CellsShowing(CellCode::Revealed);
    };
    // The left grid as it stood when the peer fired its last shot.
    more before = Pirate().ShotMap;
    QObject::connect(&peer, &TNetSession::ShotAnswered, [&]() { before = Pirate().ShotMap; });
    ASSERT_TRUE(PlayToTheEnd(plan));
    EXPECT_EQ(peerOver.reason, (TNetReason::Finished));
    EXPECT_EQ(peerOver.winner, (TNetSide::Me));
    ASSERT_EVENTUALLY(BoxSaid(QStringLiteral("Конец Игры: Хозяин выиграл!!!")));
    EXPECT_TRUE(Player().AllSunk());
    int unfound = 0;
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y) {
            SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
            const std::int8_t shown = Pirate().ShotMap.at(x, y);
            if (inSunk(x, y)) {
                EXPECT_EQ(shown, sunk.Len);
                EXPECT_EQ(ShownImage(Left(), x, y), TCellImages::HitSunk);
            } else if (x == wounded.X && y == wounded.Y) {
                EXPECT_EQ(ShownImage(Left(), x, y), TCellImages::HitAfloat);
            } else if (PeerShipAt(x, y)) {
                ++unfound;
                EXPECT_EQ(shown, CellCode::Revealed);
                EXPECT_EQ(ShownImage(Left(), x, y), TCellImages::ShipIntact);
            } else {
                EXPECT_EQ(shown, before.at(x, y)) << "water stays as the player left it";
            }
        }
    EXPECT_EQ(unfound, 20 - sunk.Len - 1);
    EXPECT_EQ(revealedAtTheBox, unfound) << "the ships stand on the grid before the end is announced";
    EXPECT_GT(YellowPixels(Right()), 0);
    EXPECT_EQ(YellowPixels(Left()), 0);
    EXPECT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), static_cast<std::uint8_t>(TSoundCode::PirateWon));
    EXPECT_EQ(gameOverScreens, 0);
    EXPECT_FALSE(AnyStatistics());
    KeepScreenshot("net-opponent-won");
}

// An opponent caught lying loses: the player is told why, and the game ends
// as the player's victory (the yellow text, the victory screen), outside the
// hall of fame; nothing of the liar's fleet is shown.
TEST_F(MainNetGameTest, AnOpponentCaughtLyingLosesTheGame)
{
    struct TCase
    {
        const char* what;
        TLoopbackProxy::TRewrite lie;
        bool playerHits; // the player aims at ships (else at water, and the liar sinks his fleet)
        TNetReason reason;
        bool liarTold; // a liar that has checked the player's reveal has ended its game already
    };
    const TCase cases[] = {
        {"a revealed fleet other than the committed one",
         [](TNetMessage& m) {
             if (m.Type == TNetType::Reveal)
                 m.Layout[0] ^= 1;
         },
         false, TNetReason::CommitMismatch, false},
        {"a sunk ship one cell longer",
         [](TNetMessage& m) {
             if (m.Type == TNetType::Answer && m.Answer == TNetAnswerKind::Sunk)
                 ++m.Ship.Len;
         },
         true, TNetReason::BadAnswer, true},
    };
    const QString lieText = QStringLiteral(
        "Соперник сжульничал: его ответы не сходятся с его флотом — победа за вами.");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        peerOver = {};
        gameOverScreens = 0;
        Answerer().boxes.clear();
        PeerHosts({10, 10, {4, 3, 2, 1}});
        TLoopbackProxy proxy(peer.ServerPort());
        proxy.SetRewriteFromTarget(c.lie);
        JoinPeer(proxy.Port());
        const bool hits = c.playerHits;
        ASSERT_TRUE(PlayToTheEnd([&](int x, int y) { return PeerShipAt(x, y) == hits; }));
        if (c.liarTold) {
            EXPECT_EQ(peerOver.reason, TNetReason::Left) << "the liar is told the player left";
            EXPECT_EQ(peerOver.cause, TNetSide::Peer);
        }
        ASSERT_EVENTUALLY(gameOverScreens == 1);
        EXPECT_TRUE(BoxSaid(lieText));
        EXPECT_FALSE(BoxSaid(QStringLiteral("Конец Игры: Хозяин выиграл!!!")));
        EXPECT_EQ(Main().StatusText(TStatusPanel::Result), lieText);
        EXPECT_EQ(Main().Game().Winner(), TWinner::Player);
        EXPECT_FALSE(Player().AllSunk()) << "the liar's winning shot is not taken";
        EXPECT_EQ(CellsShowing(CellCode::Revealed), 0);
        EXPECT_GT(YellowPixels(Left()), 0);
        EXPECT_EQ(YellowPixels(Right()), 0);
        EXPECT_EQ(Answerer().otherDialogs, 0) << "no name for the hall of fame is asked";
        EXPECT_FALSE(AnyStatistics());
        // A click after the end repeats the end and fires nothing.
        const int shots = Pirate().Shots;
        Click(Left(), 1, 1);
        EXPECT_EQ(gameOverScreens, 2);
        EXPECT_EQ(Pirate().Shots, shots);
        KeepScreenshot("net-liar-caught");
    }
}

// The line to the host is cut mid-game: the window says so, takes no shot
// meanwhile, comes back on its own and the game goes on where it stood.
TEST_F(MainNetGamePatientTest, ADroppedLineIsMendedAndTheGamePlaysOn)
{
    PeerHosts({10, 10, {4, 3, 2, 1}});
    TLoopbackProxy proxy(peer.ServerPort());
    JoinPeer(proxy.Port());
    ASSERT_TRUE(testsupport::WaitFor(
        [&]() {
            if (Pirate().Shots + Player().Shots >= 6 && NetPlayOf(Main()).MyTurn())
                return true;
            ShootOnce();
            return false;
        },
        20000));
    const more pirateShots = Pirate().ShotMap;
    const more playerShots = Player().ShotMap;
    const int shots = Pirate().Shots;
    const int peerShots = Player().Shots;

    proxy.SetHeld(true); // the new line comes up, but the resume waits
    proxy.Cut();
    const QString lost = QStringLiteral("Связь потеряна, восстанавливаю...");
    ASSERT_EVENTUALLY(Main().StatusText(TStatusPanel::Result) == lost && proxy.Connections() >= 2);
    const std::size_t soundsBefore = sounds.size();
    int x = 1, y = 1;
    while (Pirate().ShotMap.at(x, y) != CellCode::Water)
        if (++x > 10)
            x = 1, ++y;
    Click(Left(), x, y);
    EXPECT_EQ(Pirate().Shots, shots) << "no shot while the line is down";
    EXPECT_EQ(Pirate().ShotMap.at(x, y), CellCode::Water);
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), lost);
    EXPECT_EQ(sounds.size(), soundsBefore);

    // Longer than the result panel of a window laid out for its grids: the
    // window grows, and the text is read whole at the status bar's font.
    auto* panel = Main().findChild<QLabel*>(QStringLiteral("Panel2"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), lost);
    EXPECT_EQ(panel->font().pointSizeF(), panel->parentWidget()->font().pointSizeF());
    EXPECT_LE(QFontMetrics(panel->font()).horizontalAdvance(panel->text()), panel->contentsRect().width());
    EXPECT_LE(panel->geometry().right(), panel->parentWidget()->width());
    EXPECT_TRUE(panel->toolTip().isEmpty());

    proxy.SetHeld(false);
    ASSERT_EVENTUALLY(Main().StatusText(TStatusPanel::Result) == QStringLiteral("Ваш ход; соперник: Хозяин"));
    EXPECT_EQ(Pirate().Shots, shots);
    EXPECT_EQ(Player().Shots, peerShots);
    for (int cx = 1; cx <= 10; ++cx)
        for (int cy = 1; cy <= 10; ++cy) {
            EXPECT_EQ(Pirate().ShotMap.at(cx, cy), pirateShots.at(cx, cy)) << cx << ", " << cy;
            EXPECT_EQ(Player().ShotMap.at(cx, cy), playerShots.at(cx, cy)) << cx << ", " << cy;
        }
    ASSERT_TRUE(PlayToTheEnd([](int, int) { return true; }));
    EXPECT_EQ(peerOver.reason, (TNetReason::Finished));
    EXPECT_FALSE(Main().Game().InProgress());
    EXPECT_EQ(Pirate().AllSunk(), PeerFleet().AllSunk());
    EXPECT_EQ(Player().AllSunk(), peer.Game()->PeerBoard().AllSunk());
    EXPECT_EQ(Pirate().Shots, peer.Game()->MyBoard().Shots);
}

} // namespace
} // namespace mainwindowtest
