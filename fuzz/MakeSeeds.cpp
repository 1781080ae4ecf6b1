// Writes the fuzzers' seed corpora: maps of every variant and of custom
// sizes, and saved games at the start, in the middle (with wounded ships
// and marks), and at the end of games won by either side. Every seed is
// read back first, so a seed the readers refuse fails the run.
//
// Usage: fuzz_make_seeds <folder>   (creates <folder>/map and <folder>/game)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "PlayedGames.h"
#include "UnitMapFile.h"
#include "UnitSavedGame.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

struct TVariantCase
{
    int kind;
    int x;
    int y;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root / "map");
    std::filesystem::create_directories(root / "game");

    const TVariantCase variants[] = {{0, 5, 5}, {1, 10, 10}, {2, 15, 15}, {3, 20, 20},
                                     {4, 10, 10}, {4, 13, 22}, {4, 28, 28}, {4, 28, 10}};
    int written = 0;
    int failed = 0;
    for (const TVariantCase& v : variants)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            TRandom random(seed * 7919u + static_cast<std::uint32_t>(v.kind * 100 + v.x + v.y));
            TPirat pirateBoard(random);
            TPirat playerBoard(random);
            played::NewGame(pirateBoard, playerBoard, v.kind, v.x, v.y);
            const std::string name = std::to_string(v.kind) + "_" + std::to_string(v.x) + "x"
                                     + std::to_string(v.y) + "_" + std::to_string(seed);

            TFleetPlan plan = VariantFleetPlan(v.kind);
            const std::vector<std::uint8_t> map = WriteMapFile(MapFromBoard(playerBoard, v.kind, plan));
            TMapFile check;
            failed += ReadMapFile(map, check) != TFileError::None;
            written += Write(root / "map" / (name + ".dvm"), map);

            auto saveGame = [&](const std::string& stage) {
                const std::vector<std::uint8_t> game = WriteSavedGame(pirateBoard, playerBoard);
                TPirat a(random), b(random);
                failed += !ReadSavedGame(game, a, b).Ok();
                written += Write(root / "game" / (name + "_" + stage + ".sys"), game);
            };
            saveGame("start");
            played::PlayUntil(pirateBoard, playerBoard, random, [&] { return playerBoard.Wounded; });
            saveGame("wounded");
            played::PlayUntil(pirateBoard, playerBoard, random,
                              [&] { return pirateBoard.Shots > pirateBoard.SizeX * pirateBoard.SizeY / 2; });
            saveGame("middle");
            played::PlayToEnd(pirateBoard, playerBoard, random);
            saveGame("end");
        }
    std::printf("%d seeds written, %d refused by the readers\n", written, failed);
    return failed == 0 ? 0 : 1;
}
