#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything twice, with g++ and with clang++ (warnings are errors in
# both), and runs the whole test suite in each: the g++ build is the optimised
# one that scripts/run.sh starts; the clang++ build runs under AddressSanitizer
# and UndefinedBehaviorSanitizer, so a memory fault, a leak or undefined
# behaviour fails the test that meets it. It checks that the code follows
# .clang-format. Then the file readers' fuzz targets,
# and the Debian package, installed and started (scripts/package-check.sh).
# Usage: scripts/test.sh   (exits non-zero on any failure)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
shtormal_install_deps build run test

jobs=${SHTORMAL_JOBS:-$(nproc)} # parallel build and test jobs
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DSHTORMAL_WERROR=ON -DBUILD_TESTING=ON -DSHTORMAL_BUILD_BENCH=ON >/dev/null
cmake --build build -j "$jobs"

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSHTORMAL_WERROR=ON -DSHTORMAL_SANITIZE=ON >/dev/null
cmake --build build-san -j "$jobs"

# The file readers again, built by clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; their fuzz runs are short CTest cases.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DSHTORMAL_FUZZ=ON -DSHTORMAL_BUILD_APP=OFF \
    -DSHTORMAL_BUILD_BENCH=OFF -DSHTORMAL_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

# Leaks inside system libraries are suppressed by name in lsan.supp.
sanitizer_env=(
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
)

status=0
scripts/format-check.sh || status=1
ctest --test-dir build --output-on-failure --timeout 240 -j "$jobs" || status=1
env "${sanitizer_env[@]}" ctest --test-dir build-san --output-on-failure --timeout 480 -j "$jobs" || status=1
ctest --test-dir build-fuzz --output-on-failure --timeout 240 -j "$jobs" || status=1
# The Debian package: built, checked by lintian, installed, started and removed.
scripts/package-check.sh || status=1
exit $status
