// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class QLocale;

// The machine's physical memory in bytes, read in full 64-bit counts.
class TMemoryStatus
{
public:
    // Reads the figures now; both are 0 where the system does not tell them.
    static TMemoryStatus Query();

    TMemoryStatus() = default;
    TMemoryStatus(quint64 totalPhys, quint64 availPhys)
        : m_totalPhys(totalPhys)
        , m_availPhys(availPhys)
    {
    }

    quint64 TotalPhys() const { return m_totalPhys; }
    quint64 AvailPhys() const { return m_availPhys; }

    // Whole kilobytes (the remainder dropped) grouped by the locale's
    // thousands separator, followed by " КБ"; zero kilobytes print no digit.
    static QString FormatKilobytes(quint64 bytes, const QLocale& locale);

private:
    quint64 m_totalPhys = 0;
    quint64 m_availPhys = 0;
};
