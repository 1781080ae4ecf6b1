// SPDX-License-Identifier: GPL-3.0-or-later
// The main window playing network games against the headless peer as a real
// second process over loopback: the window hosting, the window joining by
// its network page, a cut line mended, and a peer killed mid-game.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sys/prctl.h>

#include "LoopbackProxy.h"
#include "MainFixture.h"
#include "NetPlayOptions.h"
#include "WaitFor.h"
#include "forms/UnitOptionsGame.h"
#include "forms/UnitPaintBox.h"
#include "net/UnitNetPlay.h"
#include "net/UnitNetSession.h"
#include "platform/SettingsStore.h"

namespace mainwindowtest {
namespace {

// The window's network game is the module's TNetPlay, linked into the tests.
TNetPlay& NetPlayOf(TFormMain& main)
{
    return static_cast<TNetPlay&>(main.NetPlay());
}

constexpr int kChildLifeMs = 90000; // a child still running after this is hung: killed, and the test fails
constexpr int kGameMs = 60000;      // one whole game at the most
constexpr quint16 kDiscoveryPort = 47993;
const QString kChildName = QStringLiteral("Боцман");

// shtormal-sim as a child process with a home of its own, reporting its
// result on standard output. It dies with the test process, is killed
// (by its PID) when it outlives kChildLifeMs or the test, and never
// outlives either.
class TSimChild
{
public:
    TSimChild(const QString& home, const QStringList& arguments)
        : m_home(FolderTemplate(home))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString dir = m_home.path();
        for (const char* sub : {"config", "data", "cache", "run"})
            QDir(dir).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(dir + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("HOME"), dir);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("/run"));
        env.insert(QStringLiteral("SHTORMAL_SIM_DEBUG"), QStringLiteral("1")); // why a game was not finished
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(SHTORMAL_SIM));
        m_process.setArguments(arguments);
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                         [this] { m_output += m_process.readAllStandardOutput(); });
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "shtormal-sim hung; killed. Its output: " << Output().toStdString();
            Kill();
        });
        m_process.start();
        m_watchdog.start(kChildLifeMs);
    }

    ~TSimChild()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool Started() { return m_home.isValid() && m_process.waitForStarted(10000); }
    void Kill() { m_process.kill(); } // SIGKILL to this child's PID: no goodbye
    bool Running() const { return m_process.state() != QProcess::NotRunning; }

    // Exited by itself within `ms`, events processed meanwhile.
    bool Exited(int ms = kGameMs)
    {
        return testsupport::WaitFor([this] { return !Running(); }, ms);
    }
    bool ExitedCleanly() const
    {
        return !Running() && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    QByteArray Output()
    {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }
    QByteArray Errors() { return m_process.readAllStandardError(); } // once the child has exited

    // The number of the output's first word `key=N`; -1 when there is none.
    long Field(const char* key)
    {
        for (const QByteArray& line : Output().split('\n'))
            for (const QByteArray& word : line.split(' '))
                if (word.startsWith(QByteArray(key) + '='))
                    return word.mid(static_cast<qsizetype>(std::strlen(key)) + 1).toLong();
        return -1;
    }

    // The port a hosting child chose itself (--net-host 0); 0 when it never said.
    quint16 ListeningPort()
    {
        testsupport::WaitFor([this] { return Output().contains("net listening port=") || !Running(); }, 10000);
        const long port = Field("port");
        return port > 0 && port <= 65535 ? static_cast<quint16>(port) : 0;
    }

private:
    static QString FolderTemplate(const QString& home)
    {
        QDir().mkpath(home);
        return home + QStringLiteral("/sim-XXXXXX");
    }

    QTemporaryDir m_home;
    QProcess m_process;
    QByteArray m_output;
    QTimer m_watchdog;
};

class MainNetProcessTest : public MainWindowFixture
{
protected:
    // The window's game stays on loopback, on its own times: a quick
    // heartbeat, a patient silence (a child under the sanitizers may be slow),
    // and how long a dropped line may be mended.
    explicit MainNetProcessTest(int reconnectWindowMs = 20000)
        : m_netOptions(testsupport::LoopbackNetPlay(kDiscoveryPort, {100, 5000, 15000, reconnectWindowMs, 50, 50}))
    {
    }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Answerer().SetAnswer(QMessageBox::Yes); // the host's rules are played; end notices closed
        QObject::connect(&NetPlayOf(Main()), &TNetPlay::StatusChanged,
                         [this](const QString& text) { statuses << text; });
        const TNetSession& session = NetPlayOf(Main()).Session();
        QObject::connect(&session, &TNetSession::ConnectionDropped, [this] { ++drops; });
        QObject::connect(&session, &TNetSession::Reconnecting, [this] { ++attempts; });
        QObject::connect(&session, &TNetSession::Resumed, [this] { ++resumes; });
    }

    std::unique_ptr<TSimChild> Child(const QStringList& arguments)
    {
        auto child = std::make_unique<TSimChild>(qEnvironmentVariable("HOME"), arguments);
        EXPECT_TRUE(child->Started()) << SHTORMAL_SIM;
        return child;
    }

    // A child hosting one game on a port of its own choosing on 127.0.0.1.
    std::unique_ptr<TSimChild> HostingChild(quint16& port)
    {
        auto child = Child({"--net-host", "0", "--bind", "127.0.0.1", "--games", "1", "--seed", "11", "--name",
                            kChildName, "--window", "20000"});
        port = child->ListeningPort();
        EXPECT_NE(port, 0) << child->Output().toStdString();
        return child;
    }

    // The player's next shot, clicked on the left grid at a cell it shows as
    // not fired at: beside a hit first (a sunk ship's band is cleared, so a
    // hit with open cells beside it is a ship still afloat), else on a
    // chequerboard's dark squares, then the rest; false out of turn.
    bool ShootOnce()
    {
        if (!NetPlayOf(Main()).MyTurn())
            return false;
        const TPirat& target = Pirate();
        const auto open = [&](int x, int y) {
            return x >= 1 && y >= 1 && x <= target.SizeX && y <= target.SizeY &&
                target.ShotMap.at(x, y) == CellCode::Water;
        };
        for (int y = 1; y <= target.SizeY; ++y)
            for (int x = 1; x <= target.SizeX; ++x)
                if (target.ShotMap.at(x, y) > 0)
                    for (const QPoint& next : {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
                        if (open(next.x(), next.y()))
                            return Fire(next);
        for (int parity : {0, 1})
            for (int y = 1; y <= target.SizeY; ++y)
                for (int x = 1; x <= target.SizeX; ++x)
                    if ((x + y) % 2 == parity && open(x, y))
                        return Fire(QPoint(x, y));
        return false;
    }

    bool Fire(const QPoint& cell)
    {
        Click(Left(), cell.x(), cell.y());
        return true;
    }

    bool Playing()
    {
        const TNetGame* game = NetPlayOf(Main()).Session().Game();
        return NetPlayOf(Main()).Active() && game && game->Phase() == TNetPhase::Playing;
    }

    // A few shots each way into the network game (the boards before it were the Pirate's).
    bool MidGame() { return Playing() && Pirate().Shots + Player().Shots >= 8; }

    // Shoots whenever it is the player's turn until `done`, within `ms`.
    bool PlayUntil(const std::function<bool()>& done, int ms = kGameMs)
    {
        return testsupport::WaitFor(
            [&] {
                ShootOnce();
                return done();
            },
            ms);
    }

    bool Over() { return !NetPlayOf(Main()).Active() && !Main().Game().InProgress(); }

    // The end as the window shows it and as the child reports it agree.
    void ExpectTheSameEnd(TSimChild& child)
    {
        ASSERT_TRUE(child.Exited()) << child.Output().toStdString();
        EXPECT_TRUE(child.ExitedCleanly()) << child.Output().toStdString();
        EXPECT_EQ(child.Field("games"), 1) << child.Output().toStdString();
        EXPECT_EQ(child.Field("finished"), 1) << child.Output().toStdString();
        ASSERT_NE(Pirate().AllSunk(), Player().AllSunk()) << "exactly one fleet is sunk";
        const bool windowWon = Pirate().AllSunk();
        EXPECT_EQ(child.Field("won"), windowWon ? 0 : 1) << child.Output().toStdString();
        EXPECT_EQ(child.Field("lost"), windowWon ? 1 : 0) << child.Output().toStdString();
        const QStringList leftEnd = static_cast<TPaintBox*>(Left())->EndText();
        const QStringList rightEnd = static_cast<TPaintBox*>(Right())->EndText();
        if (windowWon) {
            EXPECT_EQ(gameOverScreens, 1);
            EXPECT_EQ(leftEnd,
                      (QStringList{QStringLiteral("Конец Игры:"), QStringLiteral("Игрок ты "),
                                   QStringLiteral("выиграл...!!")}));
            EXPECT_TRUE(rightEnd.isEmpty()) << rightEnd.join(' ').toStdString();
        } else {
            EXPECT_EQ(gameOverScreens, 0);
            EXPECT_TRUE(leftEnd.isEmpty()) << leftEnd.join(' ').toStdString();
            EXPECT_EQ(rightEnd, (QStringList{QStringLiteral("Конец Игры:"), kChildName, QStringLiteral("выиграл!!!")}));
            ASSERT_FALSE(Answerer().boxes.empty());
            EXPECT_EQ(Answerer().boxes.back().text, QStringLiteral("Конец Игры: Боцман выиграл!!!"));
        }
        EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Конец Игры"))
            << "no turn is left to announce";
        EXPECT_EQ(Answerer().otherDialogs, 0) << "a network game enters no hall of fame";
        EXPECT_TRUE(statuses.contains(QStringLiteral("Ваш ход; соперник: Боцман"))) << statuses.join('|').toStdString();
        EXPECT_TRUE(statuses.contains(QStringLiteral("Ходит Боцман"))) << statuses.join('|').toStdString();
    }

    testsupport::NetPlayOptionsScope m_netOptions;
    QStringList statuses; // every status the network game showed, in order
    int drops = 0, attempts = 0, resumes = 0;
};

TEST_F(MainNetProcessTest, WindowHostsAndTheChildJoinsForAWholeGame)
{
    ASSERT_TRUE(NetPlayOf(Main()).Host(QStringLiteral("Капитан"), 0, QHostAddress(QHostAddress::LocalHost)));
    const quint16 port = NetPlayOf(Main()).Port();
    ASSERT_NE(port, 0);
    auto child = Child({"--net-join", QStringLiteral("127.0.0.1:%1").arg(port), "--games", "1", "--seed", "5", "--name",
                        kChildName, "--window", "20000"});
    ASSERT_EVENTUALLY_MS(NetPlayOf(Main()).PeerName() == kChildName, 10000);
    ASSERT_TRUE(PlayUntil([&] { return Over(); })) << child->Output().toStdString();
    ExpectTheSameEnd(*child);
    EXPECT_EQ(drops, 0);
}

// The child calls every shot a miss, sinks the window's fleet and then
// leaves instead of showing its own: the window shows the forfeit, the
// player's victory, and never the child's winning shot.
TEST_F(MainNetProcessTest, AChildThatLeavesInsteadOfItsRevealForfeitsTheGame)
{
    ASSERT_TRUE(NetPlayOf(Main()).Host(QStringLiteral("Капитан"), 0, QHostAddress(QHostAddress::LocalHost)));
    auto child = Child({"--net-join", QStringLiteral("127.0.0.1:%1").arg(NetPlayOf(Main()).Port()), "--games", "1",
                        "--seed", "7", "--name", kChildName, "--cheat", "lie"});
    ASSERT_EVENTUALLY_MS(NetPlayOf(Main()).PeerName() == kChildName, 10000);
    ASSERT_TRUE(PlayUntil([&] { return Over(); })) << child->Output().toStdString();
    const QString text = QStringLiteral("Соперник не показал свой флот в конце игры — победа за вами.");
    EXPECT_TRUE(std::any_of(Answerer().boxes.begin(), Answerer().boxes.end(), [&](const ModalAnswerer::Box& b) {
        return b.text == text;
    })) << statuses.join('|').toStdString();
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), text);
    EXPECT_EQ(Main().Game().Winner(), TWinner::Player);
    EXPECT_FALSE(Player().AllSunk()) << "the winning shot of a fleet never shown is not taken";
    EXPECT_FALSE(Pirate().AllSunk());
    EXPECT_EVENTUALLY(gameOverScreens == 1);
    EXPECT_EQ(static_cast<TPaintBox*>(Right())->EndText(), QStringList{}) << "no win of the child's is written";
    ASSERT_TRUE(child->Exited()) << child->Output().toStdString();
    KeepScreenshot("net-forfeit-at-the-reveal");
}

TEST_F(MainNetProcessTest, WindowJoinsTheHostingChildByItsNetworkPage)
{
    quint16 port = 0;
    auto child = HostingChild(port);
    ASSERT_NE(port, 0);

    TFormOptionsGame form(Main().Config(), Main().Preferences(), Main().Store(), nullptr);
    form.SetNetPlay(&NetPlayOf(Main()));
    form.show();
    form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
    auto* net = form.findChild<QCheckBox*>(QStringLiteral("CheckBoxNet"));
    if (!net->isChecked())
        QTest::mouseClick(net, Qt::LeftButton);
    auto* ownServer = form.findChild<QCheckBox*>(QStringLiteral("CheckBoxLocalServer"));
    if (ownServer->isChecked())
        QTest::mouseClick(ownServer, Qt::LeftButton);
    auto* name = form.findChild<QLineEdit*>(QStringLiteral("EditName"));
    name->setText(QStringLiteral("Гость"));
    auto* host = form.findChild<QLineEdit*>(QStringLiteral("EditHost"));
    host->clear();
    QTest::keyClicks(host, QStringLiteral("127.0.0.1:%1").arg(port));
    auto* join = form.findChild<QPushButton*>(QStringLiteral("ButtonJoin"));
    ASSERT_TRUE(join->isEnabled());
    QTest::mouseClick(join, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    ASSERT_EVENTUALLY_MS(Playing(), 10000);
    ASSERT_FALSE(Answerer().boxes.empty()) << statuses.join('|').toStdString();
    EXPECT_TRUE(Answerer().boxes.front().text.startsWith(QStringLiteral("Боцман предлагает игру на поле 10 x 10")))
        << Answerer().boxes.front().text.toStdString();
    EXPECT_TRUE(Main().NetPlay().Playing());
    ASSERT_TRUE(PlayUntil([&] { return Over(); })) << child->Output().toStdString();
    ExpectTheSameEnd(*child);
}

TEST_F(MainNetProcessTest, ALineCutMidGameIsMendedAndTheGameEndsNormally)
{
    quint16 port = 0;
    auto child = HostingChild(port);
    ASSERT_NE(port, 0);
    TLoopbackProxy proxy(port);
    ASSERT_NE(proxy.Port(), 0);
    NetPlayOf(Main()).Join(QStringLiteral("Гость"), QStringLiteral("127.0.0.1"), proxy.Port());
    ASSERT_TRUE(PlayUntil([&] { return MidGame(); }, 20000)) << child->Output().toStdString();

    proxy.Cut();
    ASSERT_EVENTUALLY_MS(resumes >= 1, 15000);
    EXPECT_GE(drops, 1);
    EXPECT_TRUE(statuses.contains(QStringLiteral("Связь потеряна, восстанавливаю...")));
    EXPECT_GE(proxy.Connections(), 2) << "the window came back on a new line by itself";
    EXPECT_TRUE(NetPlayOf(Main()).Active());
    EXPECT_TRUE(Main().Game().InProgress());

    ASSERT_TRUE(PlayUntil([&] { return Over(); })) << child->Output().toStdString();
    ExpectTheSameEnd(*child);
}

// A dropped line may be mended for a moment only.
class MainNetProcessShortWindowTest : public MainNetProcessTest
{
protected:
    MainNetProcessShortWindowTest()
        : MainNetProcessTest(1500)
    {
    }
};

TEST_F(MainNetProcessShortWindowTest, APeerKilledMidGameEndsItAndThePirateCanBePlayedNext)
{
    quint16 port = 0;
    auto child = HostingChild(port);
    ASSERT_NE(port, 0);
    NetPlayOf(Main()).Join(QStringLiteral("Гость"), QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(PlayUntil([&] { return MidGame(); }, 20000)) << child->Output().toStdString();

    child->Kill();
    ASSERT_TRUE(child->Exited(10000));
    EXPECT_EVENTUALLY(drops >= 1);
    EXPECT_EVENTUALLY(statuses.contains(QStringLiteral("Связь потеряна, восстанавливаю...")));
    ASSERT_EVENTUALLY_MS(!NetPlayOf(Main()).Active(), 15000);
    EXPECT_GE(attempts, 1) << "the window knocked again before giving up";
    // Gone for good after the commitments: the game is the window's.
    const QString lost = QStringLiteral("Соперник пропал со связи и не вернулся — победа за вами.");
    EXPECT_EVENTUALLY(std::any_of(Answerer().boxes.begin(), Answerer().boxes.end(),
                                  [&](const ModalAnswerer::Box& b) { return b.text == lost; }));
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), lost);
    EXPECT_EQ(Main().Game().Winner(), TWinner::Player);
    EXPECT_EQ(resumes, 0);
    // Clicks after the end fire nothing.
    const int shots = Pirate().Shots;
    Click(Left(), 1, 1);
    EXPECT_EQ(Pirate().Shots, shots);

    // The next new game is the Pirate's, and takes shots again.
    Main().Action(TActionId::NewGame)->trigger();
    EXPECT_FALSE(Main().NetPlay().Playing());
    EXPECT_TRUE(Main().Game().InProgress());
    EXPECT_TRUE(Main().Action(TActionId::SaveGame)->isEnabled());
    ASSERT_EQ(Pirate().Shots, 0);
    Click(Left(), 1, 1);
    EXPECT_EQ(Pirate().Shots, 1);
}

// A second window of its own, playing a child that joined it, destroyed
// while its game runs, as a program ends without its window being closed first.
class WindowGoingMidGame : public MainNetProcessTest
{
protected:
    void SetUp() override
    {
        MainNetProcessTest::SetUp();
        m_secondStore = std::make_unique<SettingsStore>(TestPath("second/Tarvik.conf"));
        m_secondStore->CreateKey(QStringLiteral("Instal")); // not its first run either
        m_secondServices.SetVictoryScreen(&m_victory);
        m_secondServices.sound = &m_sound;
        window = std::make_unique<TFormMain>(m_secondServices.For(*m_secondStore), 2);
        window->show();
        {
            // On loopback too, on the program's own times.
            const testsupport::NetPlayOptionsScope own(testsupport::LoopbackNetPlay(kDiscoveryPort, {}));
            NetPlayOf(*window);
        }
        ASSERT_TRUE(NetPlayOf(*window).Host(QStringLiteral("Капитан"), 0, QHostAddress(QHostAddress::LocalHost)));
        child = Child({"--net-join", QStringLiteral("127.0.0.1:%1").arg(NetPlayOf(*window).Port()), "--games", "1",
                       "--name", kChildName, "--window", "60000"});
        ASSERT_EVENTUALLY_MS(NetPlayOf(*window).PeerName() == kChildName, 10000);
    }

    void TearDown() override
    {
        window.reset();
        MainNetProcessTest::TearDown();
    }

    std::unique_ptr<SettingsStore> m_secondStore; // in a folder of its own below the first window's
    testsupport::WindowServices m_secondServices;
    std::unique_ptr<TFormMain> window;
    std::unique_ptr<TSimChild> child;
};

TEST_F(WindowGoingMidGame, TellsTheChildAndDoesNotCrash)
{
    window.reset();
    ASSERT_TRUE(child->Exited()) << child->Output().toStdString();
    EXPECT_TRUE(child->ExitedCleanly());
    EXPECT_EQ(child->Field("unfinished"), 1) << child->Output().toStdString();
    const QByteArray why = child->Errors();
    EXPECT_TRUE(why.contains("reason " + QByteArray::number(int(TNetReason::Left)) + " (the other side's doing)"))
        << "the child was told, not left to wait for a dead line: " << why.toStdString();
}

TEST_F(WindowGoingMidGame, LeavesNoLineBehindWhenThePeerNeverHangsUp)
{
    child->Kill(); // its end of the line is never read: the goodbye waits for a close that does not come
    window.reset();
    // The line still closing belongs to the application, which frees it at
    // the latest when it goes (the sanitizer build sees any leak at exit).
    bool closing = false;
    for (QTcpSocket* socket : QCoreApplication::instance()->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
        closing = closing || socket->state() != QAbstractSocket::UnconnectedState;
    EXPECT_TRUE(closing);
}

} // namespace
} // namespace mainwindowtest
