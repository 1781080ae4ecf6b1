// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 against the standard test vectors (FIPS 180-4 examples, NIST CAVP).
#include "UnitSha256.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks TSha256 against known digests, then checks that the way the input is split does not
// change the result. Both tests use the streaming path, Add any number of times and then Finish;
// the second also compares it with the one-shot Of. Hex turns a digest into lowercase text so that
// it can be matched with the published strings.
std::string Hex(const TSha256Digest& d)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : d)
        out += {digits[b >> 4], digits[b & 15]};
    return out;
}

// The hashed message is input added repeat times, which keeps the million-byte vector short in the
// table.
struct TVector
{
    std::string input;
    std::size_t repeat;
    const char* digest;
};

const TVector kVectors[] = {
    {"", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", 1, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu", 1,
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {"a", 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, StandardVectors)
{
    for (const TVector& v : kVectors) {
        TSha256 sha;
        for (std::size_t i = 0; i < v.repeat; ++i)
            sha.Add(reinterpret_cast<const std::uint8_t*>(v.input.data()), v.input.size());
        EXPECT_EQ(Hex(sha.Finish()), v.digest) << v.input.substr(0, 20) << " x" << v.repeat;
    }
}

TEST(Sha256, PiecesGiveTheDigestOfTheWhole)
{
    // Lengths around the 64-byte block edge. Padding takes at least 9 bytes, so 55 still fits one
    // block and 56 needs a second; 119 fills two exactly.
    for (std::size_t n : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 200u}) {
        std::string text(n, 'q');
        // Varied letters make a lost or swapped byte show up in the digest, which a run of equal
        // bytes could hide.
        for (std::size_t i = 0; i < n; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
        const TSha256Digest whole = TSha256::Of(data, n);
        TSha256 sha;
        for (std::size_t i = 0; i < n; ++i)
            sha.Add(data + i, 1);
        EXPECT_EQ(sha.Finish(), whole) << n;
        // No Add comes between the two Finish calls, so the second must give the digest of empty
        // input.
        EXPECT_EQ(sha.Finish(), TSha256::Of(nullptr, 0)) << "Finish starts afresh";
    }
}

} // namespace
