// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The program's own small files (maps, the saved game, launchers) read and
// written so that nothing from outside can block or half-load the program and
// no failed write loses the file that was there before.
//
// Reading opens the name once, without blocking, and decides on the opened
// file itself: only a regular file is read, so a FIFO, a device or a folder
// put in a file's place (even between a check and the open) is refused.
//
// Writing goes to a temporary file beside the target, checked to its end
// (every byte written, flushed to the disk, read back and compared) and only
// then renamed over the target. The target must be a regular file or a new
// name: a symbolic link, a FIFO, a device or a folder is refused and nothing
// is written. The temporary is named ".<name>.shtormal-XXXXXX"; a write that
// is killed half-way leaves one behind, which the next write of the same name
// (or RemoveLeftovers) clears.
class SafeFile
{
    Q_DECLARE_TR_FUNCTIONS(SafeFile)

public:
    enum class Status {
        Ok,
        Missing,    // nothing of that name, nor its folder (reading only)
        NotRegular, // a link, FIFO, device, socket or folder stands there
        Failed,     // the system refused: no room, no rights, an I/O error...
    };

    struct Result
    {
        Status status = Status::Failed;
        QString error; // what went wrong, in words for the player; empty when Ok
        bool Ok() const { return status == Status::Ok; }
    };

    struct ReadResult : Result
    {
        QByteArray bytes;
    };

    // How a file that is written anew may be used; a replaced file keeps its
    // own permissions and gains what the mode asks for.
    enum class Mode { Plain, Executable };

    // Which leftovers RemoveLeftovers clears.
    enum class Leftovers {
        Own,            // ".<name>.shtormal-XXXXXX", the temporaries of Write
        OwnAndSaveFile, // also "<name>.XXXXXX" as QSaveFile names its temporaries,
                        // when XXXXXX looks random rather than chosen ("backup")
    };

    // Reads at most maxBytes bytes of the regular file at path (a longer file
    // gives its first maxBytes bytes, so a caller who wants to know that it is
    // too long asks for one byte more). A symbolic link is followed: what it
    // leads to must be a regular file.
    static ReadResult Read(const QString& path, qint64 maxBytes);

    // Replaces the file at path with bytes, whole or not at all, creating its
    // folder when missing. On any failure the old file stays as it was.
    static Result Write(const QString& path, const QByteArray& bytes, Mode mode = Mode::Plain);

    // Deletes the temporaries that interrupted writes of path left in its
    // folder: regular files of this user that no write holds open now.
    // Returns how many were deleted.
    static int RemoveLeftovers(const QString& path, Leftovers which = Leftovers::Own);

    // The words for a system error number, as Result::error holds them.
    static QString ErrorText(int error);
};
