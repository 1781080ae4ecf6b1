// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the window tests: a QApplication around GoogleTest. Listing
// the tests needs no display, so it returns before the application exists.
#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/GraphicsDrivers.h"

namespace {

// Every window test lives below the build's test home, whoever starts it.
void UseTestHome()
{
#ifdef SHTORMAL_TEST_HOME_DIR
    const QByteArray home(SHTORMAL_TEST_HOME_DIR);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    qputenv("XDG_RUNTIME_DIR", home + "/run");
    qputenv("SHTORMAL_SOURCE_DIR", SHTORMAL_TEST_SOURCE_DIR);
    qputenv("SHTORMAL_BINARY_DIR", SHTORMAL_TEST_BINARY_DIR);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    UseTestHome();
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QDir().mkpath(qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath()));
#ifdef SHTORMAL_TEST_HOME_DIR
    // A runtime folder is private to its user, or the toolkit warns of it.
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shtormal-tests"));
    const int result = RUN_ALL_TESTS();
    KeepGraphicsDriversLoaded();
    return result;
}
