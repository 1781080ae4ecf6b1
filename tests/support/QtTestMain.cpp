// Entry point of the window tests: a QApplication around GoogleTest. Listing
// the tests needs no display, so it returns before the application exists.
#include <QApplication>
#include <QDir>

#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QDir().mkpath(qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shtormal-tests"));
    return RUN_ALL_TESTS();
}
