#pragma once

#include "UnitPirateTurn.h"

class TPirat;

// HodPirataHard: the hard Pirate's whole turn, with HodPirata's contract.
// It searches where a ship is most likely, judged over fleets laid out at
// random in agreement with every shot, hit, sunk ship and cleared band so far,
// and finishes a wounded ship at the cell most of its possible places cover,
// knowing its length from its hits.
TTurnEnd HodPirataHard(TPirat& playerBoard, const TShotListener& onShot);

// Fleets sampled for one search shot.
constexpr int kHardSamples = 300;
