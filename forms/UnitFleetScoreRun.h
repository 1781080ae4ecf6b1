// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

#include "game/UnitPirateLevel.h"

class QWidget;
class TPirat;

// ShowFleetScore: "how hard is my fleet". Plays the level against the fleet
// laid out on board, and against random layouts of the same ships, on a
// thread of its own while a progress box can cancel it, then tells the
// player the mean shots and where the fleet stands among the random layouts.
// The board is copied first and never touched; the same fleet always gets
// the same answer.
class TFleetScoreRun
{
    Q_DECLARE_TR_FUNCTIONS(TFleetScoreRun)

public:
    static void Show(QWidget* parent, const TPirat& board, TPirateLevel level);

    // The answer's text for a mean and a share of random layouts (0 to 1).
    static QString Answer(double meanShots, double harderThan);
};
