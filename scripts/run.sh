#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game and starts it.
# Usage: scripts/run.sh [program arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
shtormal_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build build -j "$(nproc)" --target shtormal
exec ./build/shtormal "$@"
