// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One side of a network game set up the same way every time, driven as the
// game's transport drives it: after each frame it accepts the rules when they
// are offered and fires as the Pirate when it is its turn. The fuzz target and
// the writer of its seeds share it, so a recorded stream replays exactly.
#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitNetFleet.h"
#include "UnitNetGame.h"
#include "UnitRandom.h"

#include <memory>

class TNetFuzzSide
{
public:
    TNetFuzzSide(TNetRole role, int variant)
        : m_random(role == TNetRole::Host ? 11u : 12u)
        , m_entropyRandom(std::make_shared<TRandom>(role == TNetRole::Host ? 13u : 14u))
        , m_game(
              role, role == TNetRole::Host ? "Хозяин" : "Гость", m_random,
              [r = m_entropyRandom](std::uint8_t* out, std::size_t n) {
                  for (std::size_t i = 0; i < n; ++i)
                      out[i] = static_cast<std::uint8_t>(r->Random(256));
                  return true;
              },
              [] { return std::int64_t{0}; }) // a clock that stands: a stream replays the same
    {
        TGameConfig config;
        config.ApplyVariant(variant % Variant::Count, 28, 12);
        m_rules = {config.BoardSizeX, config.BoardSizeY, config.FleetPlan};
        if (role == TNetRole::Host)
            m_game.Host(m_rules, Fleet(m_rules));
        else
            m_game.Join();
    }

    TNetGame& Game() { return m_game; }

    // What the side does between frames.
    void Step()
    {
        if (m_game.Phase() == TNetPhase::RulesOffered)
            m_game.Accept(Fleet(m_game.Rules()));
        std::uint8_t x = 0, y = 0;
        if (m_game.Phase() == TNetPhase::Playing && m_game.Turn() == TNetSide::Me && !m_game.AnswerPending() &&
            PirateNetShot(m_game.PeerBoard(), x, y))
            m_game.Shoot(x, y);
    }

    // Feeds a stream frame by frame (by its length fields), stepping after each.
    void FeedStream(const std::uint8_t* data, std::size_t size)
    {
        std::size_t at = 0;
        while (at < size && m_game.Phase() != TNetPhase::Over) {
            std::size_t n = size - at;
            if (n >= 2)
                n = std::min(n, (std::size_t(data[at]) << 8 | data[at + 1]) + 2);
            m_game.Receive(data + at, n);
            at += n;
            Step();
        }
    }

private:
    TPirat Fleet(const TNetRules& rules)
    {
        TPirat board(m_random);
        board.SetSize(rules.SizeX, rules.SizeY);
        board.PlaceFleet(rules.Plan);
        return board;
    }

    TRandom m_random;
    std::shared_ptr<TRandom> m_entropyRandom;
    TNetGame m_game;
    TNetRules m_rules;
};
