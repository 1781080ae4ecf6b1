// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "game/UnitPirateLevel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The program's settings store over QSettings. Under the organisation key
// "Tarvik" it keeps the values "StartTwo", "NotStartTwo" and "Language", the key "Instal"
// (the first-run marker) and the key "TopList/Winner" with the hall of fame.
// On Linux it is the file ~/.config/Tarvik/Tarvik.conf; on Windows
// HKEY_CURRENT_USER\Software\Tarvik. Tests give it a file of their own.
//
// The file is outside input: one that is not a regular file or is absurdly
// large is set aside at opening (see StartNotice) and the store starts empty.
// Every write is judged by its own result and is made only over a regular
// file or a new name.
class SettingsStore
{
public:
    SettingsStore(); // the user's own store
    explicit SettingsStore(const QString& iniFile);
    ~SettingsStore();

    static QString DefaultFile(); // empty on Windows, where the registry is used

    // --- values of the root key
    bool StartTwo() const;          // a second running copy is allowed
    bool SetStartTwo(bool allowed); // writes 1 when missing, deletes it when not allowed
    bool HasNotStartTwo() const;
    bool WriteNotStartTwo();
    QString Language() const; // "ru", "en" or empty: the interface language chosen
    bool SetLanguage(const QString& code);

    // The Pirate's level, kept by its key ("easy", "normal", "hard"); the
    // normal level when missing or not one of the three.
    TPirateLevel PirateLevel() const;
    bool SetPirateLevel(TPirateLevel level); // false, with LastError(), when not written

    // --- keys that mark something by being there
    bool KeyExists(const QString& key) const; // e.g. "Instal"
    bool CreateKey(const QString& key);
    bool RemoveKey(const QString& key); // the key with everything below it

    // --- typed values by path ("TopList/Winner/WinShot0")
    bool Contains(const QString& path) const;
    // The number stored at path; nullopt when missing. *wrongType is set when
    // a value exists but is not a whole number.
    std::optional<int> ReadInt(const QString& path, bool* wrongType = nullptr) const;
    QString ReadString(const QString& path) const;     // empty when missing
    QStringList ChildKeys(const QString& group) const; // the values directly under a key
    bool WriteInt(const QString& path, int value);
    bool WriteString(const QString& path, const QString& value);

    // One change of a write: a value to store, or (without one) a key or value
    // to remove with everything below it.
    struct TChange
    {
        QString Path;
        std::optional<QVariant> Value;
    };
    // Writes the changes together: true when the file was written with every
    // one of them. On false the file is as before (it is replaced whole or not
    // at all), the store holds its values again, and LastError() says why.
    bool Write(const std::vector<TChange>& changes);

    // False when the store cannot be written (a read-only file or folder, or
    // a settings file that could not be set aside).
    bool Writable() const;
    QString LastError() const { return m_lastError; } // of the last write; empty after a good one

    // The message for the player when the file found at opening was set aside
    // (or could not be); empty when the file was fine.
    QString StartNotice() const { return m_startNotice; }

    // Who tells the player what a write had to set right first (a lock file
    // that was not a file); a notice from before it was set is handed to it
    // at once. Without one the notices wait.
    void SetNoticeHandler(std::function<void(const QString&)> handler);

    QString FileName() const { return m_file; }

private:
    void Open();
    bool PrepareLock(); // false, with LastError(), when the lock's name cannot be made safe
    void ClearLeftovers() const;
    void Tell(const QString& notice);
    std::vector<TChange> Undo(const std::vector<TChange>& changes) const; // restores what is there now
    void Apply(const std::vector<TChange>& changes);

    QString m_file;
    std::unique_ptr<QSettings> m_settings; // null: the file is not to be touched at all
    QString m_lastError;
    QString m_startNotice;
    std::function<void(const QString&)> m_noticeHandler;
    QStringList m_waitingNotices;
    bool m_heldUnwritten = false; // QSettings holds changes it has not written (after a failed write)
};
