#pragma once

#include "UnitPirateTurn.h"

class TPirat;

// HodPirataHard: the hard Pirate's whole turn, with HodPirata's contract.
// It fires where a ship is most likely, judged over fleets laid out as the
// program lays out a fleet, weighted to agree with every shot, hit, sunk ship
// and cleared band so far: searching, over every cell; finishing a wounded
// ship, over the cells next to the ends of its run of hits.
TTurnEnd HodPirataHard(TPirat& playerBoard, const TShotListener& onShot);

// The same play judged over fewer fleets, for the editor's fleet score: a
// fifth of a shot a game weaker, well within the score's own error, at a
// quarter of the cost.
TTurnEnd HodPirataHardQuick(TPirat& playerBoard, const TShotListener& onShot);

// Fleets sampled for one shot: 300 left the level a third of a shot a game
// behind 1200.
constexpr int kHardSamples = 1200;
constexpr int kQuickHardSamples = 300;
