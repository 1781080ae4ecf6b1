// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "game/UnitPirateLevel.h"

#include <QString>

class SettingsStore;

// What the player did against one level of the Pirate on one variant.
struct TPlayRecord
{
    int played = 0;   // games played to their end
    int won = 0;      // of these, games the player won
    int shotsWon = 0; // the player's shots in the games won, added up
    int best = 0;     // fewest shots in a game won; 0 before the first win
    int coached = 0;  // games played to their end with the coach shown, counted apart from all the above

    double MeanShots() const { return won > 0 ? double(shotsWon) / won : 0.0; }
};

// TPlayStatistics: the player's games against every level on every variant,
// kept in the settings store under "Statistics/<level>/<variant>" (games with
// the coach shown under ".../Coached", apart). A record
// whose values are missing, not whole numbers or out of their ranges reads as
// empty, and the next game played there starts it afresh.
class TPlayStatistics
{
public:
    explicit TPlayStatistics(SettingsStore& store);

    TPlayRecord Read(TPirateLevel level, int gameKind) const;
    // Adds one ended game; shots counts for a won game only. False when the
    // store cannot be written; WriteError() then says why a write that was
    // tried failed (a full disk...), and stays empty for a read-only store.
    bool Record(TPirateLevel level, int gameKind, bool won, int shots);
    // Counts one ended game in which the coach was shown, apart from the
    // record; false when the store cannot be written.
    bool RecordCoached(TPirateLevel level, int gameKind);
    bool Clear();
    QString WriteError() const { return m_writeError; }

private:
    TPlayRecord ReadRecord(const QString& key) const; // without the coached games

    SettingsStore& m_store;
    QString m_writeError;
};
