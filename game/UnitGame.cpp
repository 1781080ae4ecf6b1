// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitGame.h"

#include <algorithm>

#include "UnitBoardCheck.h"
#include "UnitPacedPirate.h"
#include "UnitPirateLevel.h"
#include "UnitPirateOpponent.h"

TGame::TGame(std::unique_ptr<TOpponent> opponent)
    : m_pirateBoard(m_random)
    , m_playerBoard(m_random)
{
    SetOpponent(std::move(opponent));
}

TGame::TGame(std::uint32_t seed, std::unique_ptr<TOpponent> opponent)
    : m_random(seed)
    , m_pirateBoard(m_random)
    , m_playerBoard(m_random)
{
    SetOpponent(std::move(opponent));
}

TGame::~TGame() = default;

void TGame::SetOpponent(std::unique_ptr<TOpponent> opponent)
{
    m_ownPirate = !opponent;
    m_opponent = opponent ? std::move(opponent) : MakePirate();
    m_answerPending = false;
    m_opponentTurn = false;
}

std::unique_ptr<TOpponent> TGame::MakePirate() const
{
    if (m_pacedPirate)
        return std::make_unique<TPacedPirate>(PirateTurnFor(m_config.PirateLevel));
    return std::make_unique<TPirateOpponent>(PirateTurnFor(m_config.PirateLevel));
}

// ------------------------------------------------------------ the paced Pirate

TPacedPirate* TGame::Paced() const
{
    return PacedPirateOpponent() ? static_cast<TPacedPirate*>(m_opponent.get()) : nullptr;
}

void TGame::SetPacedPirate(bool paced)
{
    if (paced == m_pacedPirate)
        return;
    FinishPacedTurn();
    m_pacedPirate = paced;
    if (m_ownPirate)
        m_opponent = MakePirate();
}

bool TGame::PacedTurnPending() const
{
    const TPacedPirate* pirate = Paced();
    return pirate && pirate->TurnPending();
}

bool TGame::FirePacedShot()
{
    TPacedPirate* pirate = Paced();
    return pirate && pirate->FireNext();
}

void TGame::FinishPacedTurn()
{
    if (TPacedPirate* pirate = Paced())
        pirate->FinishTurn();
}

TWinner TGame::Winner() const
{
    if (m_forfeit != TWinner::None)
        return m_forfeit;
    if (m_playerBoard.AllSunk())
        return TWinner::Pirate;
    if (m_pirateBoard.AllSunk())
        return TWinner::Player;
    return TWinner::None;
}

std::optional<TGameOutcome> TGame::Outcome() const
{
    const TWinner winner = Winner();
    if (winner == TWinner::None)
        return std::nullopt;
    TGameOutcome outcome;
    outcome.Winner = winner;
    outcome.Level = m_config.PirateLevel;
    outcome.GameKind = m_config.GameKind;
    outcome.PlayerShots = m_pirateBoard.Shots;
    outcome.Counts = m_opponent->GamesCount();
    outcome.Coached = m_coached;
    // The hall of fame keeps the records against the normal Pirate only, won without the coach.
    outcome.HallOfFame = outcome.Counts && !m_coached && winner == TWinner::Player &&
        outcome.Level == TPirateLevel::Normal;
    return outcome;
}

void TGame::Ended(TGameReport& report)
{
    report.Ended = Outcome();
}

void TGame::Tell(const TGameReport& report)
{
    if (m_listener)
        m_listener->GameChanged(report);
}

// What a shot already resolved on a board did there.
TShotResult TGame::ResultAt(TPirat& board, std::uint8_t x, std::uint8_t y)
{
    if (board.ShotMap.at(x, y) <= 0)
        return TShotResult::Miss;
    return board.IsAfloat(x, y) ? TShotResult::Wounded : TShotResult::Sunk;
}

// ------------------------------------------------------------ new game

bool TGame::LayOutFleets()
{
    m_pirateBoard.SetSize(m_config.BoardSizeX, m_config.BoardSizeY);
    if (!m_opponent->LayOutFleet(m_pirateBoard, m_config.FleetPlan))
        return false;
    m_playerBoard.SetSize(m_config.BoardSizeX, m_config.BoardSizeY);
    return m_playerBoard.PlaceFleet(m_config.FleetPlan);
}

void TGame::LayOutWithFallback(bool (TGame::*layOut)())
{
    if ((this->*layOut)())
        return;
    m_config.ApplyVariant(m_config.GameKind, m_config.BoardSizeX, m_config.BoardSizeY);
    if ((this->*layOut)())
        return;
    // Botsman's fleet always fits its board: a refused layout there is a run
    // of bad luck far below one in a million, and another try ends it.
    m_config.ApplyVariant(Variant::Botsman);
    for (int attempt = 0; attempt < kBotsmanLayoutAttempts; ++attempt)
        if ((this->*layOut)())
            return;
}

TGameReport TGame::NewGame()
{
    if (m_ownPirate) // the level may have changed since the last game
        m_opponent = MakePirate();
    ClearPending();
    LayOutWithFallback(&TGame::LayOutFleets);
    TGameReport report;
    if (m_random.Random(2) == 1)
        OpponentTurn(report);
    return report;
}

void TGame::ClearPending()
{
    m_answerPending = false;
    m_opponentTurn = false;
    m_awaitOpener = false;
    m_forfeit = TWinner::None;
}

bool TGame::NewAgreedGame(std::uint8_t sizeX, std::uint8_t sizeY, const TFleetPlan& plan)
{
    if (!BoardSizeAllowed(sizeX, sizeY))
        return false;
    TPirat pirate = m_pirateBoard, player = m_playerBoard;
    if (m_ownPirate)
        m_opponent = MakePirate();
    m_pirateBoard.SetSize(sizeX, sizeY);
    m_playerBoard.SetSize(sizeX, sizeY);
    if (!m_opponent->LayOutFleet(m_pirateBoard, plan) || !m_playerBoard.PlaceFleet(plan)) {
        m_pirateBoard = pirate;
        m_playerBoard = player;
        return false;
    }
    ClearPending();
    m_awaitOpener = true;
    return true;
}

TGameReport TGame::Open(bool opponentOpens)
{
    TGameReport report;
    if (!m_awaitOpener)
        return report;
    m_awaitOpener = false;
    if (opponentOpens)
        OpponentTurn(report);
    return report;
}

TGameReport TGame::Forfeit(TWinner winner)
{
    TGameReport report;
    if (!InProgress())
        return report;
    m_forfeit = winner;
    m_answerPending = false;
    m_opponentTurn = false;
    m_awaitOpener = false;
    report.Winner = winner;
    Ended(report);
    return report;
}

// ------------------------------------------------------------ the player's moves

TGameReport TGame::PlayerShot(std::uint8_t x, std::uint8_t y)
{
    TGameReport report;
    report.PlayerShot.Cell = {x, y};
    if (const TWinner winner = Winner(); winner != TWinner::None) {
        report.EndRepeated = true;
        report.Winner = winner;
        return report;
    }
    const bool onBoard = x >= 1 && x <= m_pirateBoard.SizeX && y >= 1 && y <= m_pirateBoard.SizeY;
    if (!onBoard || m_answerPending || m_opponentTurn || m_awaitOpener || m_pirateBoard.AlreadyShot(x, y))
        return report;
    const std::optional<TShotAnswer> answer = m_opponent->AnswerShot(m_pirateBoard, x, y, *this);
    if (!answer) {
        m_answerPending = true;
        m_pendingCell = {x, y};
        report.AnswerPending = true;
        return report;
    }
    report.PlayerShot.Result = answer->Result;
    AfterPlayerShot(report);
    return report;
}

// A miss hands the turn to the opponent; a sinking of the last ship ends the game.
void TGame::AfterPlayerShot(TGameReport& report)
{
    if (report.PlayerShot.Result == TShotResult::Miss)
        OpponentTurn(report);
    if (!report.OpponentTurnPending && report.Winner == TWinner::None && m_pirateBoard.AllSunk()) {
        report.Winner = TWinner::Player;
        Ended(report);
    }
}

TGameReport TGame::ToggleMark(std::uint8_t x, std::uint8_t y)
{
    TGameReport report;
    if (const TWinner winner = Winner(); winner != TWinner::None) {
        report.EndRepeated = true;
        report.Winner = winner;
        return report;
    }
    if (x < 1 || x > m_pirateBoard.SizeX || y < 1 || y > m_pirateBoard.SizeY)
        return report;
    std::int8_t& code = m_pirateBoard.ShotMap.at(x, y);
    if (code == CellCode::Water || code == CellCode::Cleared)
        code = CellCode::Mark;
    else if (code == CellCode::Mark)
        code = CellCode::Water;
    report.MarkChanged = true;
    report.MarkCell = {x, y};
    return report;
}

// ------------------------------------------------------------ the opponent's turn

void TGame::OpponentTurn(TGameReport& report)
{
    m_opponentTurn = true;
    const bool fits = m_layoutPrior && m_layoutPrior->sizeX == m_playerBoard.SizeX &&
        m_layoutPrior->sizeY == m_playerBoard.SizeY;
    m_playerBoard.Prior = fits ? m_layoutPrior : nullptr;
    const bool over = m_opponent->TakeTurn(
        m_playerBoard,
        [this, &report](std::uint8_t x, std::uint8_t y) {
            report.OpponentShots.push_back({{x, y}, ResultAt(m_playerBoard, x, y)});
        },
        *this);
    if (!over) {
        // A later FireAtPlayer may have ended the turn already inside TakeTurn.
        report.OpponentTurnPending = m_opponentTurn;
        return;
    }
    EndOpponentTurn(report);
}

// The opponent's turn is over: when it has sunk the whole fleet, its unfound
// ships are shown and the game ends.
void TGame::EndOpponentTurn(TGameReport& report)
{
    m_opponentTurn = false;
    report.OpponentTurnPending = false;
    if (!m_playerBoard.AllSunk())
        return;
    m_pirateBoard.RevealShips();
    report.ShipsRevealed = true;
    report.Winner = TWinner::Pirate;
    Ended(report);
}

void TGame::ShotAnswered(const TShotAnswer& answer)
{
    if (!m_answerPending)
        return;
    m_answerPending = false;
    TGameReport report;
    report.PlayerShot = {m_pendingCell, answer.Result};
    AfterPlayerShot(report);
    Tell(report);
}

TShotResult TGame::FireAtPlayer(std::uint8_t x, std::uint8_t y)
{
    if (!m_opponentTurn || x < 1 || x > m_playerBoard.SizeX || y < 1 || y > m_playerBoard.SizeY)
        return TShotResult::Refused;
    const std::int8_t code = m_playerBoard.ShotMap.at(x, y);
    if (code != CellCode::Water && code != CellCode::Cleared)
        return TShotResult::Refused;
    m_playerBoard.Shoot(x, y);
    TGameReport report;
    report.OpponentShots.push_back({{x, y}, ResultAt(m_playerBoard, x, y)});
    const TShotResult result = report.OpponentShots.back().Result;
    if (result == TShotResult::Miss || m_playerBoard.AllSunk())
        EndOpponentTurn(report);
    else
        report.OpponentTurnPending = true;
    Tell(report);
    return result;
}

void TGame::TurnEnded()
{
    if (!m_opponentTurn)
        return;
    TGameReport report;
    EndOpponentTurn(report);
    Tell(report);
}

// ------------------------------------------------------------ files and the editor

std::vector<std::uint8_t> TGame::SaveGame(TSavedGameError& check)
{
    FinishPacedTurn();
    std::vector<std::uint8_t> bytes = WriteSavedGame(m_pirateBoard, m_playerBoard);
    // Only a game that can be opened again is written.
    TPirat pirate = m_pirateBoard;
    TPirat player = m_playerBoard;
    check = ReadSavedGame(bytes, pirate, player);
    if (!check.Ok())
        bytes.clear();
    return bytes;
}

TSavedGameError TGame::OpenGame(std::span<const std::uint8_t> bytes)
{
    const TSavedGameError result = LoadSavedGame(bytes, m_pirateBoard, m_playerBoard);
    if (!result.Ok())
        return result;
    ClearPending();
    m_config.BoardSizeX = static_cast<std::uint8_t>(m_playerBoard.SizeX);
    m_config.BoardSizeY = static_cast<std::uint8_t>(m_playerBoard.SizeY);
    return result;
}

std::vector<std::uint8_t> TGame::SaveMap(TFileError& check)
{
    FinishPacedTurn();
    std::vector<std::uint8_t> bytes = WriteMapFile(MapFromBoard(m_playerBoard, m_config.GameKind, m_config.FleetPlan));
    // Only a map that can be opened again is written.
    TMapFile map;
    check = ReadMapFile(bytes, map);
    if (check != TFileError::None)
        bytes.clear();
    return bytes;
}

bool TGame::OpenMap(const TMapFile& map)
{
    if (!OpenMapBoards(map, m_playerBoard, m_pirateBoard))
        return false;
    ClearPending();
    m_config.GameKind = map.GameKind;
    m_config.FleetPlan = map.FleetPlan;
    m_config.BoardSizeX = map.SizeX;
    m_config.BoardSizeY = map.SizeY;
    return true;
}

void TGame::ClearForEditing()
{
    ClearPending();
    LayOutWithFallback(&TGame::LayOutForEditing);
}

// The random layout of the player's board only loads Fleet with the plan:
// the second SetSize throws its ships away again. The plan fits when the
// opponent's fleet could be laid out; the player places his own by hand.
bool TGame::LayOutForEditing()
{
    m_playerBoard.SetSize(m_config.BoardSizeX, m_config.BoardSizeY);
    m_playerBoard.PlaceFleet(m_config.FleetPlan);
    m_playerBoard.SetSize(m_config.BoardSizeX, m_config.BoardSizeY);
    m_pirateBoard.SetSize(m_config.BoardSizeX, m_config.BoardSizeY);
    return m_opponent->LayOutFleet(m_pirateBoard, m_config.FleetPlan);
}

// Play goes on with the ships on the board, so the fleet counts must not
// include the missing ones: else the opponent could never sink the whole fleet.
bool TGame::KeepPlacedShips(const TFleetPlan& unplaced)
{
    bool anyPlaced = false;
    for (std::size_t k = 0; k < m_playerBoard.Fleet.size(); ++k) {
        const std::uint8_t missing = k < unplaced.size() ? unplaced[k] : 0;
        m_playerBoard.Fleet[k] = static_cast<std::uint8_t>(m_playerBoard.Fleet[k] -
                                                           std::min(m_playerBoard.Fleet[k], missing));
        anyPlaced = anyPlaced || m_playerBoard.Fleet[k] > 0;
    }
    return anyPlaced;
}
