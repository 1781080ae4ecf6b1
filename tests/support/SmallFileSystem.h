// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A full disk for a test: a small file system over a folder.
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

// A file system of the test's own over `folder` (64 KiB), in a mount namespace
// of its own so that nothing outside the test sees it; false where that is
// not allowed. Taken away again with umount2(folder, MNT_DETACH).
inline bool MountSmallFileSystem(const QString& folder)
{
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
        return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
}

} // namespace testsupport
