// The main window playing a network game over loopback against a session
// the test drives with the Pirate's strategy.
#include <QAction>
#include <QHostAddress>

#include "MainFixture.h"
#include "WaitFor.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include "forms/UnitNetPage.h"
#include "forms/UnitNetPlay.h"
#include "forms/UnitOptionsGame.h"
#include "net/UnitNetPirate.h"
#include "net/UnitNetSession.h"
#include "platform/PlayStatistics.h"

namespace mainwindowtest {
namespace {

constexpr TNetTimings kFast{100, 2000, 3000, 2000, 50};
constexpr quint16 kDiscoveryPort = 47991; // announcements stay on loopback

class MainNetGameTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Answerer(); // the rules question, end notices
        TNetPlay& net = Main().NetPlay();
        net.SetTimings(kFast);
        net.SetBeaconTargets([]() { return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}; },
                             kDiscoveryPort, QHostAddress(QHostAddress::LocalHost));
        peer.SetTimings(kFast);
    }

    void HostAndJoin()
    {
        ASSERT_TRUE(Main().NetPlay().Host(QStringLiteral("Капитан"), 0, QHostAddress(QHostAddress::LocalHost)));
        ASSERT_TRUE(Main().NetPlay().Announcing());
        peer.JoinGame(QStringLiteral("Сосед"), QStringLiteral("127.0.0.1"), Main().NetPlay().Port());
        ASSERT_EVENTUALLY(peer.Game() && peer.Game()->Phase() == TNetPhase::Playing);
        EXPECT_FALSE(Main().NetPlay().Announcing()); // one opponent: the beacon stops
    }

    // The player's next shot, at the first cell of the left grid not fired at.
    bool ShootOnce()
    {
        if (!Main().NetPlay().MyTurn())
            return false;
        for (int x = 1; x <= Pirate().SizeX; ++x)
            for (int y = 1; y <= Pirate().SizeY; ++y)
                if (Pirate().ShotMap.at(x, y) == CellCode::Water) {
                    Click(Left(), x, y);
                    return true;
                }
        return false;
    }

    TRandom peerRandom{7};
    TNetSession peer{peerRandom};
    TNetPirate pirate{peer, peerRandom};
};

TEST_F(MainNetGameTest, WholeGamePlaysToItsEndOutsideTheRecords)
{
    HostAndJoin();
    EXPECT_EQ(Main().Config().GameMode, TGameMode::Network);
    EXPECT_FALSE(Main().Action(QStringLiteral("SaveGame"))->isEnabled());
    int over = 0;
    QObject::connect(&peer, &TNetSession::gameOver, [&over](int, int reason, bool) {
        EXPECT_EQ(reason, static_cast<int>(TNetReason::Finished));
        ++over;
    });
    ASSERT_TRUE(testsupport::WaitFor(
        [&]() {
            ShootOnce();
            return over > 0;
        },
        60000));
    EXPECT_FALSE(Main().Game().InProgress());
    // Both boards agree with what the other side saw of them.
    EXPECT_EQ(Pirate().AllSunk(), peer.Game()->MyBoard().AllSunk());
    EXPECT_EQ(Player().AllSunk(), peer.Game()->PeerBoard().AllSunk());
    EXPECT_FALSE(Main().Action(QStringLiteral("SaveGame"))->isEnabled());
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
    Main().Action(QStringLiteral("NewGame"))->trigger();
    EXPECT_EQ(Main().Config().GameMode, TGameMode::Computer);
    EXPECT_TRUE(Main().Action(QStringLiteral("SaveGame"))->isEnabled());
}

TEST_F(MainNetGameTest, OpponentLeavingMidGameEndsItWithTheMessage)
{
    HostAndJoin();
    ASSERT_TRUE(testsupport::WaitFor([&]() { ShootOnce(); return peer.Game()->PeerBoard().Shots + peer.Game()->MyBoard().Shots >= 6; }, 20000));
    peer.Leave();
    EXPECT_EVENTUALLY(!Main().NetPlay().Active());
    EXPECT_EVENTUALLY(!Answerer().boxes.empty());
    ASSERT_FALSE(Answerer().boxes.empty());
    EXPECT_EQ(Answerer().boxes.back().text, QStringLiteral("Соперник покинул игру."));
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Соперник покинул игру."));
    // Clicks after the end fire nothing.
    const int shots = Pirate().Shots;
    ShootOnce();
    Click(Left(), 1, 1);
    EXPECT_EQ(Pirate().Shots, shots);
}

TEST_F(MainNetGameTest, ClosingTheProgramTellsTheOpponent)
{
    HostAndJoin();
    int reason = -1;
    QObject::connect(&peer, &TNetSession::gameOver, [&reason](int, int why, bool) { reason = why; });
    Main().RequestExit();
    Main().close();
    EXPECT_EVENTUALLY(reason >= 0);
    EXPECT_EQ(reason, static_cast<int>(TNetReason::PeerLeft));
}

TEST_F(MainNetGameTest, PageListsAHostedGameOnlyWhileLooking)
{
    TNetPlay& net = Main().NetPlay();
    EXPECT_FALSE(net.Active()); // nothing bound or sent before a network game
    EXPECT_FALSE(net.Announcing());
    EXPECT_EQ(net.Port(), 0);
    TFormOptionsGame form(Main().Config(), Main().Store(), nullptr);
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
    ASSERT_EVENTUALLY(games->count() == 1);
    EXPECT_EQ(games->item(0)->text(), QStringLiteral("Капитан (10 x 10)"));
    games->setCurrentRow(0);
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("EditHost"))->text(),
              QStringLiteral("127.0.0.1:%1").arg(net.Port()));

    form.reject();
    EXPECT_FALSE(page->Looking());
    net.Leave();
    EXPECT_FALSE(net.Announcing());
    EXPECT_EQ(net.Port(), 0);
    EXPECT_EQ(Main().Config().GameMode, TGameMode::Computer);
}

TEST_F(MainNetGameTest, JoiningShowsTheHostsRulesAndPlays)
{
    TNetSession host{peerRandom};
    TNetPirate hostPirate{host, peerRandom};
    host.SetTimings(kFast);
    TPirat fleet(peerRandom);
    fleet.SetSize(12, 12);
    ASSERT_TRUE(fleet.PlaceFleet({4, 3, 2, 1}));
    TNetRules rules;
    rules.SizeX = rules.SizeY = 12;
    ASSERT_TRUE(host.HostGame(QStringLiteral("Хозяин"), rules, fleet, 0, QHostAddress(QHostAddress::LocalHost)));
    Answerer().SetAnswer(QMessageBox::Yes);
    Main().NetPlay().Join(QStringLiteral("Гость"), QStringLiteral("127.0.0.1"), host.ServerPort());
    ASSERT_EVENTUALLY(host.Game()->Phase() == TNetPhase::Playing);
    ASSERT_FALSE(Answerer().boxes.empty());
    EXPECT_TRUE(Answerer().boxes.front().text.contains(QStringLiteral("12 x 12"))) << Answerer().boxes.front().text.toStdString();
    EXPECT_EQ(Pirate().SizeX, 12);
    EXPECT_EQ(Player().SizeX, 12);
    int over = 0;
    QObject::connect(&host, &TNetSession::gameOver, [&over](int, int, bool) { ++over; });
    ASSERT_TRUE(testsupport::WaitFor([&]() { ShootOnce(); return over > 0; }, 60000));
    EXPECT_EQ(host.Game()->Reason(), TNetReason::Finished);
    EXPECT_FALSE(Main().Game().InProgress());
}

} // namespace
} // namespace mainwindowtest
