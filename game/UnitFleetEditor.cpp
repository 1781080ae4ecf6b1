// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitFleetEditor.h"

#include <algorithm>
#include <numeric>

namespace {
constexpr int kLongestShip = 255; // a length is one byte
} // namespace

void TFleetEditor::Restart(const TFleetPlan& plan)
{
    m_board->SetSize(static_cast<std::uint8_t>(m_board->SizeX), static_cast<std::uint8_t>(m_board->SizeY));
    m_shipsToPlace = plan;
    m_chosen = plan.empty() ? -1 : 0;
}

void TFleetEditor::Choose(int k)
{
    m_chosen = k >= 0 && k < static_cast<int>(m_shipsToPlace.size()) ? k : -1;
}

void TFleetEditor::SetDirection(std::uint8_t dirCode)
{
    if (dirCode == Dir::Horizontal || dirCode == Dir::Vertical)
        m_direction = dirCode;
}

void TFleetEditor::Turn()
{
    m_direction = m_direction == Dir::Vertical ? Dir::Horizontal : Dir::Vertical;
}

bool TFleetEditor::ChosenLeft() const
{
    return m_chosen >= 0 && m_chosen + 1 <= kLongestShip && m_shipsToPlace[static_cast<std::size_t>(m_chosen)] > 0;
}

void TFleetEditor::Placed()
{
    --m_shipsToPlace[static_cast<std::size_t>(m_chosen)];
}

bool TFleetEditor::Place(int column, int row)
{
    if (!ChosenLeft() || column < 1 || column > m_board->SizeX || row < 1 || row > m_board->SizeY)
        return false;
    if (!m_board->PlaceShip(static_cast<std::uint8_t>(m_chosen + 1), static_cast<std::uint8_t>(column),
                            static_cast<std::uint8_t>(row), m_direction))
        return false;
    Placed();
    return true;
}

bool TFleetEditor::PlaceRandom(int attempts)
{
    if (!ChosenLeft())
        return false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (m_board->PlaceShipRandom(static_cast<std::uint8_t>(m_chosen + 1))) {
            Placed();
            return true;
        }
    }
    return false;
}

void TFleetEditor::GiveUpUnplaced()
{
    std::fill(m_shipsToPlace.begin(), m_shipsToPlace.end(), std::uint8_t{0});
}

int TFleetEditor::ShipsLeft() const
{
    return std::accumulate(m_shipsToPlace.begin(), m_shipsToPlace.end(), 0);
}
