// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// TSettingsFile: what lies at the settings file's name, decided without ever
// blocking (a FIFO or a device in its place must not hang the program), and
// the setting aside of something that cannot be a settings file.
class TSettingsFile
{
public:
    // A real settings file holds a few hundred bytes; anything past this is
    // not one and would only freeze every reading of it.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    enum class TKind {
        Missing,    // nothing there: a new file may be made
        Regular,    // a regular file (or a link to one) of a sane size
        NotRegular, // a FIFO, device, socket, folder, or a link to one
        Dangling,   // a link that leads nowhere
        TooLarge,   // a regular file larger than MaxBytes
        Unsafe,     // holds a value the toolkit would decode as binary data (see HasBinaryValue)
        Unreadable, // there, but it cannot even be looked at; the toolkit reports it
    };

    explicit TSettingsFile(QString path);

    QString Path() const { return m_path; }

    // Opens the name without waiting for a writer and judges the opened file.
    TKind InspectForReading() const;
    // Judges the name before a write: only a regular file or a new name passes.
    TKind InspectForWriting() const;

    // What tells one version of the file from the next: a write that replaced
    // it changes this; a failed one leaves it as it was.
    struct TIdentity
    {
        bool Exists = false;
        quint64 Device = 0;
        quint64 Inode = 0;
        qint64 ChangeNs = 0;
        qint64 Size = 0;
        bool operator==(const TIdentity&) const = default;
    };
    TIdentity Identity() const; // of the file the name leads to

    // Renames whatever is at the name to a free "<name>.bad", "<name>.bad.2" ...
    // beside it; the new name, or empty (with *error) when that failed.
    QString SetAside(QString* error) const;

    // Whether the text holds a value that QSettings would decode from a
    // binary stream ("@Variant(...)", "@DateTime(...)", also when written with
    // escapes). The program never writes such values, and a crafted one makes
    // the toolkit allocate gigabytes at the first read. Errs on the safe side.
    static bool HasBinaryValue(const QByteArray& text);

    // Why a kind cannot be read or written, as the player reads it.
    static QString Describe(TKind kind);

private:
    QString m_path;
};
