// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimSeenBoard.h"

TSeenBoard::TSeenBoard(int sizeX, int sizeY, TFleetPlan plan)
    : m_sizeX(sizeX)
    , m_sizeY(sizeY)
    , m_afloat(std::move(plan))
    , m_cells(static_cast<std::size_t>(sizeX * sizeY), TState::Unknown)
{
}

TSeenBoard::TState TSeenBoard::At(int x, int y) const
{
    return OnBoard(x, y) ? m_cells[Index(x, y)] : TState::Cleared;
}

void TSeenBoard::Told(TCell cell, TShotResult result)
{
    const int x = cell.X, y = cell.Y;
    if (!OnBoard(x, y) || At(x, y) != TState::Unknown || result == TShotResult::Refused)
        return;
    if (result == TShotResult::Miss) {
        m_cells[Index(x, y)] = TState::Miss;
        return;
    }
    m_cells[Index(x, y)] = TState::Hit;
    if (result != TShotResult::Sunk)
        return;
    // The ship: every hit joined to the cell along its row or its column.
    const bool across = At(x - 1, y) == TState::Hit || At(x + 1, y) == TState::Hit;
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    int fx = x, fy = y;
    while (At(fx - dx, fy - dy) == TState::Hit)
        fx -= dx, fy -= dy;
    int length = 0;
    while (At(fx + dx * length, fy + dy * length) == TState::Hit)
        ++length;
    for (int i = 0; i < length; ++i)
        m_cells[Index(fx + dx * i, fy + dy * i)] = TState::Sunk;
    for (int bx = fx - 1; bx <= fx + dx * (length - 1) + 1; ++bx)
        for (int by = fy - 1; by <= fy + dy * (length - 1) + 1; ++by)
            if (OnBoard(bx, by) && m_cells[Index(bx, by)] == TState::Unknown)
                m_cells[Index(bx, by)] = TState::Cleared;
    if (static_cast<std::size_t>(length) <= m_afloat.size() && m_afloat[static_cast<std::size_t>(length - 1)] > 0)
        --m_afloat[static_cast<std::size_t>(length - 1)];
}

std::vector<std::vector<TCell>> TSeenBoard::Wounds() const
{
    std::vector<std::vector<TCell>> runs;
    for (int x = 1; x <= m_sizeX; ++x)
        for (int y = 1; y <= m_sizeY; ++y) {
            if (At(x, y) != TState::Hit || At(x - 1, y) == TState::Hit || At(x, y - 1) == TState::Hit)
                continue; // not a run's first cell
            const bool across = At(x + 1, y) == TState::Hit;
            std::vector<TCell> run;
            for (int i = 0; At(across ? x + i : x, across ? y : y + i) == TState::Hit; ++i)
                run.push_back({across ? x + i : x, across ? y : y + i});
            runs.push_back(std::move(run));
        }
    return runs;
}

std::vector<TSeenBoard::TShip> TSeenBoard::SunkShips() const
{
    std::vector<TShip> ships;
    for (int x = 1; x <= m_sizeX; ++x)
        for (int y = 1; y <= m_sizeY; ++y) {
            if (At(x, y) != TState::Sunk || At(x - 1, y) == TState::Sunk || At(x, y - 1) == TState::Sunk)
                continue; // not a ship's first cell
            const bool across = At(x + 1, y) == TState::Sunk;
            int length = 1;
            while (At(across ? x + length : x, across ? y : y + length) == TState::Sunk)
                ++length;
            ships.push_back({x, y, length, across && length > 1});
        }
    return ships;
}

bool TSeenBoard::CouldLie(int x, int y, int length, bool across) const
{
    const int lastX = across ? x + length - 1 : x, lastY = across ? y : y + length - 1;
    if (!OnBoard(x, y) || !OnBoard(lastX, lastY))
        return false;
    for (int bx = x - 1; bx <= lastX + 1; ++bx)
        for (int by = y - 1; by <= lastY + 1; ++by) {
            const bool inside = bx >= x && bx <= lastX && by >= y && by <= lastY;
            const TState state = At(bx, by);
            if (inside ? state != TState::Unknown && state != TState::Hit : state == TState::Hit)
                return false;
        }
    return true;
}

TShotResult FireAt(TPirat& board, TCell cell)
{
    const std::int32_t before = board.Shots;
    const bool hit = board.Shoot(cell.X, cell.Y);
    if (board.Shots == before)
        return TShotResult::Refused;
    if (!hit)
        return TShotResult::Miss;
    return board.Wounded ? TShotResult::Wounded : TShotResult::Sunk;
}
