// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the network fuzzer's seeds: the streams each side sends in whole
// games of two Pirates, one game per variant, prefixed as the target reads them.
//
// Usage: fuzz_make_net_seeds <folder>   (creates <folder>/net)
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "NetFuzzSide.h"

namespace {

// The two leading bytes are what the target reads first: the listening side by parity (0 host, 1
// join), then the host's variant. A file that did not open gives false, as the writes leave the
// stream failed.
bool Write(const std::filesystem::path& path, std::uint8_t role, std::uint8_t variant, const TNetBytes& stream)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const char head[2] = {static_cast<char>(role), static_cast<char>(variant)};
    out.write(head, 2);
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "net";
    std::filesystem::create_directories(folder);
    for (std::uint8_t variant = 0; variant < Variant::Count; ++variant) {
        TNetFuzzSide host(TNetRole::Host, variant);
        TNetFuzzSide join(TNetRole::Join, variant);
        TNetBytes toHost, toJoin;
        for (int round = 0; round < 100000; ++round) {
            const TNetBytes a = host.Game().TakeOutgoing();
            const TNetBytes b = join.Game().TakeOutgoing();
            if (a.empty() && b.empty())
                break;
            toJoin.insert(toJoin.end(), a.begin(), a.end());
            toHost.insert(toHost.end(), b.begin(), b.end());
            join.FeedStream(a.data(), a.size());
            host.FeedStream(b.data(), b.size());
        }
        if (host.Game().Reason() != TNetReason::Finished || join.Game().Reason() != TNetReason::Finished ||
            host.Game().Phase() != TNetPhase::Over) {
            std::fprintf(stderr, "variant %d: the seed game did not finish\n", variant);
            return 1;
        }
        if (!Write(folder / ("host-" + std::to_string(variant)), 0, variant, toHost) ||
            !Write(folder / ("join-" + std::to_string(variant)), 1, variant, toJoin)) {
            std::fprintf(stderr, "cannot write to %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
