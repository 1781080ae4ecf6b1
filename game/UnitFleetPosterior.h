// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class TPirat;
class TRandom;

// TFleetPosterior: fleets as likely as the program's own layout (PlaceFleet:
// longest ship first, each at a place drawn alike among those left open on
// the whole board) makes them, given what the shooter knows of a board.
//
// Each sample is laid out in PlaceFleet's order, but only on ground that
// agrees with the shot grid: the wounded ship through its run of hits, the
// other ships afloat on cells of ShotMap code 0 clear of those hits, the sunk
// ships where they lie. It is weighted by how much likelier PlaceFleet makes
// it than this layout did: the product, over its ships, of the places open to
// the ship here over the places open to it on the whole board. Which of the
// ships of one length is the sunk or the wounded one is drawn at random.
class TFleetPosterior
{
public:
    struct TShip
    {
        int x, y;    // its first cell, the lowest column and row
        int length;
        bool across; // along a row
    };
    // Told each kept sample's ships afloat (the wounded one first, when there
    // is one) and its weight.
    using TSampleListener = std::function<void(const std::vector<TShip>&, double weight)>;

    // Draws `samples` fleets; returns how many were kept: 0 when none agreed.
    int Sample(const TPirat& board, TRandom& random, int samples, const TSampleListener& listener = nullptr);

    // The kept samples' weight where a ship afloat covers board cell (x, y),
    // and where the wounded ship does.
    double Hits(int x, int y) const { return m_hits[Index(x, y)]; }
    double WoundedHits(int x, int y) const { return m_woundedHits[Index(x, y)]; }
    double TotalWeight() const { return m_total; }

    static constexpr int kLongestLine = 63; // a side this long or longer gets no samples

private:
    struct TWindow
    {
        int start; // index of the first cell
        int step;  // 1 along a column, m_height along a row
    };
    enum class TRole : std::uint8_t { Afloat, Wounded, Sunk };
    struct TSlot
    {
        int length;
        TRole role;
        TWindow sunkAt; // for a sunk ship
    };
    using TLine = std::uint64_t; // a bit per cell of a column (by row) or a row (by column)

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * m_height + y); }
    void Prepare(const TPirat& board);
    void FindSunk(const TPirat& board, const std::vector<std::uint8_t>& run);
    void Arrange(TRandom& random);
    bool LayOut(TRandom& random, double& weight);
    bool Choose(TRandom& random, const TSlot& slot, TWindow& chosen, long& open);
    TWindow NthOpen(long n, int length) const;
    void Place(const TWindow& window, int length);
    void Record(double weight, const TSampleListener& listener);

    bool IsOpen(const TWindow& window, int length) const; // no ship's cell or band on it yet
    long OpenPlaces(int length, bool onFreeGround);
    void RecountLine(int line);
    TLine OpenLine(int line, bool onFreeGround) const
    {
        const auto at = static_cast<std::size_t>(line);
        return onFreeGround ? m_lines[at] & m_freeLines[at] : m_lines[at];
    }

    int m_sizeX = 0;
    int m_sizeY = 0;
    int m_height = 0;                 // rows of the bordered grid
    std::vector<TWindow> m_woundedPlaces;
    std::vector<TSlot> m_slots;       // the whole fleet in PlaceFleet's order
    std::vector<TWindow> m_sunk;      // sunk ships, as found
    std::vector<int> m_sunkLengths;
    std::vector<long> m_startPlaces;  // places by length - 1 on the whole empty board

    // Lines 0..sizeX-1 are the columns, then come the rows: a bit is set on
    // a cell no ship or band covers yet (m_lines), and on a cell where ships
    // afloat but the wounded one may lie (m_freeLines).
    std::vector<TLine> m_lines;
    std::vector<TLine> m_startLines;
    std::vector<TLine> m_freeLines;
    int m_countedLength = 0;          // the length of m_lineCounts, 0 for none
    std::vector<int> m_lineCounts[2]; // open places by line, on the whole board and on free ground
    long m_totals[2] = {0, 0};

    std::vector<TWindow> m_placed;    // this sample's ships, slot by slot
    std::vector<TWindow> m_open;      // scratch list of open places
    std::vector<TShip> m_report;
    std::vector<double> m_hits;
    std::vector<double> m_woundedHits;
    double m_total = 0;
};
