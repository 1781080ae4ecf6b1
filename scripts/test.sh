#!/usr/bin/env bash
# Builds everything and runs the whole test suite through CTest.
# Usage: scripts/test.sh   (exits non-zero on any failure)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# PulseAudio only for the sound test's private server (a null sink).
shtormal_install_deps pulseaudio pulseaudio-utils

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

# The file readers again, built by clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; their fuzz runs are short CTest cases.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DSHTORMAL_FUZZ=ON -DSHTORMAL_BUILD_APP=OFF \
    -DSHTORMAL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"

status=0
ctest --test-dir build --output-on-failure --timeout 240 -j "$jobs" || status=1
ctest --test-dir build-fuzz --output-on-failure --timeout 240 -j "$jobs" || status=1
exit $status
