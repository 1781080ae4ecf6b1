// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// TCommandLine: what the program was asked on its command line. It takes
// -h/--help, -v/--version, --check-modules and the toolkit's own window-system options
// (-platform, -display, -style ...); anything else, a file name included,
// is refused with the usage. The texts speak the language applied last.
class TCommandLine
{
public:
    enum class TRequest { Play, Help, Version, CheckModules, Wrong };

    // `arguments` as main got them, the program's own name first.
    TRequest Parse(const QStringList& arguments);

    QString Usage() const;                        // the help text, ending in a new line
    QString Version() const;                      // "Штормаль 1.0.0", ending in a new line
    QString Problem() const { return m_problem; } // what was wrong, for TRequest::Wrong

private:
    QString m_program = QStringLiteral("shtormal"); // the name it was started by
    QString m_problem;
};
