// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitLevelMatch.h"

#include "UnitRandom.h"

namespace {

// True when the first level wins; false as well for a game that cannot be
// laid out or does not end, which only a plan too large for the board gives.
bool PlayOneGame(TPirateTurn first, TPirateTurn second, TPirat& firstFleet, TPirat& secondFleet, int sizeX, int sizeY,
                 const TFleetPlan& plan, TRandom& random)
{
    for (TPirat* board : {&firstFleet, &secondFleet}) {
        board->SetSize(static_cast<std::uint8_t>(sizeX), static_cast<std::uint8_t>(sizeY));
        if (!board->PlaceFleet(plan))
            return false;
    }
    bool firstMoves = random.Random(2) == 0;
    for (int turn = 0; turn <= 2 * (sizeX * sizeY + 1); ++turn, firstMoves = !firstMoves) {
        if (firstMoves && first(secondFleet, nullptr) == TTurnEnd::PirateWon)
            return true;
        if (!firstMoves && second(firstFleet, nullptr) == TTurnEnd::PirateWon)
            return false;
    }
    return false;
}

} // namespace

TMatchResult PlayLevelMatch(TPirateLevel first, TPirateLevel second, int sizeX, int sizeY, const TFleetPlan& plan,
                            long games, std::uint32_t seed)
{
    TRandom random(seed);
    TPirat firstFleet(random), secondFleet(random);
    TMatchResult result;
    for (; result.games < games; ++result.games)
        result.firstWins += PlayOneGame(PirateTurnFor(first), PirateTurnFor(second), firstFleet, secondFleet, sizeX,
                                        sizeY, plan, random);
    return result;
}
