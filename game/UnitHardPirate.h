#pragma once

#include "UnitPirateTurn.h"

class TPirat;

// HodPirataHard: the hard Pirate's whole turn, with HodPirata's contract.
// It searches where a ship is most likely, judged over fleets laid out at
// random in agreement with every shot, hit, sunk ship and cleared band so far,
// and finishes a wounded ship at the cell most of its possible places cover,
// knowing its length from its hits.
TTurnEnd HodPirataHard(TPirat& playerBoard, const TShotListener& onShot);

// Fleets sampled, each laid out afresh, for one search shot: 300 left the
// level a third of a shot a game behind 1200.
constexpr int kHardSamples = 1200;
