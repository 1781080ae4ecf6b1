// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitSoundThread.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <utility>

#include "platform/Preferences.h"

// The data folder relative to the program's folder, worked out by the build
// from the install's folders ("../share/shtormal", "../share/games/shtormal" ...).
#ifndef SHTORMAL_DATA_DIR_FROM_PROGRAM
#define SHTORMAL_DATA_DIR_FROM_PROGRAM "../share/shtormal"
#endif

namespace {

struct TSoundEntry
{
    std::uint8_t code;
    const char* file;
};

// The only codes that play a file; the names keep their letter case.
constexpr std::array<TSoundEntry, 4> SoundTable{{
    {1, "mimo.wav"},    // the player's shot missed
    {2, "Ranen.wav"},   // a ship of the Pirate wounded
    {3, "umer.wav"},    // a ship of the Pirate sunk
    {9, "konigri.wav"}, // the Pirate has won
}};

// Little-endian integers of a wave header.
quint32 U32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 U16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The bytes of one sample frame when the "fmt " chunk's body describes plain
// integer PCM of a usual width; 0 for anything else.
int FrameBytes(const QByteArray& fmt)
{
    if (fmt.size() < 16)
        return 0;
    const quint16 tag = U16(fmt, 0);
    const quint16 channels = U16(fmt, 2);
    const quint32 rate = U32(fmt, 4);
    const quint16 bits = U16(fmt, 14);
    const bool knownBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (tag != 1 || !knownBits || channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return 0;
    return channels * bits / 8;
}

} // namespace

TGameSound::TGameSound(const TPreferences& preferences, TAudioDevice* device, QStringList folders)
    : m_preferences(preferences)
    , m_folders(std::move(folders))
{
    if (device)
        m_device = device;
}

TGameSound::~TGameSound()
{
    DropSounds();
}

int TGameSound::SlotOf(std::uint8_t code)
{
    for (std::size_t i = 0; i < SoundTable.size(); ++i)
        if (SoundTable[i].code == code)
            return static_cast<int>(i);
    return -1;
}

QString TGameSound::SoundFileName(std::uint8_t code)
{
    const int slot = SlotOf(code);
    return slot < 0 ? QString() : QString::fromLatin1(SoundTable[static_cast<std::size_t>(slot)].file);
}

QStringList TGameSound::DefaultSoundFolders()
{
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString program = QCoreApplication::applicationDirPath();
        folders << program + QLatin1Char('/') + QStringLiteral(SHTORMAL_DATA_DIR_FROM_PROGRAM "/sounds");
        folders << program + QStringLiteral("/sounds");
    }
    for (QString& folder : folders)
        folder = QDir::cleanPath(folder);
    folders.removeDuplicates();
    return folders;
}

QString TGameSound::SoundFile(std::uint8_t code) const
{
    const QString name = SoundFileName(code);
    if (name.isEmpty())
        return {};
    for (const QString& folder : m_folders) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return {};
}

bool TGameSound::IsPlayableWave(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = in.size();
    const QByteArray riff = in.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;
    int frameBytes = 0;
    qint64 at = 12;
    while (at + 8 <= size) {
        in.seek(at);
        const QByteArray head = in.read(8);
        if (head.size() < 8)
            return false;
        const QByteArray id = head.left(4);
        const qint64 length = U32(head, 4);
        const qint64 body = at + 8;
        if (id == "data") {
            // Whole frames, every one the header announces present.
            return frameBytes > 0 && length > 0 && length % frameBytes == 0 && body + length <= size;
        }
        // The decoder ignores the pad byte after a chunk of odd length.
        if (length % 2 != 0)
            return false;
        if (id == "fmt ") {
            frameBytes = FrameBytes(in.read(qMin<qint64>(length, 40)));
            if (frameBytes == 0)
                return false;
        }
        at = body + length;
    }
    return false;
}

bool TGameSound::IsPlaying(std::uint8_t code) const
{
    const int slot = SlotOf(code);
    if (slot < 0)
        return false;
    return m_voice && m_voiceSlot == slot && m_voice->isPlaying();
}

void TGameSound::PlayGameSound(std::uint8_t code)
{
    if (!m_preferences.SoundOn)
        return;
    // Without an output a started effect would count as playing forever.
    if (!m_device->HasOutput())
        return;
    const int slot = SlotOf(code);
    if (slot < 0)
        return;
    LoadSounds();
    StopAll();
    QSoundEffect* effect = m_effects[static_cast<std::size_t>(slot)].get();
    if (!effect || effect->status() == QSoundEffect::Error) {
        m_device->Beep();
        return;
    }
    if (effect->status() == QSoundEffect::Ready)
        Start(slot);
    else
        m_pendingSlot = slot; // OnStatusChanged starts it or beeps
}

void TGameSound::LoadSounds()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    for (std::size_t i = 0; i < SoundTable.size(); ++i) {
        const QString file = SoundFile(SoundTable[i].code);
        if (file.isEmpty() || !IsPlayableWave(file))
            continue; // plays the beep
        auto effect = std::make_unique<QSoundEffect>(output);
        const int slot = static_cast<int>(i);
        QObject::connect(effect.get(), &QSoundEffect::statusChanged, effect.get(),
                         [this, slot]() { OnStatusChanged(slot); });
        effect->setSource(QUrl::fromLocalFile(file));
        m_effects[i] = std::move(effect);
    }
}

bool TGameSound::Loading() const
{
    const auto loading = [](const std::unique_ptr<QSoundEffect>& effect) {
        return effect && effect->status() == QSoundEffect::Loading;
    };
    return std::any_of(m_effects.begin(), m_effects.end(), loading) ||
        (m_voice && m_voice->status() == QSoundEffect::Loading);
}

void TGameSound::DropSounds()
{
    m_pendingSlot = -1;
    m_voice.reset(); // stops it
    m_voiceSlot = -1;
    for (auto& effect : m_effects)
        effect.reset();
    m_loaded = false;
}

void TGameSound::StopAll()
{
    m_pendingSlot = -1;
    DropVoice();
}

void TGameSound::DropVoice()
{
    if (!m_voice)
        return;
    m_voice->disconnect();
    m_voice->stop();
    // Its audio output may still be reporting the stop: let it finish first.
    m_voice.release()->deleteLater();
    m_voiceSlot = -1;
}

void TGameSound::Start(int slot)
{
    // The loaded effect keeps the decoded sound in the cache, so the new
    // voice is ready at once. It plays on the user's current output
    // (headphones plugged in since loading).
    const QSoundEffect* loaded = m_effects[static_cast<std::size_t>(slot)].get();
    DropVoice();
    m_voice = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
    m_voiceSlot = slot;
    m_voice->setSource(loaded->source());
    m_device->Start(*m_voice); // were it still loading, it would start once loaded
}

void TGameSound::OnStatusChanged(int slot)
{
    if (slot != m_pendingSlot)
        return;
    const QSoundEffect::Status status = m_effects[static_cast<std::size_t>(slot)]->status();
    if (status == QSoundEffect::Ready) {
        m_pendingSlot = -1;
        Start(slot);
    } else if (status == QSoundEffect::Error) {
        m_pendingSlot = -1;
        m_device->Beep();
    }
}
