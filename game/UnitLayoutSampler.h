#pragma once

#include <cstdint>
#include <vector>

class TPirat;
class TRandom;

// TLayoutSampler: fleets that agree with what the shooter knows of a board.
// Each sample lays the ships afloat out as a new game lays out a fleet,
// longest first, each ship uniformly among the places still open to it, but
// only on cells of ShotMap code 0 (never fired at, cleared or marked), and
// without two sampled ships touching. Sunk ships need no care: their bands
// are cleared. A sample that finds no place for a ship is dropped.
class TLayoutSampler
{
public:
    // Draws up to `samples` layouts from random (and at most a few times as
    // many attempts); returns how many were kept.
    int Sample(const TPirat& board, TRandom& random, int samples);

    // In how many of the kept samples a ship covers board cell (x, y).
    std::uint16_t Hits(int x, int y) const { return m_hits[Index(x, y)]; }

    static constexpr int kAttemptsPerSample = 4; // attempts allowed per wanted sample
    static constexpr int kRandomTries = 24;       // random picks for a ship before its places are listed

private:
    struct TWindow
    {
        int start; // index of the first cell
        int step;  // 1 along a column, m_height along a row
    };

    int Index(int x, int y) const { return x * m_height + y; }
    void Prepare(const TPirat& board);
    bool LayOut(TRandom& random);
    bool IsFree(const TWindow& window, int length) const; // every cell of code 0
    bool IsOpen(const TWindow& window, int length) const; // a free window no sampled ship touches
    void Block(const TWindow& window, int length);

    int m_height = 0;                          // rows of the bordered grid
    std::vector<std::uint8_t> m_free;          // 1 on the board cells of ShotMap code 0
    std::vector<std::vector<TWindow>> m_windows; // free windows by ship length - 1
    std::vector<int> m_ships;                  // lengths of the ships afloat, longest first
    std::vector<std::uint32_t> m_blocked;      // m_stamp where a sampled ship or its band lies
    std::uint32_t m_stamp = 0;
    std::vector<TWindow> m_placed;             // the ships of the current sample
    std::vector<TWindow> m_open;               // scratch list of open windows
    std::vector<std::uint16_t> m_hits;
};
