// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzers' seed corpora: maps of every variant and of custom
// sizes, and saved games at the start, in the middle (with wounded ships
// and marks), and at the end of games won by either side. Every seed is
// read back first, so a seed the readers refuse fails the run. Beside them
// settings files (plain, with champions, with the odd lines people leave in
// them), wave files of the kinds the sound check meets, and layout lines of
// every style on the variants' boards and custom ones.
//
// Usage: fuzz_make_seeds <folder>   (creates <folder>/map, game, settings, wave and layout)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "PlayedGames.h"
#include "UnitLayout.h"
#include "UnitLayoutStyles.h"
#include "UnitMapFile.h"
#include "UnitSavedGame.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A wave file: "fmt " with the given layout, optionally a LIST chunk before
// "data", and `frames` sample frames of silence.
std::vector<std::uint8_t> Wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint32_t frames,
                               bool list)
{
    std::vector<std::uint8_t> out;
    // RIFF numbers go out low byte first: 44100 is 0xAC44 and becomes 44 AC 00 00.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* id) { out.insert(out.end(), id, id + 4); };
    // One sample for each channel: 2 channels of 24 bits give 6 bytes. The bit count must be a
    // multiple of 8, or the division drops the rest.
    const std::uint32_t frameBytes = channels * bits / 8u;
    const std::uint32_t dataBytes = frames * frameBytes;
    tag("RIFF");
    // The size counts everything after this field: 4 for "WAVE", 24 for the "fmt " chunk with its
    // header, 12 for LIST if present, 8 for the "data" header, then the samples. 400 frames of
    // 8-bit mono give 4 + 24 + 8 + 400 = 436, in a file of 444 bytes. A new chunk must be added to
    // this sum.
    u32(4 + 24 + (list ? 12 : 0) + 8 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format 1 is plain PCM, whose "fmt " body is the 16 bytes announced above.
    u16(1);
    u16(channels);
    u32(rate);
    // Bytes per second: 48000 frames of 6 bytes give 288000.
    u32(rate * frameBytes);
    u16(static_cast<std::uint16_t>(frameBytes));
    u16(bits);
    if (list) {
        tag("LIST");
        u32(4);
        tag("INFO");
    }
    tag("data");
    u32(dataBytes);
    // 8-bit samples are unsigned with silence in the middle, at 0x80; wider ones are signed, with
    // silence at 0. The sizes main asks for are all even, so no chunk needs a pad byte.
    out.insert(out.end(), dataBytes, bits == 8 ? 0x80 : 0);
    return out;
}

std::vector<std::uint8_t> Text(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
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
    std::filesystem::create_directories(root / "settings");
    std::filesystem::create_directories(root / "wave");
    std::filesystem::create_directories(root / "layout");

    const TVariantCase variants[] = {{0, 5, 5},   {1, 10, 10}, {2, 15, 15}, {3, 20, 20},
                                     {4, 10, 10}, {4, 13, 22}, {4, 28, 28}, {4, 28, 10}};
    int written = 0;
    int failed = 0;
    for (const TVariantCase& v : variants)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            TRandom random(seed * 7919u + static_cast<std::uint32_t>(v.kind * 100 + v.x + v.y));
            TPirat pirateBoard(random);
            TPirat playerBoard(random);
            played::NewGame(pirateBoard, playerBoard, v.kind, v.x, v.y);
            const std::string name = std::to_string(v.kind) + "_" + std::to_string(v.x) + "x" + std::to_string(v.y) +
                "_" + std::to_string(seed);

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
    const std::string champions = "[TopList]\nWinner\\WinName0=\xd0\x90\xd1\x81\xd1\x8f\nWinner\\WinShot0=11\n"
                                  "Winner\\WinName1=@@Boris\nWinner\\WinShot1=57\n"
                                  "Winner\\WinName2=\"a, b\"\nWinner\\WinShot2=130\n"
                                  "Winner\\WinName3=\nWinner\\WinShot3=290\n";
    const std::pair<const char*, std::string> settings[] = {
        {"empty.conf", ""},
        {"general.conf", "[General]\nNotStartTwo=1\nStartTwo=1\n\n[Instal]\n_key=1\n"},
        {"champions.conf", champions},
        {"bom.conf", "\xef\xbb\xbf" + champions},
        {"no_equals.conf", "[General]\njust words\n" + champions},
        {"unclosed.conf", "[TopList\nWinner\\WinShot1=5\n" + champions},
        {"wrong_types.conf", "[TopList]\nWinner\\WinShot1=forty\nWinner\\WinShot2=@Variant(\\0\\0\\0\\x7f)\n"},
        {"crlf.conf", "[TopList]\r\nWinner\\WinName1=x\r\nWinner\\WinShot1=\"12\"\r\n"},
    };
    for (const auto& [name, text] : settings)
        written += Write(root / "settings" / name, Text(text));

    const std::pair<const char*, std::vector<std::uint8_t>> waves[] = {
        {"mono8.wav", Wave(1, 8000, 8, 400, false)},
        {"stereo16.wav", Wave(2, 44100, 16, 300, false)},
        {"list24.wav", Wave(2, 48000, 24, 100, true)},
        {"quad32.wav", Wave(4, 22050, 32, 50, false)},
    };
    for (const auto& [name, bytes] : waves)
        written += Write(root / "wave" / name, bytes);
    std::vector<std::uint8_t> cut = Wave(1, 8000, 16, 100, false);
    cut.resize(cut.size() - 3); // the data chunk announces more than there is
    written += Write(root / "wave" / "cut.wav", cut);

    // Layout lines as the settings keep them, read back first.
    for (const TVariantCase& v : variants)
        for (const TLayoutStyle style :
             {TLayoutStyle::Program, TLayoutStyle::Uniform, TLayoutStyle::Edge, TLayoutStyle::Centre}) {
            TRandom random(static_cast<std::uint32_t>(v.kind * 1000 + v.x * 31 + v.y));
            TPirat board(random);
            board.SetSize(static_cast<std::uint8_t>(v.x), static_cast<std::uint8_t>(v.y));
            if (!LayOutInStyle(board, VariantFleetPlan(v.kind), style, random))
                continue; // the crowded fleets of the large variants fit no style but the program's
            const std::string line = LayoutLine(LayoutOf(board));
            std::string error;
            failed += !ParseLayoutLine(line, error);
            written += Write(root / "layout" /
                                 (std::to_string(v.kind) + "_" + std::to_string(v.x) + "x" + std::to_string(v.y) + "_" +
                                  std::string(LayoutStyleKey(style)) + ".txt"),
                             Text(line));
        }

    std::printf("%d seeds written, %d refused by the readers\n", written, failed);
    return failed == 0 ? 0 : 1;
}
