// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameRecords.h"

#include "PlayStatistics.h"

TGameRecords::TGameRecords(SettingsStore& store)
    : m_store(store)
{
}

QString TGameRecords::Record(const TGameOutcome& outcome)
{
    if (!outcome.Counts || outcome.Winner == TWinner::None)
        return {};
    const bool won = outcome.Winner == TWinner::Player;
    TPlayStatistics statistics(m_store);
    if (outcome.Coached)
        statistics.RecordCoached(outcome.Level, outcome.GameKind);
    else
        statistics.Record(outcome.Level, outcome.GameKind, won, won ? outcome.PlayerShots : 0);
    return statistics.WriteError();
}
