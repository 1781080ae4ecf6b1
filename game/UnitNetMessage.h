// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "UnitClass.h"

// The messages of a network game and their bytes. A frame is
//   u16 length (big-endian, of what follows) | u8 version | u32 sequence | u8 type | payload
// and never longer than kNetMaxFrame. Game messages are numbered 1, 2, 3 ...
// by their sender; the connection's own messages (heartbeat, goodbye, resume)
// carry sequence 0. Decoding checks the bytes only; whether a message fits
// the game's state is the state machine's business (UnitNetGame).

constexpr std::uint8_t kNetVersion = 1;
constexpr std::size_t kNetMaxFrame = 256;    // whole frame, length field included
constexpr std::size_t kNetHeader = 2 + 1 + 4 + 1;
constexpr std::size_t kNetMaxName = 40;      // bytes of UTF-8
constexpr std::size_t kNetSecret = 32;       // salts, coin halves and the resume secret

using TNetBytes = std::vector<std::uint8_t>;
using TNetSecret = std::array<std::uint8_t, kNetSecret>;
using TNetDigest = std::array<std::uint8_t, 32>;

enum class TNetType : std::uint8_t {
    Hello = 1,     // name, and the hash of the joining side's resume secret
    Rules = 2,     // host only: board size and fleet plan
    Commit = 3,    // hash of the fleet, hash of the coin half
    Coin = 4,      // the coin half itself
    Shot = 5,      // x, y
    Answer = 6,    // x, y, miss / hit / sunk (+ the sunk ship)
    Reveal = 7,    // the fleet's salt and layout, at the end
    Heartbeat = 8, // connection: still here
    Goodbye = 9,   // connection: the sender leaves, with its reason
    Resume = 10,   // connection: joining side back after a drop
    ResumeOk = 11, // connection: host takes it back
};

enum class TNetAnswerKind : std::uint8_t { Miss = 0, Hit = 1, Sunk = 2 };

// A ship by its lowest cell, length and axis (Axis::AlongColumn / AlongRow).
struct TNetShip
{
    std::uint8_t X = 0, Y = 0, Len = 0, AxisCode = 0;
    bool operator==(const TNetShip&) const = default;
};

// Why a network game ended; the windows turn each into a message.
enum class TNetReason : std::uint8_t {
    Finished = 0,       // a fleet was sunk and both reveals checked out
    Malformed = 1,      // bytes that are no message
    Oversized = 2,      // a frame over the size limit
    BadVersion = 3,     // another version of the protocol
    OutOfOrder = 4,     // a sequence number repeated or skipped
    OutOfTurn = 5,      // a message the game's state does not allow now
    OffBoard = 6,       // a cell outside the board
    Repeated = 7,       // a shot at a cell already fired at
    BadRules = 8,       // rules no variant allows or no fleet layout fits
    BadAnswer = 9,      // an answer impossible on any honest board
    CommitMismatch = 10,// the revealed fleet is not the one committed to
    BadFleet = 11,      // the revealed fleet breaks the rules
    LiedAnswer = 12,    // an answer the revealed fleet contradicts
    BadCoin = 13,       // a coin half that is not the one committed to
    Declined = 14,      // the joining side turned the rules down
    PeerLeft = 15,      // the other side closed the game
    Timeout = 16,       // nothing heard from the other side
    Dropped = 17,       // the connection broke and did not come back
    ResumeRefused = 18, // a resume that does not prove the same peer
    Busy = 19,          // the host already has an opponent
    NoShotLeft = 20,    // every cell fired at and the fleet still afloat
    RevealRefused = 21, // the other side left or vanished instead of revealing its fleet
};

struct TNetMessage
{
    TNetType Type = TNetType::Heartbeat;
    std::uint32_t Seq = 0;
    std::string Name;                       // Hello
    TNetDigest Hash{};                      // Hello (resume hash), Commit (fleet)
    TNetDigest Hash2{};                     // Commit (coin)
    TNetSecret Secret{};                    // Coin, Reveal (salt), Resume
    std::uint8_t SizeX = 0, SizeY = 0;      // Rules, Reveal
    TFleetPlan Plan;                        // Rules
    std::uint8_t X = 0, Y = 0;              // Shot, Answer
    TNetAnswerKind Answer = TNetAnswerKind::Miss;
    TNetShip Ship;                          // Answer (Sunk)
    TNetBytes Layout;                       // Reveal: ship cells, one bit each
    TNetReason Reason = TNetReason::Finished; // Goodbye
    std::uint32_t LastReceived = 0;         // Resume, ResumeOk
};

// A name as a Hello can carry it: cut to kNetMaxName bytes on a character
// boundary; "?" for a name that is empty or not clean UTF-8 text.
std::string NetName(std::string name);

// The whole frame of a message.
TNetBytes EncodeNetMessage(const TNetMessage& message);

// Bytes of the canonical layout of a board of sizeX x sizeY.
std::size_t NetLayoutBytes(int sizeX, int sizeY);

// TNetDecoder: cuts a byte stream into messages. Once it has refused
// something it refuses everything after, for a stream cannot be resynchronised.
class TNetDecoder
{
public:
    enum class TStatus { NeedMore, Message, Error };

    void Feed(const std::uint8_t* data, std::size_t size);
    // The next message, or NeedMore, or Error with the reason in Error().
    TStatus Next(TNetMessage& message);
    TNetReason Error() const { return m_error; }
    void Reset(); // a fresh connection

private:
    TNetBytes m_buffer;
    std::size_t m_start = 0;
    bool m_failed = false;
    TNetReason m_error = TNetReason::Finished;
};
