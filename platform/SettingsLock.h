// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// TSettingsLock: the lock file "<settings file>.lock" that the toolkit takes
// for every write of the settings and waits on for as long as it is there.
// Before a write the name is made safe: something that is not a regular file
// (a folder, a FIFO, a link into a device) is set aside like the settings
// file, and a lock that no live copy holds (the empty file a crash during a
// write leaves) is removed, so that no write waits more than a moment.
class TSettingsLock
{
public:
    explicit TSettingsLock(const QString& settingsFile);

    QString Path() const { return m_path; }

    enum class TState {
        Free,     // nothing there, or a stale lock removed: the write takes it at once
        Held,     // a live copy of the program writes now: the write waits for it
        SetAside, // something that is not a lock file was renamed (Aside)
        Stuck,    // something stands there that could not be moved (Error)
    };
    struct TResult
    {
        TState State = TState::Free;
        QString Aside; // where it was set aside
        QString Error; // why it could not be removed or set aside
    };
    TResult Prepare() const;

    // What the player is told about a result that is SetAside or Stuck; empty
    // for the others.
    QString Notice(const TResult& result) const;

    // A real lock holds a process number, a program and a machine name.
    static constexpr qint64 MaxBytes = 4096;

private:
    bool HeldByLiveCopy() const; // of a regular file at the name

    QString m_path;
};
