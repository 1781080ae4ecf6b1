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
// by their sender; the connection's own messages (heartbeat, goodbye, the
// resume and its proof) carry sequence 0. Decoding checks the bytes only;
// whether a message fits the game's state is the state machine's business
// (UnitNetGame).

constexpr std::uint8_t kNetVersion = 2;
constexpr std::size_t kNetMaxFrame = 256; // whole frame, length field included
constexpr std::size_t kNetHeader = 2 + 1 + 4 + 1;
constexpr std::size_t kNetMaxNameChars = 32;              // characters of a player's name, once cleaned
constexpr std::size_t kNetMaxName = 4 * kNetMaxNameChars; // bytes of UTF-8 a Hello may carry
constexpr std::size_t kNetSecret = 32;                    // salts, coin halves, keys and nonces
constexpr std::size_t kNetMaxUnread = 4096;               // bytes of a stream left undecoded at most

using TNetBytes = std::vector<std::uint8_t>;
using TNetSecret = std::array<std::uint8_t, kNetSecret>;
using TNetDigest = std::array<std::uint8_t, 32>;

enum class TNetType : std::uint8_t {
    Hello = 1,      // name, and the sender's public key for this game (its nonce too)
    Rules = 2,      // host only: board size, fleet plan and time limits
    Commit = 3,     // hash of the fleet; the joining side's also the hash of its coin half
    Coin = 4,       // a coin half in the clear: the host's, then the joining side's opened
    Shot = 5,       // x, y
    Answer = 6,     // x, y, miss / hit / sunk (+ the sunk ship)
    Reveal = 7,     // the fleet's salt and layout, at the end
    Heartbeat = 8,  // connection: still here
    Goodbye = 9,    // connection: the sender leaves (with a hint why, never a verdict)
    Resume = 10,    // connection: joining side back after a drop, with the last it received
    ResumeOk = 11,  // connection: host takes it back, with the last it received
    Challenge = 12, // connection: host's fresh nonce a resume must be proved over
    Proof = 13,     // connection: joining side's HMAC over that nonce and its last received
};

enum class TNetAnswerKind : std::uint8_t { Miss = 0, Hit = 1, Sunk = 2 };

// What a goodbye says of why its sender leaves. Only the texts before a
// game is committed use it; no end is ever decided by it.
enum class TNetFarewell : std::uint8_t {
    Leave = 0,    // the player closed the game
    Busy = 1,     // the host already has an opponent
    Declined = 2, // the joining side turned the rules down
    Fault = 3,    // the sender found a fault in what it got
};

// A ship by its lowest cell, length and axis (Axis::AlongColumn / AlongRow).
struct TNetShip
{
    std::uint8_t X = 0, Y = 0, Len = 0, AxisCode = 0;
    bool operator==(const TNetShip&) const = default;
};

// Why a network game ended, as this side found it; who caused it is told
// beside it (TNetEvent::Cause). Never sent: each side decides its own end.
enum class TNetReason : std::uint8_t {
    Finished,       // a fleet was sunk and the reveals checked out
    Malformed,      // bytes that are no message
    Oversized,      // a frame over the size limit, or too much unread
    BadVersion,     // another version of the program
    OutOfOrder,     // a sequence number repeated or skipped
    OutOfTurn,      // a message the game's state does not allow now
    OffBoard,       // a cell outside the board
    Repeated,       // a shot at a cell already fired at
    BadRules,       // rules no variant allows or no fleet layout fits
    BadAnswer,      // an answer impossible on any honest board
    CommitMismatch, // the revealed fleet is not the one committed to
    BadFleet,       // the revealed fleet breaks the rules
    LiedAnswer,     // an answer the revealed fleet contradicts
    BadCoin,        // a coin half that is not the one committed to
    Mirrored,       // a commitment copied from this side's own
    Declined,       // the joining side turned the rules down
    Left,           // a side closed the game
    Timeout,        // a side did not move within its time
    Dropped,        // the connection broke and did not come back in time
    ResumeRefused,  // a resume that does not prove the same peer
    Busy,           // the host already has an opponent
    NoShotLeft,     // every cell fired at and the fleet still afloat
    RevealRefused,  // a side left or vanished instead of revealing its fleet
    Flood,          // messages faster than any game sends them
    NoRandom,       // the system gave no random bytes for the game's secrets
};

struct TNetMessage
{
    TNetType Type = TNetType::Heartbeat;
    std::uint32_t Seq = 0;
    std::string Name;                  // Hello
    TNetDigest Hash{};                 // Hello (public key), Commit (fleet), Proof (HMAC)
    TNetDigest Hash2{};                // Commit (coin; zero from the host)
    TNetSecret Secret{};               // Coin, Reveal (salt), Challenge (nonce)
    std::uint8_t SizeX = 0, SizeY = 0; // Rules, Reveal
    TFleetPlan Plan;                   // Rules
    std::uint16_t SetupSeconds = 0;    // Rules: from hello until the game begins
    std::uint16_t TurnSeconds = 0;     // Rules: for each shot
    std::uint8_t X = 0, Y = 0;         // Shot, Answer
    TNetAnswerKind Answer = TNetAnswerKind::Miss;
    TNetShip Ship;                               // Answer (Sunk)
    TNetBytes Layout;                            // Reveal: ship cells, one bit each
    TNetFarewell Farewell = TNetFarewell::Leave; // Goodbye
    std::uint32_t LastReceived = 0;              // Resume, ResumeOk
};

// A name as it is sent and shown: control and bidirectional-format
// characters removed, spaces at the ends trimmed, cut to kNetMaxNameChars
// characters; "?" for a name left empty or not well-formed UTF-8.
std::string NetName(const std::string& name);

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool NetUtf8(const std::string& text);

// A Shot message at (x, y).
TNetMessage ShotMessage(std::uint8_t x, std::uint8_t y);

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

    // Takes more bytes; more than kNetMaxUnread left undecoded is refused (Oversized).
    void Feed(const std::uint8_t* data, std::size_t size);
    // The next message, or NeedMore, or Error with the reason in Error().
    TStatus Next(TNetMessage& message);
    TNetReason Error() const { return m_error; }
    void Reset(); // a fresh connection

private:
    TNetBytes m_buffer;
    std::size_t m_start = 0;
    bool m_failed = false;
    bool m_overfull = false;
    TNetReason m_error = TNetReason::Finished;
};
