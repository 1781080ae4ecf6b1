// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardHelpers.h"

#include "UnitRandom.h"

#include <map>
#include <sstream>

namespace testing_board {

void CopyShotsKnown(const TPirat& board, TPirat& copy)
{
    copy.ShotMap = board.ShotMap;
    copy.Fleet = board.Fleet;
    copy.Wounded = board.Wounded;
    copy.HitX = board.HitX;
    copy.HitY = board.HitY;
    copy.Shots = board.Shots;
    copy.Hits = board.Hits;
}

// SetSize has to come first because it empties both grids. It leaves Fleet as it was, so the
// counts are built here and stored at the end. When a ship is refused, the ships before it stay on
// the grid and Fleet keeps its old value.
bool LayOut(TPirat& board, int sizeX, int sizeY, std::initializer_list<ShipAt> ships)
{
    board.SetSize(static_cast<std::uint8_t>(sizeX), static_cast<std::uint8_t>(sizeY));
    TFleetPlan fleet;
    for (const ShipAt& ship : ships) {
        if (!board.PlaceShip(ship.len, ship.x, ship.y, ship.dir))
            return false;
        // The plan grows to the longest ship so far. Lengths 3, 1, 1 give {0,0,1} first and then
        // {2,0,1}.
        if (fleet.size() < ship.len)
            fleet.resize(ship.len, 0);
        ++fleet[ship.len - 1];
    }
    board.Fleet = fleet;
    return true;
}

std::vector<FoundShip> FindShips(const TPirat& board, std::string* error)
{
    std::vector<FoundShip> ships;
    std::ostringstream problems;
    std::vector<std::vector<bool>> seen(board.SizeX + 2, std::vector<bool>(board.SizeY + 2, false));
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const int c = board.ShipMap.at(x, y);
            if (c <= 0 || seen[x][y])
                continue;
            FoundShip ship;
            ship.len = c;
            const bool alongRow = x + 1 <= board.SizeX && board.ShipMap.at(x + 1, y) == c;
            int cx = x, cy = y;
            while (cx <= board.SizeX && cy <= board.SizeY && board.ShipMap.at(cx, cy) == c) {
                ship.cells.emplace_back(cx, cy);
                seen[cx][cy] = true;
                alongRow ? ++cx : ++cy;
            }
            if (static_cast<int>(ship.cells.size()) != c)
                problems << "run of code " << c << " at (" << x << "," << y << ") has " << ship.cells.size()
                         << " cells; ";
            ships.push_back(ship);
        }
    if (error)
        *error = problems.str();
    return ships;
}

std::string CheckLayout(const TPirat& board)
{
    std::string error;
    const std::vector<FoundShip> ships = FindShips(board, &error);
    std::ostringstream problems;
    problems << error;
    // Ships of equal length share a code, so comparing codes could not tell two of them apart when
    // they lie side by side. The index of the run can.
    std::map<std::pair<int, int>, std::size_t> owner;
    for (std::size_t i = 0; i < ships.size(); ++i)
        for (const auto& cell : ships[i].cells)
            owner[cell] = i;
    // The loops take in the border, columns and rows 0 and size + 1, to catch segments written
    // there.
    for (int x = 0; x <= board.SizeX + 1; ++x)
        for (int y = 0; y <= board.SizeY + 1; ++y) {
            const int code = board.ShipMap.at(x, y);
            const bool inBoard = x >= 1 && x <= board.SizeX && y >= 1 && y <= board.SizeY;
            if (code > 0 && !inBoard)
                problems << "segment in the border at (" << x << "," << y << "); ";
            if (code != 0 && code != CellCode::Halo && code <= 0)
                problems << "unknown ShipMap code " << code << "; ";
            if (code <= 0 || !inBoard)
                continue;
            // Starting from a cell inside the board keeps every neighbour within the bordered
            // grid. The cell itself is visited too and passes, having the same owner. A touching
            // pair is reported from both sides.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int nx = x + dx, ny = y + dy;
                    const int near = board.ShipMap.at(nx, ny);
                    if (near > 0 && owner.at({nx, ny}) != owner.at({x, y}))
                        problems << "ships touch at (" << x << "," << y << ") and (" << nx << "," << ny << "); ";
                    // Border cells beside a ship at the edge need no halo.
                    const bool nearInBoard = nx >= 1 && nx <= board.SizeX && ny >= 1 && ny <= board.SizeY;
                    if (near <= 0 && nearInBoard && near != CellCode::Halo)
                        problems << "no halo at (" << nx << "," << ny << "); ";
                }
        }
    return problems.str();
}

std::string CheckPlayState(const TPirat& board)
{
    std::ostringstream problems;
    int hitCells = 0;
    for (int x = 0; x <= board.SizeX + 1; ++x)
        for (int y = 0; y <= board.SizeY + 1; ++y) {
            const int shot = board.ShotMap.at(x, y);
            if (shot > 0) {
                ++hitCells;
                if (shot != board.ShipMap.at(x, y))
                    problems << "ShotMap " << shot << " over ShipMap " << int(board.ShipMap.at(x, y)) << " at (" << x
                             << "," << y << "); ";
            }
        }
    if (board.Hits != hitCells)
        problems << "Hits " << board.Hits << " but " << hitCells << " hit cells; ";
    if (board.Hits > board.Shots)
        problems << "Hits " << board.Hits << " above Shots " << board.Shots << "; ";

    TFleetPlan afloat(board.Fleet.size(), 0);
    int partlyHit = 0;
    const FoundShip* wounded = nullptr;
    const std::vector<FoundShip> ships = FindShips(board);
    for (const FoundShip& ship : ships) {
        int hits = 0;
        for (const auto& [x, y] : ship.cells)
            hits += board.ShotMap.at(x, y) > 0;
        if (hits < ship.len) {
            if (static_cast<std::size_t>(ship.len) > afloat.size())
                afloat.resize(ship.len, 0);
            ++afloat[ship.len - 1];
        }
        if (hits > 0 && hits < ship.len) {
            ++partlyHit;
            wounded = &ship;
        }
    }
    if (afloat != board.Fleet)
        problems << "Fleet does not count the ships afloat; ";
    if (partlyHit > 1)
        problems << partlyHit << " ships partly hit at once; ";
    if (board.Wounded != (partlyHit > 0))
        problems << "Wounded is " << board.Wounded << " with " << partlyHit << " partly hit ships; ";
    if (board.Wounded && wounded) {
        // The hits form one unbroken run through (HitX, HitY).
        int first = -1, last = -1;
        bool holdsHit = false;
        for (std::size_t i = 0; i < wounded->cells.size(); ++i) {
            const auto [x, y] = wounded->cells[i];
            if (board.ShotMap.at(x, y) > 0) {
                if (first < 0)
                    first = static_cast<int>(i);
                last = static_cast<int>(i);
                holdsHit |= x == board.HitX && y == board.HitY;
            }
        }
        for (int i = first; i <= last; ++i) {
            const auto [x, y] = wounded->cells[i];
            if (board.ShotMap.at(x, y) <= 0)
                problems << "hits on the wounded ship are broken at (" << x << "," << y << "); ";
        }
        if (!holdsHit)
            problems << "HitX, HitY (" << int(board.HitX) << "," << int(board.HitY)
                     << ") is not a hit on the wounded ship; ";
    }
    return problems.str();
}

BoardState StateOf(const TPirat& board)
{
    BoardState state{board.Fleet, board.HitX,  board.HitY, board.Wounded, board.LastHit, {},
                     {},          board.Shots, board.Hits, board.SizeX,   board.SizeY};
    for (const Yrec& column : board.ShipMap.Columns)
        state.ships.push_back(column.Cells);
    for (const Yrec& column : board.ShotMap.Columns)
        state.shots.push_back(column.Cells);
    return state;
}

void PrintTo(const BoardState& state, std::ostream* out)
{
    *out << "{Shots " << state.shotCount << ", Hits " << state.hitCount << ", Wounded " << state.wounded << ", LastHit "
         << state.lastHit << ", Hit (" << state.hitX << "," << state.hitY << "), Fleet";
    for (std::uint8_t count : state.fleet)
        *out << " " << int(count);
    *out << ", " << state.sizeX << "x" << state.sizeY << "\n ShotMap rows:";
    const std::size_t rows = state.shots.empty() ? 0 : state.shots[0].size();
    for (std::size_t y = 0; y < rows; ++y) {
        *out << "\n  ";
        for (std::size_t x = 0; x < state.shots.size(); ++x)
            *out << int(state.shots[x][y]) << (x + 1 < state.shots.size() ? "," : "");
    }
    *out << "}";
}

int CountCode(const more& grid, std::int8_t code)
{
    int count = 0;
    for (const Yrec& column : grid.Columns)
        for (std::int8_t cell : column.Cells)
            count += cell == code;
    return count;
}

// Plays one whole game of the Pirate on a board laid out by PlaceFleet and
// checks the game's invariants after every shot. Returns the cells fired at.
std::vector<std::pair<int, int>> PlayCheckedGame(const GameSize& size, std::uint32_t seed, std::string& failure,
                                                 PirateTurn turn, bool mayFireAtCleared, const ShotCheck& check)
{
    std::ostringstream problems;
    TRandom random(seed);
    TPirat board(random);
    board.SetSize(size.sizeX, size.sizeY);
    if (!board.PlaceFleet(size.plan) || !CheckLayout(board).empty()) {
        failure = "layout: " + CheckLayout(board);
        return {};
    }
    const auto layout = StateOf(board).ships;
    // The board as it was before the next shot; the listener renews it after each one.
    BoardState before = StateOf(board);
    std::vector<std::pair<int, int>> fired;
    // Runs once the board has recorded the shot, which is why Shots must already equal the number
    // of reported cells.
    const auto onShot = [&](std::uint8_t x, std::uint8_t y) {
        // This test comes first because the next branch indexes the snapshot with x and y.
        if (x < 1 || x > board.SizeX || y < 1 || y > board.SizeY)
            problems << "shot off the board; ";
        else if (before.shots[x][y] != 0 && !(mayFireAtCleared && before.shots[x][y] == CellCode::Cleared))
            problems << "fired at (" << int(x) << "," << int(y) << ") holding " << int(before.shots[x][y]) << "; ";
        if (check)
            problems << check(before, x, y);
        fired.emplace_back(x, y);
        if (board.Shots != static_cast<int>(fired.size()))
            problems << "Shots " << board.Shots << " after " << fired.size() << " reported shots; ";
        problems << CheckPlayState(board);
        if (StateOf(board).ships != layout)
            problems << "ShipMap changed; ";
        // Has to stay last: the checks above need the state from before this shot.
        before = StateOf(board);
    };
    int turns = 0;
    for (;;) {
        const TTurnEnd end = turn(board, onShot);
        ++turns;
        if (end == TTurnEnd::PirateWon)
            break;
        if (board.LastHit || board.AllSunk())
            problems << "the turn ended without a miss; ";
        // A turn that does not win must contain a miss, so a game cannot need more turns than
        // cells. On 10 by 10 the 101st turn stops the loop.
        if (turns > size.sizeX * size.sizeY) {
            problems << "game does not end; ";
            break;
        }
        const std::string state = problems.str();
        if (!state.empty())
            break;
    }
    int shipCells = 0;
    // Entry k counts ships of length k + 1: {4,3,2,1} gives 4 + 6 + 6 + 4 = 20 cells.
    for (std::size_t k = 0; k < size.plan.size(); ++k)
        shipCells += static_cast<int>(k + 1) * size.plan[k];
    if (!board.AllSunk())
        problems << "fleet not sunk; ";
    if (board.Hits != shipCells)
        problems << "Hits " << board.Hits << " for " << shipCells << " ship cells; ";
    if (board.Shots > size.sizeX * size.sizeY)
        problems << "Shots " << board.Shots << " on " << size.sizeX * size.sizeY << " cells; ";
    // Each miss ends one turn and the winning turn ends on a hit. With 60 shots and 20 hits there
    // are 40 misses and 41 turns.
    if (turns != board.Shots - board.Hits + 1)
        problems << turns << " turns for " << board.Shots - board.Hits << " misses; ";
    failure = problems.str();
    return fired;
}

} // namespace testing_board
