// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitSavedGame.h"

#include "UnitBoardCheck.h"
#include "UnitByteReader.h"
#include "UnitMapFile.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

void PutGrid(const more& grid, int sizeX, int sizeY, std::vector<std::uint8_t>& out)
{
    for (int x = 1; x <= sizeX; ++x)
        for (int y = 1; y <= sizeY; ++y)
            out.push_back(static_cast<std::uint8_t>(grid.at(x, y)));
}

void PutWord(std::int32_t value, std::vector<std::uint8_t>& out)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void WriteBoardRecord(const TPirat& board, std::vector<std::uint8_t>& out)
{
    out.push_back(static_cast<std::uint8_t>(board.Fleet.size()));
    out.insert(out.end(), board.Fleet.begin(), board.Fleet.end());
    out.push_back(board.LastHit ? 1 : 0);
    out.push_back(board.HitX);
    out.push_back(board.HitY);
    out.push_back(board.Wounded ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(board.SizeX));
    out.push_back(static_cast<std::uint8_t>(board.SizeY));
    PutWord(board.Shots, out);
    PutWord(board.Hits, out);
    PutGrid(board.ShipMap, board.SizeX, board.SizeY, out);
    PutGrid(board.ShotMap, board.SizeX, board.SizeY, out);
}

// `fault` names the flag when its byte is neither 0 nor 1.
bool ReadFlag(TByteReader& in, bool& flag, TFileError fault, TFileError& error)
{
    std::uint8_t value = 0;
    if (!in.Byte(value)) {
        error = TFileError::Truncated;
        return false;
    }
    if (value > 1) {
        error = fault;
        return false;
    }
    flag = value == 1;
    return true;
}

bool ReadGrid(TByteReader& in, more& grid, int sizeX, int sizeY)
{
    std::span<const std::uint8_t> cells;
    if (!in.Take(static_cast<std::size_t>(sizeX) * sizeY, cells))
        return false;
    std::size_t i = 0;
    for (int x = 1; x <= sizeX; ++x)
        for (int y = 1; y <= sizeY; ++y)
            grid.at(x, y) = static_cast<std::int8_t>(cells[i++]);
    return true;
}

// The fields of one record in file order; the checks that the rest of the
// file depends on (fleet length, sizes) are made as soon as they are read.
TFileError ReadBoardRecord(TByteReader& in, TPirat& board, const TPirat* sizeOf)
{
    std::uint8_t n = 0;
    if (!in.Byte(n))
        return TFileError::Truncated;
    TFileError error = ReadFleetEntries(in, n, board.Fleet);
    if (error != TFileError::None)
        return error;
    bool lastHit = false;
    bool wounded = false;
    std::uint8_t hitX = 0, hitY = 0, sizeX = 0, sizeY = 0;
    if (!ReadFlag(in, lastHit, TFileError::BadLastHit, error))
        return error;
    if (!in.Byte(hitX) || !in.Byte(hitY))
        return TFileError::Truncated;
    if (!ReadFlag(in, wounded, TFileError::BadWounded, error))
        return error;
    if (!in.Byte(sizeX) || !in.Byte(sizeY))
        return TFileError::Truncated;
    if (!BoardSizeAllowed(sizeX, sizeY))
        return TFileError::BadSize;
    if (sizeOf && (sizeOf->SizeX != sizeX || sizeOf->SizeY != sizeY))
        return TFileError::SizesDiffer;

    board.SetSize(sizeX, sizeY);
    board.LastHit = lastHit;
    board.Wounded = wounded;
    board.HitX = hitX;
    board.HitY = hitY;
    std::uint16_t shots = 0, hits = 0;
    if (!in.Word(shots) || !in.Word(hits))
        return TFileError::Truncated;
    board.Shots = shots;
    board.Hits = hits;
    if (!ReadGrid(in, board.ShipMap, sizeX, sizeY) || !ReadGrid(in, board.ShotMap, sizeX, sizeY))
        return TFileError::Truncated;
    return TFileError::None;
}

TFileError CheckBoard(const TPirat& board, TShipLayout& layout)
{
    if (TFileError e = CheckShipMap(board, layout); e != TFileError::None)
        return e;
    return CheckPlayState(board, layout);
}

// The Pirate's ships are shown by RevealShips at its victory and only then:
// every segment is hit or revealed after it, none is revealed before.
TSavedGameError CheckReveal(const TPirat& pirateBoard, bool pirateWon)
{
    for (int x = 1; x <= pirateBoard.SizeX; ++x)
        for (int y = 1; y <= pirateBoard.SizeY; ++y) {
            const std::int8_t shot = pirateBoard.ShotMap.at(x, y);
            if (shot == CellCode::Revealed && !pirateWon)
                return {TFileError::RevealedInPlay, TSavedBoard::Pirate};
            if (pirateWon && pirateBoard.ShipMap.at(x, y) > 0 && shot <= 0 && shot != CellCode::Revealed)
                return {TFileError::NotRevealed, TSavedBoard::Pirate};
        }
    return {};
}

// The two boards as one game: how it ended and whose turns came when.
TSavedGameError CheckGame(const TPirat& pirateBoard, const TPirat& playerBoard)
{
    const bool pirateWon = playerBoard.AllSunk();
    const bool playerWon = pirateBoard.AllSunk();
    if (pirateWon && playerWon)
        return {TFileError::BothFleetsSunk, TSavedBoard::None};
    if (const TSavedGameError e = CheckReveal(pirateBoard, pirateWon); !e.Ok())
        return e;
    // The Pirate's turn ends on a miss unless it wins. The player's last shot
    // hit when he won, and missed (if he fired at all) before the Pirate's
    // winning turn.
    if (playerBoard.LastHit != pirateWon)
        return {TFileError::BadLastHit, TSavedBoard::Player};
    if ((playerWon && !pirateBoard.LastHit) || (pirateWon && pirateBoard.LastHit))
        return {TFileError::BadLastHit, TSavedBoard::Pirate};
    // Every miss of the player gives the Pirate one turn, which ends on a
    // miss unless it wins; a new game's coin toss may give it one turn first.
    const int playerMisses = pirateBoard.Shots - pirateBoard.Hits;
    const int pirateTurns = playerBoard.Shots - playerBoard.Hits + (pirateWon ? 1 : 0);
    if (pirateTurns != playerMisses && pirateTurns != playerMisses + 1)
        return {TFileError::BadTurns, TSavedBoard::None};
    return {};
}

bool StartsAsMap(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= sizeof kMapMagic && std::equal(std::begin(kMapMagic), std::end(kMapMagic), bytes.begin());
}

} // namespace

std::vector<std::uint8_t> WriteSavedGame(const TPirat& pirateBoard, const TPirat& playerBoard)
{
    std::vector<std::uint8_t> out;
    WriteBoardRecord(pirateBoard, out);
    WriteBoardRecord(playerBoard, out);
    return out;
}

TSavedGameError ReadSavedGame(std::span<const std::uint8_t> bytes, TPirat& pirateBoard, TPirat& playerBoard)
{
    if (StartsAsMap(bytes))
        return {TFileError::MapNotSavedGame, TSavedBoard::None};
    TByteReader in(bytes);
    if (TFileError e = ReadBoardRecord(in, pirateBoard, nullptr); e != TFileError::None)
        return {e, TSavedBoard::Pirate};
    if (TFileError e = ReadBoardRecord(in, playerBoard, &pirateBoard); e != TFileError::None)
        return {e, TSavedBoard::Player};
    if (in.Left() != 0)
        return {TFileError::TrailingBytes, TSavedBoard::None};
    TShipLayout pirateShips, playerShips;
    if (TFileError e = CheckBoard(pirateBoard, pirateShips); e != TFileError::None)
        return {e, TSavedBoard::Pirate};
    if (TFileError e = CheckBoard(playerBoard, playerShips); e != TFileError::None)
        return {e, TSavedBoard::Player};
    if (TFileError e = CheckPirateShooting(playerBoard, playerShips); e != TFileError::None)
        return {e, TSavedBoard::Player};
    return CheckGame(pirateBoard, playerBoard);
}

TSavedGameError LoadSavedGame(std::span<const std::uint8_t> bytes, TPirat& pirateBoard, TPirat& playerBoard)
{
    TPirat pirate = pirateBoard; // copies share the boards' random generator
    TPirat player = playerBoard;
    const TSavedGameError result = ReadSavedGame(bytes, pirate, player);
    if (result.Ok()) {
        pirateBoard = std::move(pirate);
        playerBoard = std::move(player);
    }
    return result;
}
