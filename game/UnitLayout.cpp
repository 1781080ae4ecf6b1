// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitLayout.h"

#include "UnitGameConfig.h"
#include "UnitRandom.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <tuple>

namespace {

using TShip = TFleetPosterior::TShip;

constexpr std::size_t kMostShips = 200;
constexpr std::size_t kLongestText = 4096;

bool Before(const TShip& a, const TShip& b)
{
    return std::make_tuple(-a.length, a.x, a.y) < std::make_tuple(-b.length, b.x, b.y);
}

std::optional<int> Number(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

} // namespace

TFleetPlan TLayout::Plan() const
{
    TFleetPlan plan;
    for (const TShip& ship : ships) {
        if (plan.size() < static_cast<std::size_t>(ship.length))
            plan.resize(static_cast<std::size_t>(ship.length), 0);
        ++plan[static_cast<std::size_t>(ship.length - 1)];
    }
    return plan;
}

bool TLayout::operator==(const TLayout& other) const
{
    const auto same = [](const TShip& a, const TShip& b) {
        return a.x == b.x && a.y == b.y && a.length == b.length && (a.across == b.across || a.length == 1);
    };
    return sizeX == other.sizeX && sizeY == other.sizeY && ships.size() == other.ships.size() &&
        std::equal(ships.begin(), ships.end(), other.ships.begin(), same);
}

TLayout LayoutOf(const TPirat& board)
{
    TLayout layout{board.SizeX, board.SizeY, {}};
    const auto segment = [&](int x, int y) {
        return x >= 1 && x <= board.SizeX && y >= 1 && y <= board.SizeY ? static_cast<int>(board.ShipMap.at(x, y)) : 0;
    };
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const int code = segment(x, y);
            if (code <= 0 || segment(x - 1, y) > 0 || segment(x, y - 1) > 0)
                continue; // water, or not the ship's first cell
            const bool across = segment(x + 1, y) > 0;
            int length = 0;
            while (segment(across ? x + length : x, across ? y : y + length) == code)
                ++length;
            if (length != code)
                return {board.SizeX, board.SizeY, {}};
            layout.ships.push_back({x, y, length, across && length > 1});
        }
    std::sort(layout.ships.begin(), layout.ships.end(), Before);
    return layout;
}

bool PutLayout(const TLayout& layout, TPirat& board)
{
    if (layout.sizeX < Variant::SizeMin || layout.sizeX > Variant::SizeMax || layout.sizeY < Variant::SizeMin ||
        layout.sizeY > Variant::SizeMax)
        return false;
    board.SetSize(static_cast<std::uint8_t>(layout.sizeX), static_cast<std::uint8_t>(layout.sizeY));
    board.Fleet = layout.Plan();
    for (const TShip& ship : layout.ships) {
        const bool placed = ship.length >= 1 && ship.length <= Variant::SizeMax && ship.x >= 1 && ship.y >= 1 &&
            ship.x <= layout.sizeX && ship.y <= layout.sizeY &&
            board.PlaceShip(static_cast<std::uint8_t>(ship.length), static_cast<std::uint8_t>(ship.x),
                            static_cast<std::uint8_t>(ship.y), ship.across ? Dir::Horizontal : Dir::Vertical);
        if (!placed) {
            board.SetSize(static_cast<std::uint8_t>(layout.sizeX), static_cast<std::uint8_t>(layout.sizeY));
            board.Fleet.clear();
            return false;
        }
    }
    return true;
}

std::string LayoutLine(const TLayout& layout)
{
    std::ostringstream line;
    line << layout.sizeX << 'x' << layout.sizeY;
    for (const TShip& ship : layout.ships)
        line << ' ' << ship.x << ',' << ship.y << ',' << ship.length << ','
             << (ship.across && ship.length > 1 ? 'h' : 'v');
    return line.str();
}

std::optional<TLayout> ParseLayoutLine(std::string_view line, std::string& error)
{
    if (line.size() > kLongestText) {
        error = "the line is too long";
        return std::nullopt;
    }
    std::vector<std::string_view> words;
    for (const std::string_view word : Split(line, ' '))
        if (!word.empty())
            words.push_back(word);
    if (words.empty() || words.size() - 1 > kMostShips) {
        error = words.empty() ? "the line is empty" : "too many ships";
        return std::nullopt;
    }
    const std::vector<std::string_view> size = Split(words[0], 'x');
    const auto sizeX = size.size() == 2 ? Number(size[0], Variant::SizeMin, Variant::SizeMax) : std::nullopt;
    const auto sizeY = size.size() == 2 ? Number(size[1], Variant::SizeMin, Variant::SizeMax) : std::nullopt;
    if (!sizeX || !sizeY) {
        error = "the size is not WxH of 5 to 28";
        return std::nullopt;
    }
    TLayout layout{*sizeX, *sizeY, {}};
    for (std::size_t k = 1; k < words.size(); ++k) {
        const std::vector<std::string_view> parts = Split(words[k], ',');
        const auto x = parts.size() == 4 ? Number(parts[0], 1, *sizeX) : std::nullopt;
        const auto y = parts.size() == 4 ? Number(parts[1], 1, *sizeY) : std::nullopt;
        const auto length = parts.size() == 4 ? Number(parts[2], 1, Variant::SizeMax) : std::nullopt;
        if (!x || !y || !length || (parts[3] != "h" && parts[3] != "v")) {
            error = "a ship is not column,row,length,h|v on the board: ";
            error += words[k];
            return std::nullopt;
        }
        layout.ships.push_back({*x, *y, *length, parts[3] == "h" && *length > 1});
    }
    if (layout.ships.empty()) {
        error = "no ships";
        return std::nullopt;
    }
    std::sort(layout.ships.begin(), layout.ships.end(), Before);
    TRandom unused(1);
    TPirat board(unused);
    if (!PutLayout(layout, board)) {
        error = "a ship is off the board or touches another";
        return std::nullopt;
    }
    return layout;
}
