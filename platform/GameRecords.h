// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "game/UnitGameReport.h"

class SettingsStore;

// TGameRecords: where an ended game goes: once into the play statistics,
// when the game counts, apart when it was played with the coach. The hall
// of fame's entry is the player's to give (TGameOutcome::HallOfFame says
// when it is asked for).
class TGameRecords
{
public:
    explicit TGameRecords(SettingsStore& store);

    // Records the ended game; empty, or why the statistics could not be written.
    QString Record(const TGameOutcome& outcome);

private:
    SettingsStore& m_store;
};
