// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A settings store of the test's own: a file in a temporary folder, opened
// again as the next run of the program would open it, and values written
// behind its back as an edited file would hold them.
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"

namespace testsupport {

class StoreFixture : public ::testing::Test
{
protected:
    // `file`: where the settings file lies, below the temporary folder.
    explicit StoreFixture(const char* file = "Tarvik/Tarvik.conf")
        : m_file(m_dir.filePath(QString::fromLatin1(file)))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<SettingsStore>(m_file);
    }

    // The store as the next run of the program opens it.
    void Restart() { m_store = std::make_unique<SettingsStore>(m_file); }

    // Writes a raw value behind the store's back, then opens the store again.
    void Preset(const QString& key, const QVariant& value)
    {
        {
            QSettings raw(m_file, QSettings::IniFormat);
            raw.setValue(key, value);
        }
        Restart();
    }

    // Not the program's first run: no about box when a main window starts.
    void SkipFirstRun() { m_store->CreateKey(QStringLiteral("Instal")); }

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<SettingsStore> m_store;
};

} // namespace testsupport
