// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "SimSeenBoard.h"

class TRandom;

// TMonteCarloChances: the chance that a ship afloat covers each unknown cell
// of a seen board, over fleets drawn at random among those that agree with
// everything the player has seen, each as likely as the program's own layout
// makes it (longest ship first, each alike among the places left open on the
// whole board). Each sample lays a ship through each run of hits not yet
// covered (a length and a place drawn alike among those that agree), then
// the other ships afloat longest first, each alike among the places left
// open, and is weighted by the count of choices it had over the orders of
// its ships as long as each other, times the chance that the program lays
// the whole fleet so, the sunk ships with it (in an order of the ships of
// one length drawn afresh each time: the chance over every order, on the
// mean). Every legal layout alike instead would weigh the samples so
// unevenly that a thousand of them tell little.
class TMonteCarloChances
{
public:
    // Draws `samples` fleets; false when none agreed with the board.
    bool Sample(const TSeenBoard& seen, TRandom& random, int samples);

    // The kept samples' share where a ship afloat covers the cell.
    double At(int x, int y) const { return m_total > 0 ? m_cover[Index(x, y)] / m_total : 0; }

private:
    using TLine = std::uint32_t; // a bit per cell of a row (by column) or of a column (by row)

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>((x - 1) * m_sizeY + (y - 1)); }
    bool DrawOne(const TSeenBoard& seen, TRandom& random, double& logWeight);
    bool ThroughWound(const TSeenBoard& seen, const std::vector<TCell>& wound, TRandom& random, double& logWeight);
    bool Fits(const TSeenBoard& seen, int x, int y, int length, bool across) const;
    void OpenAll();
    void Block(int x, int y, int length, bool across);
    void Place(int x, int y, int length, bool across);
    double LogProgramChance(TRandom& random);
    int OpenPlaces(int length) const;
    void PlaceOpen(int length, int which);

    int m_sizeX = 0;
    int m_sizeY = 0;
    std::vector<TLine> m_rows;         // by row - 1: open cells, by column
    std::vector<TLine> m_columns;      // by column - 1: open cells, by row
    std::vector<std::uint8_t> m_taken; // cells of a ship of this sample or its band
    std::vector<std::uint8_t> m_ship;  // cells of a ship of this sample
    TFleetPlan m_left;                 // ships of this sample not laid yet, by length - 1
    std::vector<std::vector<TCell>> m_wounds;
    using TPlace = TSeenBoard::TShip;
    std::vector<TPlace> m_options;
    std::vector<TPlace> m_laid;
    std::vector<TPlace> m_sunk;
    std::vector<TPlace> m_fleet; // this sample's whole fleet, the sunk ships with it
    std::vector<double> m_cover;
    double m_total = 0;
};
