// A plain window of about the game's size that reports, at its first paint,
// the time since main() and its resident memory, like the game does.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>

#include <cstdio>

namespace {

long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

QElapsedTimer g_sinceStart;

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_reported)
            return;
        m_reported = true;
        std::printf("startup_ms=%lld epoch_ms=%lld rss_kb=%ld\n", static_cast<long long>(g_sinceStart.elapsed()),
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), ResidentKilobytes());
        std::fflush(stdout);
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    g_sinceStart.start();
    QApplication app(argc, argv);
    Window window;
    window.resize(285, 209);
    window.show();
    return app.exec();
}
