// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "SettingsStore.h"

#include <array>
#include <optional>
#include <vector>

// What stopped an operation on the hall of fame.
struct THallOfFameError
{
    enum class TKind {
        WrongType,   // a shot value that is not a whole number
        WriteFailed, // the store refused a write
    };
    TKind Kind = TKind::WrongType;
    QString Value;  // the value's own name, e.g. "WinShot2"
    QString Reason; // why the store refused a write; may be empty
};

// nullopt when the operation went through.
using THallOfFameResult = std::optional<THallOfFameError>;

// What the records hold, filled slot by slot; an entry stays empty when an
// error ended the reading before it.
struct THallOfFameBoard
{
    std::array<std::optional<int>, 4> Shots;
    std::array<std::optional<QString>, 4> Names;
};

// THallOfFame: the best (fewest-shot) winner of each fixed variant, kept in
// the settings store under "TopList/Winner". Slot k is GameKind k (0..3); the
// custom-size variant has none. Nothing is cached: each call works on the store.
class THallOfFame
{
public:
    static constexpr int SlotCount = 4;

    explicit THallOfFame(SettingsStore& store);

    static QString Key();               // "TopList/Winner"
    static QString NameValue(int slot); // "WinName0".."WinName3"
    static QString ShotValue(int slot); // "WinShot0".."WinShot3"
    static QString DefaultName();       // "Неизвестен", as stored whatever the language
    static QString DefaultNameShown();  // the default name in the interface language
    static int DefaultShots(int slot);  // the cells of the variant's board
    static bool HasSlot(int gameKind);

    // False when the store cannot be written: nothing is recorded then.
    bool Available() const;

    // Writes each missing value with its default, in the order WinName0,
    // WinShot0, WinName1 ... WinShot3, all in one write; a value that exists
    // is never touched.
    THallOfFameResult WriteDefaults();

    // Reads the four counts, then the four names, stopping at a wrong-typed
    // count. A missing value reads as its default.
    THallOfFameResult Load(THallOfFameBoard& board) const;

    // The stored count of a slot (its default when missing).
    THallOfFameResult ReadShots(int slot, int& shots) const;
    QString ReadName(int slot) const; // empty when missing

    // True when `shots` strictly beats the slot's record.
    THallOfFameResult Beats(int slot, int shots, bool& beats) const;

    // Stores a new champion, the name as given and the count, both or neither.
    THallOfFameResult Record(int slot, const QString& name, int shots);

    // Removes every record and writes the defaults again, in one write.
    THallOfFameResult Clear();

private:
    static QString Path(const QString& value);
    std::vector<SettingsStore::TChange> MissingDefaults() const;
    // Writes the changes at once; `value` names them in the error.
    THallOfFameResult Written(const std::vector<SettingsStore::TChange>& changes, const QString& value);

    SettingsStore& m_store;
};
