// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class SettingsStore;
class TGame;
class TLayoutLearner;
class TPirat;

// TLayoutLearning: what the Pirate learns of the player's layouts. The
// layouts kept in the settings are read once for the board size of the
// game, and the game is given the chances they make of each cell.
class TLayoutLearning
{
public:
    TLayoutLearning(TGame& game, SettingsStore& store);
    ~TLayoutLearning();

    // The game's chances from the layouts kept for its board size and fleet.
    void UpdatePrior();
    // The layouts are read again (they may have been forgotten meanwhile).
    void Reload();
    // The player's fleet of a game just ended, known whole now, joins the
    // layouts kept; the chances follow.
    void Remember(const TPirat& playerBoard);

private:
    TLayoutLearner& Learner(); // the player's layouts on the game's board, read once

    TGame& m_game;
    SettingsStore& m_store;
    std::unique_ptr<TLayoutLearner> m_learner; // of the board size last asked for
};
