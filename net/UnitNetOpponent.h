// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "game/UnitNetMessage.h"
#include "game/UnitOpponent.h"

class TNetSession;
class TPirat;

// TNetOpponent: the player on the other machine, seen by the game as its
// opponent. The player's shots go out through the session and come back as
// late answers; the other side's shots arrive as late shots at the player's
// board. What this side knows of the other fleet is copied from the session
// onto the opponent's board as each answer comes, the player's marks kept.
// The shot that sinks the player's last ship is taken only once the other
// side's fleet has been revealed and checked (FleetRevealed): the game then
// ends as against the Pirate, its ships the player never found shown.
class TNetOpponent : public QObject, public TOpponent
{
    Q_OBJECT

public:
    explicit TNetOpponent(TNetSession& session, QObject* parent = nullptr);

    bool LayOutFleet(TPirat& ownBoard, const std::vector<std::uint8_t>& plan) override;
    std::optional<TShotAnswer> AnswerShot(TPirat& ownBoard, std::uint8_t x, std::uint8_t y,
                                          TOpponentHost& host) override;
    bool TakeTurn(TPirat& playerBoard, const std::function<void(std::uint8_t, std::uint8_t)>& onShot,
                  TOpponentHost& host) override;
    bool GamesCount() const override { return false; } // a game against a person counts in no record

    // The game is over and the other fleet's reveal has checked out: its
    // ships go onto the board, then the winning shot held back is taken.
    // Nothing is taken while no reveal has checked out.
    void FleetRevealed();

private:
    void OnOpponentShot(int x, int y, TNetAnswerKind answer);
    void OnShotAnswered(int x, int y, TNetAnswerKind answer);
    void CopyPeerBoard();

    static constexpr std::int8_t kAfloatCode = 127; // longer than any ship: never all hit

    TNetSession& m_session;
    std::vector<TCell> m_hits;          // cells answered Hit in this game
    std::optional<TCell> m_winningShot; // the other side's shot at the player's last ship
    TPirat* m_board = nullptr;          // the game's board of the other fleet
    TOpponentHost* m_host = nullptr;
    bool m_turnPending = false;
    bool m_answerPending = false;
};
