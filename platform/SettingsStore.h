#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The program's settings store over QSettings. Keys: under the organisation key "Tarvik" the values
// "StartTwo" and "NotStartTwo", the key "Instal" (the first-run marker) and the
// key "TopList/Winner" with the hall of fame. On Linux it is the file
// ~/.config/Tarvik/Tarvik.conf; on Windows HKEY_CURRENT_USER\Software\Tarvik.
// Tests give it a file of their own.
class SettingsStore
{
public:
    SettingsStore(); // the user's own store
    explicit SettingsStore(const QString& iniFile);

    static QString DefaultFile(); // empty on Windows, where the registry is used

    // --- values of the root key
    bool StartTwo() const;       // a second running copy is allowed
    void SetStartTwo(bool allowed); // writes 1 when missing, deletes it when not allowed
    bool HasNotStartTwo() const;
    void WriteNotStartTwo();

    // --- keys that mark something by being there
    bool KeyExists(const QString& key) const; // e.g. "Instal"
    void CreateKey(const QString& key);
    void RemoveKey(const QString& key); // the key with everything below it

    // --- typed values by path ("TopList/Winner/WinShot0")
    bool Contains(const QString& path) const;
    // The number stored at path; nullopt when missing. *wrongType is set when
    // a value exists but is not a whole number.
    std::optional<int> ReadInt(const QString& path, bool* wrongType = nullptr) const;
    QString ReadString(const QString& path) const; // empty when missing
    void WriteInt(const QString& path, int value);
    void WriteString(const QString& path, const QString& value);

    // False when the store cannot be written (a read-only file or folder).
    bool Writable() const;
    QSettings::Status Sync();

    QString FileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
