// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace {

struct TMdCtxFree
{
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct TPkeyFree
{
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct TPkeyCtxFree
{
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using TPkey = std::unique_ptr<EVP_PKEY, TPkeyFree>;

TPkey PrivateKey(const TCryptoKey& key)
{
    return TPkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, key.data(), key.size()));
}

} // namespace

TCryptoDigest Sha256(std::initializer_list<TCryptoBytes> pieces)
{
    TCryptoDigest digest{};
    std::unique_ptr<EVP_MD_CTX, TMdCtxFree> ctx(EVP_MD_CTX_new());
    unsigned int size = 0;
    bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) == 1;
    for (const TCryptoBytes& piece : pieces)
        ok = ok && EVP_DigestUpdate(ctx.get(), piece.data(), piece.size()) == 1;
    ok = ok && EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) == 1;
    if (!ok || size != digest.size())
        digest.fill(0); // no digest: every comparison with a real one fails
    return digest;
}

TCryptoDigest HmacSha256(TCryptoBytes key, std::initializer_list<TCryptoBytes> pieces)
{
    // HMAC over one buffer: the pieces are short (a nonce and a number).
    std::size_t total = 0;
    for (const TCryptoBytes& piece : pieces)
        total += piece.size();
    std::unique_ptr<std::uint8_t[]> joined(new std::uint8_t[total + 1]);
    std::size_t at = 0;
    for (const TCryptoBytes& piece : pieces) {
        std::copy(piece.begin(), piece.end(), joined.get() + at);
        at += piece.size();
    }
    TCryptoDigest digest{};
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), joined.get(), total, digest.data(), &size) ||
        size != digest.size())
        digest.fill(0);
    return digest;
}

bool CryptoRandom(std::uint8_t* out, std::size_t size)
{
    return size == 0 || RAND_bytes(out, static_cast<int>(size)) == 1;
}

TCryptoKey X25519Public(const TCryptoKey& privateKey)
{
    TCryptoKey pub{};
    const TPkey key = PrivateKey(privateKey);
    std::size_t size = pub.size();
    if (!key || EVP_PKEY_get_raw_public_key(key.get(), pub.data(), &size) != 1 || size != pub.size())
        pub.fill(0);
    return pub;
}

std::optional<TCryptoKey> X25519Shared(const TCryptoKey& privateKey, const TCryptoKey& peerPublic)
{
    const TPkey own = PrivateKey(privateKey);
    const TPkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublic.data(), peerPublic.size()));
    if (!own || !peer)
        return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, TPkeyCtxFree> ctx(EVP_PKEY_CTX_new(own.get(), nullptr));
    TCryptoKey shared{};
    std::size_t size = shared.size();
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) != 1 ||
        EVP_PKEY_derive(ctx.get(), shared.data(), &size) != 1 || size != shared.size())
        return std::nullopt;
    return shared;
}

bool SameDigest(const TCryptoDigest& a, const TCryptoDigest& b)
{
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}
