// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "UnitNetMessage.h"

// The datagram a host announces its game with on the local network:
//   "SHTM" | u8 version | u16 TCP port | u8 columns | u8 rows | u8 n | n bytes of name
struct TNetAnnouncement
{
    std::string Name;
    std::uint16_t Port = 0;
    std::uint8_t SizeX = 0, SizeY = 0;
};

TNetBytes EncodeAnnouncement(const TNetAnnouncement& announcement);
// Nothing for a datagram that is not exactly one well-formed announcement.
std::optional<TNetAnnouncement> DecodeAnnouncement(const std::uint8_t* data, std::size_t size);
