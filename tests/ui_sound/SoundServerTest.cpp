// SPDX-License-Identifier: GPL-3.0-or-later
// Playback through a real sound server: a PulseAudio null sink that
// WithNullSink.sh starts for this test alone, its monitor recorded here as
// the input "heard". A quick player's burst of shots must not silence the game.
#include "sound/UnitSoundThread.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "CountingAudio.h"
#include "FakeSeams.h"
#include "WaitFor.h"
#include "platform/Preferences.h"

namespace {

// Records the input and keeps the time (on the test's clock) of the last
// loud block that arrived.
class THeard
{
public:
    explicit THeard(const QAudioDevice& input)
    {
        QAudioFormat format;
        format.setSampleRate(22050);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_source = std::make_unique<QAudioSource>(input, format);
        m_clock.start();
        m_device = m_source->start();
        if (m_device)
            QObject::connect(m_device, &QIODevice::readyRead, m_device, [this]() { Read(); });
    }

    bool Recording() const { return m_device != nullptr && m_blocks > 0; }
    qint64 Now() const { return m_clock.elapsed(); }
    // Whether something loud arrived after the moment `since` (ms).
    bool LoudSince(qint64 since) const { return m_lastLoud > since; }
    bool QuietFor(qint64 ms) const { return Now() - std::max<qint64>(m_lastLoud, 0) > ms; }

private:
    void Read()
    {
        const QByteArray bytes = m_device->readAll();
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        int peak = 0;
        for (qsizetype i = 0; i < bytes.size() / 2; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        ++m_blocks;
        if (peak > 1000)
            m_lastLoud = m_clock.elapsed();
    }

    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_device = nullptr;
    QElapsedTimer m_clock;
    qint64 m_lastLoud = -1;
    int m_blocks = 0;
};

QAudioDevice HeardInput()
{
    for (const QAudioDevice& input : QMediaDevices::audioInputs())
        if (input.id().contains("heard"))
            return input;
    return {};
}

// Lets the events run for `ms` milliseconds.
void Pass(int ms)
{
    QElapsedTimer timer;
    timer.start();
    testsupport::WaitFor([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

} // namespace

TEST(SoundServer, QuickBurstOfShotsKeepsEverySoundAudible)
{
    const QAudioDevice input = HeardInput();
    ASSERT_FALSE(input.isNull()) << "the test's sound server offers no input \"heard\"";
    ASSERT_FALSE(QMediaDevices::audioOutputs().isEmpty());

    TPreferences preferences;
    testsupport::CountingAudio audio;
    TGameSound sound(preferences, &audio, {QStringLiteral(SHTORMAL_SOURCE_DATA_DIR "/sounds")});
    THeard heard(input);
    ASSERT_EVENTUALLY(heard.Recording());

    // Seven shots 0.75 s apart (each sound lasts longer, so each cuts the
    // last short), then six far quicker ones.
    const std::uint8_t codes[] = {1, 2, 3};
    int shot = 0;
    for (int i = 0; i < 7; ++i, ++shot) {
        const qint64 at = heard.Now();
        sound.PlayGameSound(codes[shot % 3]);
        Pass(750);
        if (i >= 4) { // the burst's later shots, once each cut the one before
            EXPECT_TRUE(heard.LoudSince(at)) << "shot " << shot << " was not heard";
        }
    }
    for (int i = 0; i < 6; ++i, ++shot) {
        sound.PlayGameSound(codes[shot % 3]);
        Pass(200);
    }
    EXPECT_EQ(audio.started, shot);

    // Once all is quiet, the next shot is heard again.
    ASSERT_EVENTUALLY_MS(heard.QuietFor(600), 8000);
    const qint64 at = heard.Now();
    sound.PlayGameSound(3);
    EXPECT_EVENTUALLY_MS(heard.LoudSince(at), 3000);
    EXPECT_TRUE(sound.IsPlaying(3));
}
