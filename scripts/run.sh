#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game (without its tests and benchmarks) and starts it. The build
# in build/ holds everything an install needs: `cmake --install build` then
# completes. SHTORMAL_JOBS=N limits the parallel build jobs (default: all cores).
# Usage: scripts/run.sh [program arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
shtormal_install_deps build run

jobs=${SHTORMAL_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DBUILD_TESTING=OFF -DSHTORMAL_BUILD_BENCH=OFF >/dev/null
cmake --build build -j "$jobs"
exec ./build/shtormal "$@"
