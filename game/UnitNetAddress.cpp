// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::optional<std::uint16_t> Port(const std::string& text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Letters, digits and the punctuation of host names and address literals only.
bool HostText(const std::string& host, bool v6)
{
    if (host.empty() || host.size() > 253)
        return false;
    return std::all_of(host.begin(), host.end(), [v6](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '.' || c == '-' || c == '_' || (v6 && (c == ':' || c == '%'));
    });
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<TNetAddress> ParseNetAddress(const std::string& raw, std::uint16_t defaultPort)
{
    const std::string text = Trimmed(raw);
    TNetAddress address;
    address.Port = defaultPort;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        address.Host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            const auto port = rest.front() == ':' ? Port(rest.substr(1)) : std::nullopt;
            if (!port)
                return std::nullopt;
            address.Port = *port;
        }
        if (address.Host.find(':') == std::string::npos || !HostText(address.Host, true))
            return std::nullopt;
        return address;
    }
    const auto colons = std::count(text.begin(), text.end(), ':');
    if (colons > 1) { // a bare IPv6 literal: no port can follow it unbracketed
        address.Host = text;
        return HostText(text, true) ? std::optional(address) : std::nullopt;
    }
    address.Host = text;
    if (colons == 1) {
        const auto colon = text.find(':');
        const auto port = Port(text.substr(colon + 1));
        if (!port)
            return std::nullopt;
        address.Host = text.substr(0, colon);
        address.Port = *port;
    }
    return HostText(address.Host, false) && address.Port != 0 ? std::optional(address) : std::nullopt;
}

std::string FormatNetAddress(const TNetAddress& address)
{
    const bool v6 = address.Host.find(':') != std::string::npos;
    return (v6 ? "[" + address.Host + "]" : address.Host) + ":" + std::to_string(address.Port);
}
