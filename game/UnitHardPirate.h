// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UnitPirateTurn.h"

class TPirat;

// HodPirataHard: the hard Pirate's whole turn, with HodPirata's contract.
// It fires where a ship is most likely, judged over fleets laid out as the
// board's Prior expects (as the program lays out a fleet when it has none),
// weighted to agree with everything a player would see so far: searching,
// over every cell; finishing a wounded ship, by the order of shots next to
// the ends of its run of hits that sinks it soonest on average over its
// places in those fleets.
TTurnEnd HodPirataHard(TPirat& playerBoard, const TShotListener& onShot);

// The same play judged over fewer fleets, for the editor's fleet score: about
// half a shot a game weaker on 10 by 10, well within the score's own error of
// more than a shot, at an eighth of the cost.
TTurnEnd HodPirataHardQuick(TPirat& playerBoard, const TShotListener& onShot);

// Fleets sampled for one shot: more play a little stronger (a few tenths of
// a shot a game on 10 by 10 from 300 to 1200, about a tenth more to 2400) at
// a cost that grows with them, about 1 ms a shot on 10 by 10 per 1000.
constexpr int kHardSamples = 2400;
constexpr int kQuickHardSamples = 300;
