// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The network mode of shtormal-sim: --net-host PORT or --net-join HOST:PORT.
// True when the command line asks for it; then `exitCode` is what to return.
bool RunNetSim(int argc, char** argv, int& exitCode);
