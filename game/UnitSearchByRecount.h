// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class TPirat;

// The search's choice made the slow way: every cell's count recounted with
// CountPlacements, the candidates listed in one scan that restarts at every
// higher count, one draw from the board's generator. ChooseSearchShot must
// choose exactly as this does; the tests and the benchmarks compare the two.
void ChooseSearchShotByRecount(TPirat& board, std::uint8_t& X, std::uint8_t& Y, std::uint8_t Len);
