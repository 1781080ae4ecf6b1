// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "UnitClass.h"
#include "UnitLayoutPrior.h"

class TRandom;

// TFleetPosterior: fleets as likely as a prior (the program's own layout,
// PlaceFleet: longest ship first, each at a place drawn alike among those
// left open on the whole board, unless a TLayoutPrior is given) makes them,
// given what a player sees of a board: unknown cells, misses, cleared bands,
// the hits on the wounded ship and the sunk ships with their lengths.
//
// Each sample belongs to one style of the prior (as many samples to each as
// its share) and is laid out in its order, but only on ground that agrees
// with the shot grid: the wounded ship, of a length drawn among the ships
// afloat long enough, through its run of hits; the other ships afloat on
// unknown cells clear of those hits; the sunk ships where they lie. It is
// weighted by how much likelier the style makes it than this layout did: the
// product, over its ships, of the weight of the places open to the ship here
// over the weight of those open to it on the whole board. Which of the ships
// of one length is the sunk or the wounded one is drawn at random.
class TFleetPosterior
{
public:
    struct TShip
    {
        int x, y; // its first cell, the lowest column and row
        int length;
        bool across; // along a row
    };
    // Told each kept sample's ships afloat (the wounded one first, when there
    // is one) and its weight.
    using TSampleListener = std::function<void(const std::vector<TShip>&, double weight)>;

    // Draws `samples` fleets; returns how many were kept: 0 when none agreed.
    // A prior made for another board size is passed over.
    int Sample(const TPirat& board, TRandom& random, int samples, const TSampleListener& listener = nullptr,
               const TLayoutPrior* prior = nullptr);

    // The kept samples' weight where a ship afloat covers board cell (x, y).
    // A sample whose last ship is afloat and not the wounded one counts that
    // ship at each of the places open to it, by its chance to lie there,
    // rather than at the one drawn.
    double Hits(int x, int y) const { return m_hits[Index(x, y)]; }
    double TotalWeight() const { return m_total; }
    // The wounded ship's places in the kept samples, each with their weight.
    struct TWoundedPlace
    {
        TShip ship;
        double weight;
    };
    const std::vector<TWoundedPlace>& WoundedPlaces() const { return m_woundedWeights; }

    // A whole fleet of `plan` laid out on an empty board by `places`, longest
    // ship first; false at a dead end (a ship with no place left). logPlaces
    // is the logarithm of the product, over the ships, of the weight of the
    // places that were open to each.
    bool LayOutEmpty(int sizeX, int sizeY, const TFleetPlan& plan, const TPlaceWeights& places, TRandom& random,
                     std::vector<TShip>& ships, double& logPlaces);
    // The logarithm of the chance that `places` lays out `ships` in that
    // order on an empty board; a very large negative number when it never does.
    double LogChance(int sizeX, int sizeY, const std::vector<TShip>& ships, const TPlaceWeights& places);

    static constexpr int kLongestLine = 63; // a side this long or longer gets no samples
    static constexpr double kNever = -1e300;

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
    struct TStyleRun
    {
        const TPlaceWeights* places; // nullptr: every place alike
        bool uniform;                // weighted to Uniform's chance instead
        double scale;                // the style's share over its share of the samples
        int samples;
    };
    using TLine = std::uint64_t; // a bit per cell of a column (by row) or a row (by column)

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * m_height + y); }
    void Size(int sizeX, int sizeY);
    void Prepare(const TPirat& board);
    void FindSunk(const TPirat& board, const std::vector<std::uint8_t>& run);
    std::vector<TStyleRun> Runs(const TLayoutPrior* prior, int samples) const;
    void Arrange(TRandom& random);
    bool LayOut(TRandom& random, const TStyleRun& run, double& weight);
    bool Choose(TRandom& random, const TSlot& slot, TWindow& chosen, double& open);
    TWindow DrawOpen(TRandom& random, double open, int length) const;
    void Place(const TWindow& window, int length);
    void Record(double weight, const TSampleListener& listener);
    double WeightOf(const TWindow& window, int length) const;
    TShip ShipAt(const TWindow& window, int length) const;

    void AddWounded(const TShip& ship, double weight);
    void Spread(int length, double open);
    bool IsOpen(const TWindow& window, int length) const; // no ship's cell or band on it yet
    double OpenPlaces(int length, bool onFreeGround);
    void RecountLine(int line);
    // The lines a ship of `length` is counted on: the columns, then the rows;
    // a ship of one cell lies the same either way, so on the columns only.
    int Lines(int length) const { return length == 1 ? m_sizeX : m_sizeX + m_sizeY; }
    // The start bits of the places open to a ship of `length` on `line` that
    // the layout style allows.
    std::uint64_t OpenStarts(int line, int length, bool onFreeGround) const;
    // The weights of the places of a ship of `length` on `line`, by start
    // bit; null when every place weighs 1.
    const double* LineWeights(int line, int length) const;
    TWindow WindowAt(int line, int bit) const; // the place that starts at `bit` of `line`
    TLine OpenLine(int line, bool onFreeGround) const
    {
        const auto at = static_cast<std::size_t>(line);
        return onFreeGround ? m_lines[at] & m_freeLines[at] : m_lines[at];
    }

    int m_sizeX = 0;
    int m_sizeY = 0;
    int m_height = 0;                                  // rows of the bordered grid
    std::vector<std::vector<TWindow>> m_woundedPlaces; // by length - 1
    std::vector<int> m_woundedLengths;                 // one entry per ship afloat the wounded one may be
    std::vector<TSlot> m_fleetSlots;                   // the whole fleet in PlaceFleet's order, every ship afloat whole
    std::vector<TSlot> m_slots;                        // this sample's, the wounded one among them
    std::vector<TWindow> m_sunk;                       // sunk ships, as found
    std::vector<int> m_sunkLengths;
    std::vector<double> m_startPlaces; // places by length - 1 on the whole empty board

    // Lines 0..sizeX-1 are the columns, then come the rows: a bit is set on
    // a cell no ship or band covers yet (m_lines), and on a cell where ships
    // afloat but the wounded one may lie (m_freeLines).
    std::vector<TLine> m_lines;
    std::vector<TLine> m_startLines;
    std::vector<TLine> m_freeLines;
    const TPlaceWeights* m_places = nullptr; // the style of the sample being laid out
    int m_countedLength = 0;                 // the length of m_lineCounts, 0 for none
    std::vector<double> m_lineCounts[2];     // open places' weight by line, on the whole board and on free ground
    double m_totals[2] = {0, 0};

    std::vector<TWindow> m_placed; // this sample's ships, slot by slot
    std::vector<TWindow> m_open;   // scratch list of open places
    std::vector<double> m_openWeights;
    std::vector<TShip> m_report;
    std::vector<double> m_hits;
    double m_total = 0;
    std::vector<TWoundedPlace> m_woundedWeights;
    std::vector<double> m_spread; // by cell: the chance the last ship afloat of the sample covers it
    bool m_spreadValid = false;   // m_spread belongs to the sample being laid out
};
