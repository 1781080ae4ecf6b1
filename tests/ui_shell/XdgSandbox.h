// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Points the desktop's folders (config, data, desktop) at a fresh temporary
// folder for one test and puts the old values back afterwards.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <map>

class XdgSandbox
{
public:
    XdgSandbox()
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR"})
            m_saved[name] = qgetenv(name);
        qputenv("XDG_CONFIG_HOME", Path("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", Path("data").toLocal8Bit());
        qputenv("XDG_DESKTOP_DIR", Path("desktop").toLocal8Bit());
    }
    ~XdgSandbox()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    XdgSandbox(const XdgSandbox&) = delete;
    XdgSandbox& operator=(const XdgSandbox&) = delete;

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    std::map<const char*, QByteArray> m_saved;
};
