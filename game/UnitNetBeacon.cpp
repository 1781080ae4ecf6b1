// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetBeacon.h"

#include <algorithm>

namespace {
constexpr std::uint8_t kMagic[4] = {'S', 'H', 'T', 'M'};
constexpr std::size_t kFixed = 4 + 1 + 2 + 2 + 1;
} // namespace

TNetBytes EncodeAnnouncement(const TNetAnnouncement& a)
{
    const std::string name = NetName(a.Name);
    TNetBytes out(kMagic, kMagic + 4);
    out.push_back(kNetVersion);
    // High byte first: port 5000 goes out as 19, 136.
    out.push_back(static_cast<std::uint8_t>(a.Port >> 8));
    out.push_back(static_cast<std::uint8_t>(a.Port));
    out.push_back(a.SizeX);
    out.push_back(a.SizeY);
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    return out;
}

std::optional<TNetAnnouncement> DecodeAnnouncement(const std::uint8_t* data, std::size_t size)
{
    // The size is tested first, so the fixed fields can be read below.
    if (size < kFixed || !std::equal(kMagic, kMagic + 4, data) || data[4] != kNetVersion)
        return std::nullopt;
    TNetAnnouncement a;
    a.Port = static_cast<std::uint16_t>(data[5] << 8 | data[6]);
    a.SizeX = data[7];
    a.SizeY = data[8];
    const std::size_t n = data[9];
    // Both cut-off and padded datagrams fail: a name of 5 bytes needs exactly 15.
    if (a.Port == 0 || size != kFixed + n)
        return std::nullopt;
    a.Name.assign(reinterpret_cast<const char*>(data + kFixed), n);
    if (NetName(a.Name) != a.Name)
        return std::nullopt;
    return a;
}
