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

// Fleets sampled for one shot: over the same 3,000 games on 10 by 10, 300
// needed 53.99 shots a game, 600 53.81 and 1200 53.51.
constexpr int kHardSamples = 1200;
constexpr int kQuickHardSamples = 300;
