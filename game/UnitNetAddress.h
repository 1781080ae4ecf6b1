// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where to find a network game, as a player types it: a host name or an
// IPv4 literal with or without ":port", a bare IPv6 literal ("::1"), or one
// in brackets with a port ("[::1]:47475"). A missing port is the default.
struct TNetAddress
{
    std::string Host; // without brackets
    std::uint16_t Port = 0;
};

std::optional<TNetAddress> ParseNetAddress(const std::string& text, std::uint16_t defaultPort);
// The address written back the way ParseNetAddress reads it ("[::1]:47475", "host:47475").
std::string FormatNetAddress(const TNetAddress& address);
