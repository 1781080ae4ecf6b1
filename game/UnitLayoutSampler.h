#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class TPirat;
class TRandom;

// TLayoutSampler: fleets that agree with what the shooter knows of a board,
// drawn alike from every such fleet. The ships afloat lie only on cells of
// ShotMap code 0 (never fired at, cleared or marked), apart from the wounded
// ship, which lies in one of its places through its run of hits; no two ships
// touch. Sunk ships need no care: their bands are cleared.
//
// A first fleet is laid out greedily, longest ship first; from it a chain
// moves one ship at a time to a place drawn from all the places of its length
// and keeps the move only when the ship touches no other. Every move is as
// likely as its reverse, so the chain settles on every agreeing fleet alike,
// which laying ships out one after another does not (it favours ships on
// crowded ground). A sample is the chain's fleet after some sweeps of moves.
// With no sweeps every sample is laid out afresh instead: biased so, but
// independent, which the hard Pirate's shots were found to gain more from
// (a chain's neighbouring samples share most of their ships).
class TLayoutSampler
{
public:
    struct TShip
    {
        int x, y;    // its first cell, the lowest column and row
        int length;
        bool across; // along a row
    };
    // Told each kept sample's ships (the wounded one first, when there is one).
    using TSampleListener = std::function<void(const std::vector<TShip>&)>;

    // Draws `samples` fleets from random, `sweeps` sweeps of moves apart, or
    // each laid out afresh when sweeps is 0 (then up to kAttemptsPerSample
    // attempts each); returns how many were kept: 0 when none agreed.
    int Sample(const TPirat& board, TRandom& random, int samples, const TSampleListener& listener = nullptr,
               int sweeps = kSampleSweeps);

    // In how many of the kept samples a ship covers board cell (x, y).
    std::uint16_t Hits(int x, int y) const { return m_hits[Index(x, y)]; }
    // In how many of them the wounded ship covers board cell (x, y).
    std::uint16_t WoundedHits(int x, int y) const { return m_woundedHits[Index(x, y)]; }

    static constexpr int kAttemptsPerSample = 4; // fresh layouts allowed per wanted sample
    static constexpr int kFirstLayouts = 64; // greedy attempts at a first fleet
    static constexpr int kRandomTries = 24;  // random picks for a ship before its places are listed
    static constexpr int kBurnInSweeps = 30; // sweeps of moves before the first sample
    static constexpr int kSampleSweeps = 3;  // sweeps of moves between two samples

private:
    struct TWindow
    {
        int start; // index of the first cell
        int step;  // 1 along a column, m_height along a row
    };

    int Index(int x, int y) const { return x * m_height + y; }
    void Prepare(const TPirat& board);
    void ListWounded(const TPirat& board);
    int SampleApart(TRandom& random, int samples, const TSampleListener& listener);
    bool LayOut(TRandom& random);
    void Move(TRandom& random);
    void Record(const TSampleListener& listener);
    bool IsFree(const TWindow& window, int length) const; // every cell of code 0
    bool IsOpen(const TWindow& window, int length) const; // no other ship's cell or band on it
    void Cover(const TWindow& window, int length, int by); // the ship and its band, counted by
    const std::vector<TWindow>& PlacesOf(std::size_t ship) const;

    int m_height = 0;                            // rows of the bordered grid
    std::vector<std::uint8_t> m_free;            // 1 on the board cells of ShotMap code 0
    std::vector<std::vector<TWindow>> m_windows; // free windows by ship length - 1
    std::vector<TWindow> m_woundedPlaces;        // the places of the wounded ship
    bool m_wounded = false;                      // ship 0 is the wounded one
    std::vector<int> m_ships;                    // lengths of the ships afloat, longest first
    std::vector<std::uint8_t> m_covered;         // ships whose cells or band lie on a cell
    std::vector<TWindow> m_placed;               // the chain's fleet
    std::vector<TWindow> m_open;                 // scratch list of open windows
    std::vector<TShip> m_report;                 // scratch fleet for the listener
    std::vector<std::uint16_t> m_hits;
    std::vector<std::uint16_t> m_woundedHits;
};
