# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DTESTS_DIR=... -P NoQtTestChecks.cmake: fails when a test source uses
# QVERIFY, QCOMPARE, QTRY_*, QFAIL or QEXPECT_FAIL (use EXPECT_*/ASSERT_* and
# EXPECT_EVENTUALLY from support/WaitFor.h instead). Comment lines may name them.
file(GLOB_RECURSE sources ${TESTS_DIR}/*.cpp ${TESTS_DIR}/*.h)
set(count 0)
foreach(source ${sources})
    file(STRINGS ${source} lines
        REGEX "(^|[^A-Za-z0-9_])(QVERIFY|QCOMPARE|QTRY_[A-Z_]+|QFAIL|QEXPECT_FAIL)[0-9A-Z_]*[ \t]*\\(")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*//")
            string(STRIP "${line}" line)
            message(SEND_ERROR "${source}: ${line}")
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
endforeach()
if(count GREATER 0)
    message(FATAL_ERROR "Qt Test checks cannot fail a GoogleTest test (${count} found above)")
endif()
