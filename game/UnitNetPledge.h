// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "UnitNetFleet.h"
#include "UnitNetMessage.h"

class TPirat;

// Fills a buffer with unpredictable bytes (salts, coin halves, keys,
// nonces); false when there are none to give.
using TNetEntropy = std::function<bool(std::uint8_t* out, std::size_t size)>;

// TNetPledge: the secrets one side of a network game draws for it, and the
// messages that pledge them and later open them. The fleet is committed
// under a salt and the binding of both sides' keys; the joining side's
// half of the coin is committed with it, the host's half goes in the clear;
// when a fleet is sunk the salt and the layout are revealed.
class TNetPledge
{
public:
    // Draws the salt, the coin half and the private key, in that order;
    // false when `entropy` has no bytes to give.
    bool Draw(const TNetEntropy& entropy);

    const TNetSecret& Coin() const { return m_coin; }
    const TNetSecret& PrivateKey() const { return m_privateKey; }
    TNetSecret PublicKey() const; // of this game, for the Hello

    TNetDigest FleetHash(const TNetBinding& binding, const TPirat& fleet) const;
    TNetDigest CoinHash(const TNetBinding& binding) const; // `binding`: the joining side's

    // Commit: the fleet's hash and, from the joining side, the coin's.
    TNetMessage CommitMessage(const TNetBinding& binding, const TPirat& fleet) const;
    TNetMessage CoinMessage() const;                      // the coin half in the clear
    TNetMessage RevealMessage(const TPirat& fleet) const; // the salt, the board's size and the layout

private:
    TNetSecret m_salt{};
    TNetSecret m_coin{};
    TNetSecret m_privateKey{}; // X25519
};
