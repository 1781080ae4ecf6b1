// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

// Scratch files go to memory where it can (the writes are flushed to disk
// otherwise, which would make each run slow); the toolkit's warnings about
// odd values are not wanted on the screen a thousand times a second.
inline QString ScratchFolder(const QString& name)
{
    const QString memory = QStringLiteral("/dev/shm");
    return (QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) +
        QLatin1Char('/') + name;
}

// The settings and wave targets share this.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}
