// SPDX-License-Identifier: GPL-3.0-or-later
// Sound playback: when a sound starts, which file it plays and what happens
// when the file or the audio output is missing. The output check is replaced
// where a test needs playback, since a test machine usually has no audio device.
#include "WaitFor.h"
#include "sound/UnitSoundThread.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

#include "CountingAudio.h"
#include "FakeSeams.h"
#include "TestModules.h"
#include "platform/ModuleLibrary.h"
#include "platform/Preferences.h"
#include "sound/SoundModule.h"
#include "sound/UnitModuleSound.h"

namespace {

// The four codes the sound table gives a file to. The loops over real sounds use this list, so a
// new sound must be added here as well to be covered.
const std::uint8_t SoundCodes[] = {1, 2, 3, 9};

QString SourceSound(const QString& name)
{
    // The folder macro has to be a string literal, since it is joined with the text after it at
    // compile time.
    return QStringLiteral(SHTORMAL_SOURCE_DATA_DIR "/sounds/") + name;
}

// Copies the program's real sound files into a folder.
void CopyRealSounds(const QString& folder)
{
    for (std::uint8_t code : SoundCodes) {
        const QString name = TGameSound::SoundFileName(code);
        // QFile::copy never overwrites, so the target folder must not hold these names yet. A
        // failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(QFile::copy(SourceSound(name), folder + QLatin1Char('/') + name)) << name.toStdString();
    }
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Opening for writing empties an existing file, and the file is flushed and closed when it
    // goes out of scope, so callers can read the path right after the call.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_audio.hasOutput = [] { return true; };
    }

    // Files still being read when the sound goes are lost inside Qt's sample cache.
    void TearDown() override
    {
        EXPECT_TRUE(testsupport::WaitFor([this] { return !m_sound.Loading(); }, 10000));
    }

    TPreferences m_preferences;
    QTemporaryDir m_dir;
    testsupport::CountingAudio m_audio;
    TGameSound m_sound{m_preferences, &m_audio, {m_dir.path()}};
};

} // namespace

TEST(SoundTable, CodesNameTheirFilesAndOthersNone)
{
    const struct
    {
        std::uint8_t code;
        const char* file;
    } cases[] = {{1, "mimo.wav"}, {2, "Ranen.wav"}, {3, "umer.wav"}, {9, "konigri.wav"}, {0, ""},
                 {4, ""},         {8, ""},          {10, ""},        {255, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TGameSound::SoundFileName(c.code), QString::fromLatin1(c.file)) << int(c.code);
}

TEST_F(SoundTest, SoundOffStartsAndLoadsNothingForAnyCode)
{
    CopyRealSounds(m_dir.path());
    m_preferences.SoundOn = false;
    for (int code = 0; code < 256; ++code)
        m_sound.PlayGameSound(static_cast<std::uint8_t>(code));
    QTest::qWait(50);
    EXPECT_EQ(m_audio.started, 0);
    EXPECT_EQ(m_audio.beeps, 0);
    EXPECT_FALSE(m_sound.Loaded());
}

TEST_F(SoundTest, CodesWithoutAFilePlayNothingNotEvenABeep)
{
    CopyRealSounds(m_dir.path());
    for (int code = 0; code < 256; ++code)
        if (TGameSound::SoundFileName(static_cast<std::uint8_t>(code)).isEmpty())
            m_sound.PlayGameSound(static_cast<std::uint8_t>(code));
    QTest::qWait(50);
    EXPECT_EQ(m_audio.started, 0);
    EXPECT_EQ(m_audio.beeps, 0);
}

TEST_F(SoundTest, EachCodeStartsItsOwnFile)
{
    CopyRealSounds(m_dir.path());
    int started = 0;
    for (std::uint8_t code : SoundCodes) {
        m_sound.PlayGameSound(code);
        ++started;
        // The count is a running total over the loop, so each round waits for exactly one more
        // start. The first one has to wait for loading.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_audio.started == started; }, 5000)) << int(code);
        EXPECT_TRUE(m_sound.IsPlaying(code)) << int(code);
        EXPECT_EQ(m_sound.SoundFile(code), QDir(m_dir.path()).filePath(TGameSound::SoundFileName(code)));
    }
    EXPECT_EQ(m_audio.beeps, 0);
}

TEST_F(SoundTest, NewSoundCutsThePreviousOne)
{
    CopyRealSounds(m_dir.path());
    // Both asked for before loading has finished: only the second one starts.
    m_sound.PlayGameSound(1);
    // No events run between the two requests, so the first is still waiting for its file when the
    // second replaces it.
    m_sound.PlayGameSound(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_audio.started >= 1; }, 5000));
    // The first start has been seen by now. This extra time would reveal the replaced request
    // starting as well.
    QTest::qWait(100);
    EXPECT_EQ(m_audio.started, 1);
    EXPECT_TRUE(m_sound.IsPlaying(3));
    EXPECT_FALSE(m_sound.IsPlaying(1));

    // One still playing when the next starts.
    m_sound.PlayGameSound(9);
    // Checked without a wait although code 9 was not requested before: once the first sound has
    // played, the others must be loaded too and start inside the call.
    EXPECT_EQ(m_audio.started, 2);
    EXPECT_TRUE(m_sound.IsPlaying(9));
    EXPECT_FALSE(m_sound.IsPlaying(3));

    // The same sound again starts over.
    m_sound.PlayGameSound(9);
    EXPECT_EQ(m_audio.started, 3);
    EXPECT_TRUE(m_sound.IsPlaying(9));
}

TEST(SoundLookup, FirstFolderHoldingTheFileWins)
{
    // Folders in lookup order: installed data, relocated install, source tree.
    const struct
    {
        const char* holders; // which of the three folders hold the file
        int expected;        // index of the folder found, -1 for none
    } cases[] = {{"abc", 0}, {"a", 0}, {"bc", 1}, {"b", 1}, {"c", 2}, {"ac", 0}, {"", -1}};
    for (const auto& c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QStringList folders;
        for (const char* name : {"install", "relocated", "source"}) {
            folders << root.filePath(QString::fromLatin1(name));
            QDir().mkpath(folders.last());
        }
        for (const char* h = c.holders; *h; ++h)
            QFile::copy(SourceSound(QStringLiteral("umer.wav")), folders[*h - 'a'] + QStringLiteral("/umer.wav"));
        TPreferences preferences;
        TGameSound sound(preferences, nullptr, folders);
        const QString expected = c.expected < 0 ? QString() : folders[c.expected] + QStringLiteral("/umer.wav");
        EXPECT_EQ(sound.SoundFile(3), expected) << c.holders;
    }
}

TEST(SoundLookup, FileNamesKeepTheirLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::copy(SourceSound(QStringLiteral("Ranen.wav")), dir.filePath(QStringLiteral("ranen.wav")));
    TPreferences preferences;
    testsupport::CountingAudio audio;
    TGameSound sound(preferences, &audio, {dir.path()});
    if (QFileInfo::exists(dir.filePath(QStringLiteral("Ranen.wav"))))
        GTEST_SKIP() << "file names are not case-sensitive here";
    EXPECT_TRUE(sound.SoundFile(2).isEmpty());
}

TEST(SoundLookup, DefaultFoldersAreTheInstallsAndTheProgramsNeverTheCurrentOrSourceFolder)
{
    const QStringList folders = TGameSound::DefaultSoundFolders();
    const QString program = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(program + QStringLiteral("/" SHTORMAL_DATA_DIR_FROM_PROGRAM "/sounds"));
    ASSERT_GE(folders.size(), 2);
    EXPECT_EQ(folders[0], installed);
    EXPECT_EQ(folders[1], QDir::cleanPath(program + QStringLiteral("/sounds")));
    EXPECT_FALSE(folders.contains(QDir::cleanPath(QDir::currentPath())));
    EXPECT_FALSE(folders.contains(QDir::cleanPath(QStringLiteral(SHTORMAL_SOURCE_DATA_DIR "/sounds"))));

    // The build copied every sound into the folder "sounds" beside the
    // program, the one the program's second default names.
    TPreferences preferences;
    testsupport::CountingAudio audio;
    TGameSound sound(preferences, &audio, {QStringLiteral(SHTORMAL_TEST_BINARY_DIR "/sounds")});
    for (std::uint8_t code : SoundCodes) {
        const QString file = sound.SoundFile(code);
        EXPECT_TRUE(QFileInfo(file).isFile()) << int(code);
        EXPECT_TRUE(file.endsWith(QLatin1Char('/') + TGameSound::SoundFileName(code))) << file.toStdString();
    }
}

TEST_F(SoundTest, MissingFileBeepsInstead)
{
    CopyRealSounds(m_dir.path());
    ASSERT_TRUE(QFile::remove(m_dir.filePath(QStringLiteral("umer.wav"))));
    m_sound.PlayGameSound(3);
    // The beep is counted with no wait: a missing file is noticed inside the call, not after
    // loading.
    EXPECT_EQ(m_audio.beeps, 1);
    EXPECT_EQ(m_audio.started, 0);
    // The other sounds are unaffected.
    m_sound.PlayGameSound(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_audio.started == 1; }, 5000));
    EXPECT_EQ(m_audio.beeps, 1);
}

namespace {

// Little-endian on any host, as WAVE files need: 16 becomes the bytes 10 00 00 00 in hexadecimal.
QByteArray U32Bytes(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray U16Bytes(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// Builds a RIFF chunk: a four-letter id, the size, then the body. Passing `declared` writes a size
// that differs from the real one, as for a data chunk that promises 40000 bytes but holds 2000.
QByteArray Chunk(const char* id, const QByteArray& body, qint64 declared = -1)
{
    QByteArray out(id, 4);
    out += U32Bytes(static_cast<quint32>(declared < 0 ? body.size() : declared));
    out += body;
    // RIFF chunks start at even offsets, so an odd body gets a pad byte that its size field leaves
    // out. A body of 5 bytes is declared as 5 and takes up 6.
    if (body.size() & 1)
        out += '\0';
    return out;
}

QByteArray Format(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = static_cast<quint16>(channels * bits / 8);
    return U16Bytes(tag) + U16Bytes(channels) + U32Bytes(rate) + U32Bytes(rate * align) + U16Bytes(align) +
        U16Bytes(bits);
}

QByteArray Riff(const QByteArray& chunks)
{
    // The RIFF size counts "WAVE" and the chunks but not the 8 bytes before them. It follows the
    // real length even where a chunk inside declares more.
    return QByteArray("RIFF") + U32Bytes(static_cast<quint32>(4 + chunks.size())) + QByteArray("WAVE") + chunks;
}

// 2000 bytes make 1000 frames of 16-bit mono. Cut to 1999 they end in half a frame; cut to 1998
// they make 666 whole frames of 24 bits.
const QByteArray Samples(2000, '\x10');
const QByteArray Pcm16 = Chunk("fmt ", Format(1, 1, 22050, 16));

} // namespace

TEST(SoundFiles, OnlyCompleteWavesOfAKnownFormatArePlayable)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        bool playable;
    } cases[] = {
        {"16-bit PCM", Riff(Pcm16 + Chunk("data", Samples)), true},
        {"a list chunk first", Riff(Chunk("LIST", QByteArray(6, 'x')) + Pcm16 + Chunk("data", Samples)), true},
        {"8-bit stereo 44100 Hz", Riff(Chunk("fmt ", Format(1, 2, 44100, 8)) + Chunk("data", Samples)), true},
        {"24-bit PCM", Riff(Chunk("fmt ", Format(1, 1, 22050, 24)) + Chunk("data", Samples.left(1998))), true},
        {"a chunk of odd length first", Riff(Chunk("LIST", QByteArray(5, 'x')) + Pcm16 + Chunk("data", Samples)),
         false},
        {"half a frame at the end", Riff(Pcm16 + Chunk("data", Samples.left(1999))), false},
        {"float samples", Riff(Chunk("fmt ", Format(3, 1, 48000, 32)) + Chunk("data", Samples)), false},
        {"empty file", QByteArray(), false},
        {"text", QByteArray("this is no sound at all, just text").repeated(40), false},
        {"cut off in the format", Riff(Pcm16).left(24), false},
        {"no data chunk", Riff(Pcm16), false},
        {"empty data chunk", Riff(Pcm16 + Chunk("data", QByteArray())), false},
        {"data cut off", Riff(Pcm16 + Chunk("data", Samples, 40000)), false},
        {"data before format", Riff(Chunk("data", Samples) + Pcm16), false},
        {"12-bit samples", Riff(Chunk("fmt ", Format(1, 1, 22050, 12)) + Chunk("data", Samples)), false},
        {"compressed samples", Riff(Chunk("fmt ", Format(2, 1, 22050, 16)) + Chunk("data", Samples)), false},
        {"no channels", Riff(Chunk("fmt ", Format(1, 0, 22050, 16)) + Chunk("data", Samples)), false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("test.wav"));
    for (const auto& c : cases) {
        WriteFile(path, c.bytes);
        EXPECT_EQ(TGameSound::IsPlayableWave(path), c.playable) << c.what;
    }
    EXPECT_FALSE(TGameSound::IsPlayableWave(dir.filePath(QStringLiteral("missing.wav"))));
    for (std::uint8_t code : SoundCodes)
        EXPECT_TRUE(TGameSound::IsPlayableWave(SourceSound(TGameSound::SoundFileName(code)))) << int(code);
}

// A damaged file never reaches the audio output (there it would stall the
// loading of every later sound and hang the program when freed): the beep
// plays at once, and the other sounds go on working.
TEST_F(SoundTest, BrokenFileBeepsAndTheOtherSoundsStillPlay)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"empty", QByteArray()},
                 {"not a wave", QByteArray("this is no sound at all, just text").repeated(40)},
                 {"header only", Riff(Pcm16 + Chunk("data", QByteArray()))},
                 {"half a frame at the end", Riff(Pcm16 + Chunk("data", Samples.left(1999)))},
                 {"data cut off", Riff(Pcm16 + Chunk("data", Samples, 40000))}};
    CopyRealSounds(m_dir.path());
    const QString broken = m_dir.filePath(QStringLiteral("Ranen.wav"));
    int round = 0;
    for (const auto& c : cases) {
        ++round;
        QFile::remove(broken);
        WriteFile(broken, c.bytes);
        TGameSound sound(m_preferences, &m_audio, {m_dir.path()}); // loads the folder afresh
        sound.PlayGameSound(2);
        EXPECT_EQ(m_audio.beeps, round) << c.what;
        sound.PlayGameSound(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_audio.started == round; }, 5000)) << c.what;
        EXPECT_FALSE(sound.IsPlaying(2)) << c.what;
        EXPECT_TRUE(testsupport::WaitFor([&] { return !sound.Loading(); }, 10000)) << c.what;
    }
}

TEST_F(SoundTest, NoAudioOutputStartsNothing)
{
    CopyRealSounds(m_dir.path());
    m_audio.hasOutput = [] { return false; };
    for (std::uint8_t code : SoundCodes)
        m_sound.PlayGameSound(code);
    QTest::qWait(50);
    EXPECT_EQ(m_audio.started, 0);
    // Unlike a missing file, a missing output gives no beep either, and the files are not even
    // loaded.
    EXPECT_EQ(m_audio.beeps, 0);
    EXPECT_FALSE(m_sound.Loaded());
}

TEST(SoundSystem, WithoutAnyAudioDeviceTheRealCheckStartsNothing)
{
    if (!QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this machine has an audio output";
    TPreferences preferences;
    testsupport::CountingAudio audio;
    TGameSound sound(preferences, &audio);
    for (int round = 0; round < 3; ++round)
        for (std::uint8_t code : SoundCodes)
            sound.PlayGameSound(code);
    QTest::qWait(50);
    EXPECT_EQ(audio.started, 0);
    EXPECT_EQ(audio.beeps, 0);
    EXPECT_FALSE(sound.Loaded());
}

// The main window's sound: the module is looked for on the first sound only,
// found in the build tree, and every sound goes to what it made.
TEST(SoundModule, LoadedOnTheFirstSoundFromTheBuildTree)
{
    TPreferences preferences;
    preferences.SoundOn = false; // nothing heard: only the loading is under test
    TModuleSound sound(preferences, testsupport::BuiltModules());
    EXPECT_EQ(sound.Output(), nullptr) << "nothing loaded before the first sound";
    EXPECT_TRUE(sound.Problem().isEmpty()) << "nor looked for";
    sound.PlayGameSound(TSoundCode::Miss);
    ASSERT_NE(sound.Output(), nullptr) << sound.Problem().toStdString();
    EXPECT_TRUE(sound.Problem().isEmpty());
    const TSoundOutput* first = sound.Output();
    sound.PlayGameSound(TSoundCode::Sunk);
    EXPECT_EQ(sound.Output(), first); // loaded once
}

// A module that is not there is a missing facility, reported, never a failure.
TEST(SoundModule, MissingModuleIsReportedAndNothingElse)
{
    QString problem;
    const TModuleSource& modules = testsupport::BuiltModules();
    EXPECT_EQ(modules.Find(QStringLiteral("shtormal-no-such-module"), "Nothing", &problem), nullptr);
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(modules.Find(QStringLiteral(SHTORMAL_SOUND_MODULE), "NoSuchFunction", &problem), nullptr);
    EXPECT_TRUE(problem.contains(QStringLiteral("NoSuchFunction"))) << problem.toStdString();
}
