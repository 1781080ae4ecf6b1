// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryStatus.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <sys/sysinfo.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// MemAvailable from /proc/meminfo: what can be had without swapping, the
// counterpart of the available figure on Windows; 0 when not there.
quint64 MemAvailableFromProc()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (!line.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const quint64 kilobytes = fields.size() >= 2 ? fields.at(1).toULongLong(&ok) : 0;
        return ok ? kilobytes * 1024 : 0;
    }
    return 0;
}
#endif

} // namespace

TMemoryStatus TMemoryStatus::Query()
{
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return {};
    return {status.ullTotalPhys, status.ullAvailPhys};
#elif defined(Q_OS_LINUX)
    struct sysinfo info = {};
    if (sysinfo(&info) != 0)
        return {};
    const quint64 unit = info.mem_unit ? info.mem_unit : 1;
    const quint64 total = quint64(info.totalram) * unit;
    const quint64 available = MemAvailableFromProc();
    return {total, available ? available : quint64(info.freeram) * unit};
#else
    return {};
#endif
}

QString TMemoryStatus::FormatKilobytes(quint64 bytes, const QLocale& locale)
{
    const QString unit = QCoreApplication::translate("MemoryStatus", " КБ");
    // The shift divides by 1024: 2047 bytes give 1, while 1023 give 0 and so return the unit
    // alone.
    const quint64 kilobytes = bytes >> 10;
    if (kilobytes == 0)
        return unit;
    // Grouping is wanted even where the locale is set to leave it out.
    QLocale grouping = locale;
    // Only the copy is changed; the locale's other number options are kept.
    grouping.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(qulonglong(kilobytes)) + unit;
}
