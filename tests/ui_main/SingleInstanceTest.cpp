// The real program started twice, each copy with the test's own folders.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"

namespace {

class SingleInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(RuntimeDir()));
        QFile::setPermissions(RuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Store().CreateKey(QStringLiteral("Instal")); // no first-run about box
    }

    void TearDown() override
    {
        for (QProcess* p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(3000);
            }
            delete p;
        }
    }

    QString RuntimeDir() const { return m_dir.filePath(QStringLiteral("run")); }
    QString SocketPath() const { return RuntimeDir() + QStringLiteral("/shtormal.instance"); }
    SettingsStore Store() const { return SettingsStore(m_dir.filePath(QStringLiteral("config/Tarvik/Tarvik.conf"))); }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeDir());
        return env;
    }

    QProcess* Start(const QProcessEnvironment& env)
    {
        auto* p = new QProcess;
        m_processes.push_back(p);
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(m_dir.path());
        p->start(QStringLiteral(SHTORMAL_PROGRAM), {});
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }

    // The first copy is up once it answers on its socket.
    bool WaitUntilListening()
    {
        TSingleInstance probe(SocketPath());
        return QTest::qWaitFor([&]() { return probe.HandOver(false); }, 10000);
    }

private:
    QTemporaryDir m_dir;
    std::vector<QProcess*> m_processes;
};

TEST_F(SingleInstance, SecondStartHandsOverAndEndsAtOnce)
{
    // A socket file left by a crashed copy does not stop the first start.
    QFile stale(SocketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    QProcess* first = Start(Environment());
    ASSERT_TRUE(WaitUntilListening());
    QProcess* second = Start(Environment());
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(SingleInstance, StartTwoLetsASecondCopyRun)
{
    Store().SetStartTwo(true);
    QProcess* first = Start(Environment());
    ASSERT_TRUE(WaitUntilListening());
    QProcess* second = Start(Environment());
    EXPECT_FALSE(second->waitForFinished(1500));
    EXPECT_EQ(second->state(), QProcess::Running);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(SingleInstance, NoDisplaySaysSoAndEnds)
{
    QProcessEnvironment env = Environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    QProcess* p = Start(env);
    ASSERT_TRUE(p->waitForFinished(5000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit); // no crash, no core
    EXPECT_NE(p->exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p->readAllStandardError()).contains(QStringLiteral("дисплея")));
}

} // namespace
