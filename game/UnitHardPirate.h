// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UnitPirateTurn.h"

class TPirat;

// HodPirataHard: the hard Pirate's whole turn, with HodPirata's contract.
// It fires where a ship is most likely, judged over fleets laid out as the
// board's Prior expects (as the program lays out a fleet when it has none),
// weighted to agree with everything a player would see so far: searching,
// over every cell; finishing a wounded ship, over the cells next to the ends
// of its run of hits.
TTurnEnd HodPirataHard(TPirat& playerBoard, const TShotListener& onShot);

// The same play judged over fewer fleets, for the editor's fleet score: half
// a shot a game weaker on 10 by 10, well within the score's own error of more
// than a shot, at a quarter of the cost.
TTurnEnd HodPirataHardQuick(TPirat& playerBoard, const TShotListener& onShot);

// Fleets sampled for one shot: more play a little stronger (a few tenths of
// a shot a game on 10 by 10 from 300 to 1200) at a cost that grows with them;
// with 1200 the level needs 54.12 shots a game on the program's own layouts.
constexpr int kHardSamples = 1200;
constexpr int kQuickHardSamples = 300;
