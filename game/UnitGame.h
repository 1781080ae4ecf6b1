// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "UnitClass.h"
#include "UnitFileError.h"
#include "UnitGameConfig.h"
#include "UnitGameReport.h"
#include "UnitLayoutPrior.h"
#include "UnitMapFile.h"
#include "UnitOpponent.h"
#include "UnitRandom.h"
#include "UnitSavedGame.h"

class TPacedPirate;

// Told of what the opponent does after the call that left it pending: its
// late answer to the player's shot, its late shots and the end they bring.
class TGameListener
{
public:
    virtual void GameChanged(const TGameReport& report) = 0;

protected:
    ~TGameListener() = default;
};

// TGame: one game against an opponent, with no window. It owns both boards
// (created once and refilled in place by every game, loaded game, map and
// editing), the configuration of the next game and the one generator, and
// plays the turn flow: who moves, what a miss hands over, when the game
// ends, what a mark does and what a click after the end repeats. Each step
// returns a TGameReport; steps of an opponent that answers later reach the
// listener as reports of their own. Neither the phase nor the turn is
// stored beyond what is pending: the game is over when a fleet is all sunk.
class TGame : private TOpponentHost
{
public:
    // The opponent is the Pirate, at the configured level (the normal
    // level, HodPirata, by default), unless another one is given.
    // The generator is seeded from the clock, or with `seed` to replay games.
    explicit TGame(std::unique_ptr<TOpponent> opponent = nullptr);
    explicit TGame(std::uint32_t seed, std::unique_ptr<TOpponent> opponent = nullptr);
    ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    TPirat& PirateBoard() { return m_pirateBoard; } // the opponent's fleet, fired at by the player
    TPirat& PlayerBoard() { return m_playerBoard; } // the player's fleet, fired at by the opponent
    const TPirat& PirateBoard() const { return m_pirateBoard; }
    const TPirat& PlayerBoard() const { return m_playerBoard; }
    TGameConfig& Config() { return m_config; }
    const TGameConfig& Config() const { return m_config; }
    TRandom& Random() { return m_random; }

    // Replaces the opponent from the next step on; nullptr brings the Pirate
    // back, made anew at each new game for the level then configured.
    void SetOpponent(std::unique_ptr<TOpponent> opponent);

    // --- the Pirate taking its time
    // Whether the game's own Pirate fires its turn shot by shot, each shot
    // when FirePacedShot is called, rather than all at once. A change waits
    // for no turn: a turn being fired is finished first. It holds for the
    // Pirate whenever it is the opponent, at every level.
    void SetPacedPirate(bool paced);
    bool PacedPirate() const { return m_pacedPirate; }
    bool PacedPirateOpponent() const { return m_pacedPirate && m_ownPirate; } // the paced Pirate is playing
    bool PacedTurnPending() const;
    // Fires the next shot of the pending paced turn; false when none was pending.
    bool FirePacedShot();
    void FinishPacedTurn(); // fires every shot left at once
    TOpponent& Opponent() { return *m_opponent; }
    void SetListener(TGameListener* listener) { m_listener = listener; }
    // How the Pirate expects the player's fleet to be laid out, learnt from
    // his layouts before; used on boards of its size, nullptr for none.
    void SetLayoutPrior(std::shared_ptr<const TLayoutPrior> prior) { m_layoutPrior = std::move(prior); }

    // --- state
    TWinner Winner() const; // a forfeit first, then the Pirate's win
    bool InProgress() const { return Winner() == TWinner::None; }
    // The ended game as the records take it; none while it goes on.
    std::optional<TGameOutcome> Outcome() const;
    // The player was shown the coach in this game: it is counted apart and
    // enters no hall of fame. Holds until set otherwise.
    void SetCoached(bool coached) { m_coached = coached; }
    bool AnswerPending() const { return m_answerPending; }
    bool OpponentTurnPending() const { return m_opponentTurn; }

    // --- the turn flow
    // A new game in this order: the opponent's fleet, the player's fleet,
    // then the coin; on 1 the opponent opens. A plan that does not fit the
    // board (sizes left by a loaded game, say) falls back to the variant's
    // own size and plan, then to Botsman's, so that no board is left with a
    // Fleet its grid does not hold.
    TGameReport NewGame();
    // A game on rules agreed elsewhere (a network game's, by its host): both
    // boards laid out to them, the configuration of the next game untouched,
    // and no coin: nobody moves until Open says who opens. False, with the
    // boards as they were left, when the plan does not fit the size.
    bool NewAgreedGame(std::uint8_t sizeX, std::uint8_t sizeY, const TFleetPlan& plan);
    // The agreed game begins, the opponent first when `opponentOpens`.
    // Nothing happens unless the game waits for its opener.
    TGameReport Open(bool opponentOpens);
    bool AwaitingOpener() const { return m_awaitOpener; }
    // A side loses off the board (a network side that left, ran out of
    // time, lied or kept its fleet hidden): the other has won, whatever the
    // boards show, and what was pending is dropped. Nothing happens once the
    // game is over. The next game, loaded game, map or editing starts afresh.
    TGameReport OpponentForfeits() { return Forfeit(TWinner::Player); }
    TGameReport PlayerForfeits() { return Forfeit(TWinner::Pirate); }
    bool OpponentForfeited() const { return m_forfeit == TWinner::Player; }
    bool PlayerForfeited() const { return m_forfeit == TWinner::Pirate; }
    // The player's shot at (x, y) of the opponent's board. After the end it
    // only repeats the end; a cell fired at or marked, one off the board, or
    // a shot while the opponent's answer or turn or the opener is pending is Refused. A
    // miss hands the turn over: the opponent's reply is in the report (or
    // comes later); a sinking of the last ship ends the game.
    TGameReport PlayerShot(std::uint8_t x, std::uint8_t y);
    // The player's mark at (x, y): untouched or cleared cells become marked,
    // marked ones untouched, others stay. After the end it repeats the end.
    TGameReport ToggleMark(std::uint8_t x, std::uint8_t y);

    // --- taking a game over from files and the editor; each keeps both
    // boards as they were when it refuses
    // The saved game of the two boards, checked to open again; empty, with
    // the fault in `check`, when it would not. A paced turn being fired is
    // finished first: what is saved is a whole turn.
    std::vector<std::uint8_t> SaveGame(TSavedGameError& check);
    // Takes a saved game over; the next games keep its size.
    TSavedGameError OpenGame(std::span<const std::uint8_t> bytes);
    // The map of the player's board, checked to open again; empty, with the
    // fault in `check`, when it would not. A paced turn is finished first.
    std::vector<std::uint8_t> SaveMap(TFileError& check);
    // Starts play on a map read by ReadMapFile: the player's layout against
    // a fresh fleet of the opponent; the map's variant, plan and size become
    // the next game's. False when no fleet for the opponent was found.
    bool OpenMap(const TMapFile& map);

    // The editor's fresh start: an empty player's board whose fleet is the
    // plan, a new fleet for the opponent; a plan that does not fit falls
    // back as a new game does.
    void ClearForEditing();
    // The editing ended with `unplaced` ships not placed: the player's fleet
    // keeps the ships on the board only. False when none is there.
    bool KeepPlacedShips(const TFleetPlan& unplaced);

    static constexpr int kBotsmanLayoutAttempts = 100; // the last fallback's tries

private:
    bool LayOutFleets();
    TGameReport Forfeit(TWinner winner);
    void ClearPending();
    bool LayOutForEditing();
    void LayOutWithFallback(bool (TGame::*layOut)());
    void OpponentTurn(TGameReport& report);
    void AfterPlayerShot(TGameReport& report);
    void EndOpponentTurn(TGameReport& report);
    void Tell(const TGameReport& report);
    void Ended(TGameReport& report); // the game ended in this step, won by report.Winner
    static TShotResult ResultAt(TPirat& board, std::uint8_t x, std::uint8_t y);
    std::unique_ptr<TOpponent> MakePirate() const; // the game's own Pirate, at the configured level and pace
    TPacedPirate* Paced() const;                   // the opponent as the paced Pirate, or nullptr

    // TOpponentHost
    void ShotAnswered(const TShotAnswer& answer) override;
    TShotResult FireAtPlayer(std::uint8_t x, std::uint8_t y) override;
    void TurnEnded() override;

    TRandom m_random; // the one generator: fleets, the coin and the Pirate's draws
    TGameConfig m_config;
    TPirat m_pirateBoard;
    TPirat m_playerBoard;
    std::unique_ptr<TOpponent> m_opponent;
    TGameListener* m_listener = nullptr;
    std::shared_ptr<const TLayoutPrior> m_layoutPrior;
    bool m_ownPirate = true;      // the opponent is the Pirate the game made itself
    bool m_pacedPirate = false;   // that Pirate fires its turn shot by shot
    bool m_coached = false;       // see SetCoached
    bool m_answerPending = false; // the player's shot at m_pendingCell waits for its answer
    TCell m_pendingCell{};
    bool m_opponentTurn = false;       // the opponent's turn goes on after the call that began it
    bool m_awaitOpener = false;        // an agreed game waits for Open
    TWinner m_forfeit = TWinner::None; // the winner of a game lost off the board
};
