// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

// The cryptography of a network game, all of it from OpenSSL's libcrypto:
// SHA-256 for the commitments, HMAC-SHA-256 for the resume proof, X25519 for
// the key both sides share without sending it, and the system's random bytes.

using TCryptoDigest = std::array<std::uint8_t, 32>;
using TCryptoKey = std::array<std::uint8_t, 32>;
using TCryptoBytes = std::span<const std::uint8_t>;

// SHA-256 over the pieces in order, as if they were one run of bytes.
TCryptoDigest Sha256(std::initializer_list<TCryptoBytes> pieces);
// HMAC-SHA-256 of the pieces under `key`.
TCryptoDigest HmacSha256(TCryptoBytes key, std::initializer_list<TCryptoBytes> pieces);
// Unpredictable bytes from the system's generator; false when it has none to give.
bool CryptoRandom(std::uint8_t* out, std::size_t size);

// X25519: the public key of a private one, and the secret two sides share
// (nothing when the other side's key is refused, e.g. one of low order).
TCryptoKey X25519Public(const TCryptoKey& privateKey);
std::optional<TCryptoKey> X25519Shared(const TCryptoKey& privateKey, const TCryptoKey& peerPublic);

// Equal digests, compared in a time that does not depend on where they differ.
bool SameDigest(const TCryptoDigest& a, const TCryptoDigest& b);
