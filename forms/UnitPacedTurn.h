// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TGame;
class TPaceClock;

// TPacedTurn: the Pirate's turn shown shot by shot, a shot a tick of the pace
// clock; the game fires each shot and knows when the turn is over.
class TPacedTurn
{
public:
    TPacedTurn(TGame& game, TPaceClock& clock);
    ~TPacedTurn(); // the clock stops
    TPacedTurn(const TPacedTurn&) = delete;
    TPacedTurn& operator=(const TPacedTurn&) = delete;

    bool Showing() const; // a turn is being shown: the grids take no shots
    // The clock starts when the game's last step left a paced turn to show.
    bool StartIfPending();
    void Stop();   // the clock stops; the game finishes the turn itself before a save
    void Finish(); // every shot left at once, before the options, a close or the tray
    // The pace changes between turns only: a turn being shown is played out
    // first. Whether it changed.
    bool SetPaced(bool paced);

private:
    void Tick();

    TGame& m_game;
    TPaceClock& m_clock;
};
