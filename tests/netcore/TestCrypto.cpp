// SPDX-License-Identifier: GPL-3.0-or-later
// The network game's cryptography against published test vectors: SHA-256
// (FIPS 180-4 examples), HMAC-SHA-256 (RFC 4231) and X25519 (RFC 7748).
#include "UnitCrypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Hex(const TCryptoDigest& d)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : d)
        out += {digits[b >> 4], digits[b & 15]};
    return out;
}

TCryptoKey KeyFromHex(const std::string& hex)
{
    TCryptoKey key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return key;
}

TCryptoBytes Text(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Crypto, Sha256StandardVectorsWholeAndInPieces)
{
    const struct
    {
        std::string input;
        const char* digest;
    } vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(Hex(Sha256({Text(v.input)})), v.digest) << v.input;
        const std::size_t half = v.input.size() / 2;
        EXPECT_EQ(Hex(Sha256({Text(v.input.substr(0, half)), Text(v.input.substr(half))})), v.digest)
            << "in two pieces: " << v.input;
    }
}

TEST(Crypto, HmacSha256Rfc4231Vectors)
{
    const std::vector<std::uint8_t> key1(20, 0x0b);
    EXPECT_EQ(Hex(HmacSha256(key1, {Text("Hi "), Text("There")})),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Hex(HmacSha256(Text("Jefe"), {Text("what do ya want for nothing?")})),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, X25519SharesOneSecretBetweenTwoSides)
{
    // RFC 7748, section 6.1.
    const TCryptoKey alice = KeyFromHex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
    const TCryptoKey bob = KeyFromHex("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
    EXPECT_EQ(Hex(X25519Public(alice)), "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
    EXPECT_EQ(Hex(X25519Public(bob)), "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
    const auto a = X25519Shared(alice, X25519Public(bob));
    const auto b = X25519Shared(bob, X25519Public(alice));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Hex(*a), "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
    EXPECT_EQ(*a, *b);
    EXPECT_FALSE(X25519Shared(alice, TCryptoKey{})) << "a key of low order shares nothing";
}

TEST(Crypto, RandomBytesDifferEveryTime)
{
    TCryptoKey a{}, b{};
    ASSERT_TRUE(CryptoRandom(a.data(), a.size()));
    ASSERT_TRUE(CryptoRandom(b.data(), b.size()));
    EXPECT_NE(a, b);
    EXPECT_TRUE(SameDigest(a, a));
    EXPECT_FALSE(SameDigest(a, b));
}

} // namespace
