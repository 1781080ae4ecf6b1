// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UnitPirateTurn.h"

class TPirat;

// HodPirataEasy: the easy Pirate's whole turn, with HodPirata's contract.
// It searches at random among the cells where some ship afloat still fits,
// now and then forgetting the cleared band around a sunk ship, and finishes
// a wounded ship by firing next to any of its hits without reading the
// direction they show, so it wastes shots across a ship already lined up.
TTurnEnd HodPirataEasy(TPirat& playerBoard, const TShotListener& onShot);
