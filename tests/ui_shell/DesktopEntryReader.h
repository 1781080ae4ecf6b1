// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads a launcher back the way a desktop's launcher does, written here on
// its own from the desktop-entry rules so that it checks the writer.
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

namespace desktopentry {

// The value of key in the [Desktop Entry] group, its string escapes undone;
// nullopt when the key is not there.
inline std::optional<QString> Value(const QString& fileName, const QString& key)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool inGroup = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inGroup || !line.startsWith(key + QLatin1Char('=')))
            continue;
        const QString raw = line.mid(key.size() + 1);
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar next = raw[++i];
            if (next == QLatin1Char('s'))
                value += QLatin1Char(' ');
            else if (next == QLatin1Char('n'))
                value += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                value += QLatin1Char('\t');
            else if (next == QLatin1Char('r'))
                value += QLatin1Char('\r');
            else if (next == QLatin1Char('\\'))
                value += QLatin1Char('\\');
            else {
                value += QLatin1Char('\\');
                value += next;
            } // left for the Exec rules
        }
        return value;
    }
    return std::nullopt;
}

// An Exec value split into its arguments: double quotes group, and inside
// them a backslash escapes one of " ` $ \; "%%" is a literal '%'. Any other
// field code, or a reserved character outside quotes, gives nullopt.
inline std::optional<QStringList> SplitExec(const QString& exec)
{
    const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == QLatin1Char('%')) {
            if (i + 1 == exec.size() || exec[i + 1] != QLatin1Char('%'))
                return std::nullopt;
            ++i;
            current += QLatin1Char('%');
            inArgument = true;
            continue;
        }
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\')) {
                if (i + 1 == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i + 1]))
                    return std::nullopt;
                current += exec[++i];
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ')) {
            if (inArgument)
                args << current;
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        args << current;
    return args;
}

// The program and arguments that the launcher file starts.
inline std::optional<QStringList> ExecArguments(const QString& fileName)
{
    const std::optional<QString> exec = Value(fileName, QStringLiteral("Exec"));
    if (!exec)
        return std::nullopt;
    return SplitExec(*exec);
}

// What starting `target` with no arguments must look like: the path itself,
// or, for a path with '%', the shell running it as $0.
inline QStringList ExpectedArguments(const QString& target)
{
    if (target.contains(QLatin1Char('%')))
        return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exec \"$0\""), target};
    return {target};
}

} // namespace desktopentry
