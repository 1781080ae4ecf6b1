#include "UnitSavedGame.h"

#include "UnitBoardCheck.h"
#include "UnitByteReader.h"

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

bool ReadFlag(TByteReader& in, bool& flag, TFileError& error)
{
    std::uint8_t value = 0;
    if (!in.Byte(value)) {
        error = TFileError::Truncated;
        return false;
    }
    if (value > 1) {
        error = TFileError::BadFlags;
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
    if (!ReadFlag(in, lastHit, error))
        return error;
    if (!in.Byte(hitX) || !in.Byte(hitY))
        return TFileError::Truncated;
    if (!ReadFlag(in, wounded, error))
        return error;
    if (!in.Byte(sizeX) || !in.Byte(sizeY))
        return TFileError::Truncated;
    if (!BoardSizeAllowed(sizeX, sizeY))
        return TFileError::BadSize;
    if (sizeOf && (sizeOf->SizeX != sizeX || sizeOf->SizeY != sizeY))
        return TFileError::BadSize;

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

TFileError CheckBoard(const TPirat& board)
{
    TShipLayout layout;
    if (TFileError e = CheckShipMap(board, layout); e != TFileError::None)
        return e;
    return CheckPlayState(board, layout);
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
    TByteReader in(bytes);
    if (TFileError e = ReadBoardRecord(in, pirateBoard, nullptr); e != TFileError::None)
        return {e, TSavedBoard::Pirate};
    if (TFileError e = ReadBoardRecord(in, playerBoard, &pirateBoard); e != TFileError::None)
        return {e, TSavedBoard::Player};
    if (in.Left() != 0)
        return {TFileError::TrailingBytes, TSavedBoard::None};
    if (TFileError e = CheckBoard(pirateBoard); e != TFileError::None)
        return {e, TSavedBoard::Pirate};
    if (TFileError e = CheckBoard(playerBoard); e != TFileError::None)
        return {e, TSavedBoard::Player};
    return {};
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
