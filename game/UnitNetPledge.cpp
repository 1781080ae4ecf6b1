// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetPledge.h"

#include "UnitClass.h"
#include "UnitCrypto.h"

bool TNetPledge::Draw(const TNetEntropy& entropy)
{
    return entropy(m_salt.data(), m_salt.size()) && entropy(m_coin.data(), m_coin.size()) &&
        entropy(m_privateKey.data(), m_privateKey.size());
}

TNetSecret TNetPledge::PublicKey() const
{
    return X25519Public(m_privateKey);
}

TNetDigest TNetPledge::FleetHash(const TNetBinding& binding, const TPirat& fleet) const
{
    return FleetCommitment(binding, m_salt, fleet.SizeX, fleet.SizeY, CanonicalLayout(fleet));
}

TNetDigest TNetPledge::CoinHash(const TNetBinding& binding) const
{
    return CoinCommitment(binding, m_coin);
}

TNetMessage TNetPledge::CommitMessage(const TNetBinding& binding, const TPirat& fleet) const
{
    TNetMessage commit;
    commit.Type = TNetType::Commit;
    commit.Hash = FleetHash(binding, fleet);
    if (!binding.Host)
        commit.Hash2 = CoinHash(binding);
    return commit;
}

TNetMessage TNetPledge::CoinMessage() const
{
    TNetMessage coin;
    coin.Type = TNetType::Coin;
    coin.Secret = m_coin;
    return coin;
}

TNetMessage TNetPledge::RevealMessage(const TPirat& fleet) const
{
    TNetMessage reveal;
    reveal.Type = TNetType::Reveal;
    reveal.Secret = m_salt;
    reveal.SizeX = static_cast<std::uint8_t>(fleet.SizeX);
    reveal.SizeY = static_cast<std::uint8_t>(fleet.SizeY);
    reveal.Layout = CanonicalLayout(fleet);
    return reveal;
}
