// SPDX-License-Identifier: GPL-3.0-or-later
// Frames of the network game: every message survives its bytes, and the
// decoder refuses whatever is not a well-formed frame.
#include "UnitNetMessage.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::vector<TNetMessage> Samples()
{
    std::vector<TNetMessage> out;
    auto add = [&](TNetType type, std::uint32_t seq) -> TNetMessage& {
        TNetMessage m;
        m.Type = type;
        m.Seq = seq;
        out.push_back(m);
        return out.back();
    };
    add(TNetType::Hello, 1).Name = "Капитан Блад";
    out.back().Hash[5] = 9;
    auto& rules = add(TNetType::Rules, 2);
    rules.SizeX = 28, rules.SizeY = 12, rules.Plan = {4, 3, 2, 1}, rules.SetupSeconds = 60, rules.TurnSeconds = 0x0102;
    auto& commit = add(TNetType::Commit, 3);
    commit.Hash[0] = 1, commit.Hash2[31] = 2;
    add(TNetType::Coin, 4).Secret[7] = 77;
    auto& shot = add(TNetType::Shot, 5);
    shot.X = 3, shot.Y = 10;
    auto& miss = add(TNetType::Answer, 6);
    miss.X = 3, miss.Y = 10, miss.Answer = TNetAnswerKind::Miss;
    auto& sunk = add(TNetType::Answer, 7);
    sunk.X = 4, sunk.Y = 2, sunk.Answer = TNetAnswerKind::Sunk, sunk.Ship = {4, 1, 3, 0};
    auto& reveal = add(TNetType::Reveal, 8);
    reveal.SizeX = 28, reveal.SizeY = 28, reveal.Layout.assign(NetLayoutBytes(28, 28), 0xa5);
    add(TNetType::Heartbeat, 0);
    add(TNetType::Goodbye, 0).Farewell = TNetFarewell::Fault;
    add(TNetType::Resume, 0).LastReceived = 123456;
    add(TNetType::ResumeOk, 0).LastReceived = 0x01020304;
    add(TNetType::Challenge, 0).Secret[31] = 5;
    add(TNetType::Proof, 0).Hash[1] = 6;
    return out;
}

TEST(NetMessage, EveryMessageSurvivesItsBytesWholeOrByteByByte)
{
    for (const TNetMessage& m : Samples()) {
        const TNetBytes frame = EncodeNetMessage(m);
        ASSERT_LE(frame.size(), kNetMaxFrame);
        TNetDecoder decoder;
        TNetMessage got;
        // Stops before the last byte, so every proper prefix of the frame, even half of the length
        // field, must give NeedMore and not an error.
        for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
            decoder.Feed(&frame[i], 1);
            ASSERT_EQ(decoder.Next(got), TNetDecoder::TStatus::NeedMore) << int(m.Type) << " at " << i;
        }
        decoder.Feed(&frame.back(), 1);
        ASSERT_EQ(decoder.Next(got), TNetDecoder::TStatus::Message) << int(m.Type);
        // Comparing the encoded bytes covers all the fields on the wire at once, without a
        // comparison for each message type.
        EXPECT_EQ(EncodeNetMessage(got), frame) << int(m.Type);
        // The finished frame must be gone from the buffer, or it would be delivered a second time.
        EXPECT_EQ(decoder.Next(got), TNetDecoder::TStatus::NeedMore);
    }
}

TEST(NetMessage, SeveralFramesInOneReadComeOutInOrder)
{
    TNetBytes all;
    for (const TNetMessage& m : Samples()) {
        const TNetBytes f = EncodeNetMessage(m);
        all.insert(all.end(), f.begin(), f.end());
    }
    TNetDecoder decoder;
    decoder.Feed(all.data(), all.size());
    TNetMessage got;
    // Samples builds the same list on each call, so this second copy gives the expected order.
    for (const TNetMessage& m : Samples()) {
        ASSERT_EQ(decoder.Next(got), TNetDecoder::TStatus::Message);
        EXPECT_EQ(got.Type, m.Type);
        EXPECT_EQ(got.Seq, m.Seq);
    }
}

TNetBytes Frame(std::uint8_t type, std::uint32_t seq, TNetBytes payload, std::uint8_t version = kNetVersion)
{
    // Sized at once: growing the vector by insert trips a false array-bounds warning of g++ 12 at -O3.
    TNetBytes f(8 + payload.size());
    const std::uint8_t head[8] = {
        0,   0, version, std::uint8_t(seq >> 24), std::uint8_t(seq >> 16), std::uint8_t(seq >> 8), std::uint8_t(seq),
        type};
    std::copy(head, head + 8, f.begin());
    std::copy(payload.begin(), payload.end(), f.begin() + 8);
    const std::size_t n = f.size() - 2;
    f[0] = std::uint8_t(n >> 8), f[1] = std::uint8_t(n);
    return f;
}

TNetBytes Hash32(std::uint8_t fill = 0)
{
    return TNetBytes(32, fill);
}

TNetBytes Concat(std::initializer_list<TNetBytes> parts)
{
    TNetBytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One refused input: what labels a failure, bytes is the raw stream, and reason is what Error()
// must report.
struct TBadFrame
{
    const char* what;
    TNetBytes bytes;
    TNetReason reason;
};

TEST(NetMessage, DecoderRefusesWhatIsNoWellFormedFrame)
{
    const TBadFrame cases[] = {
        {"length over the limit", {0x01, 0x00, 1, 0, 0, 0, 1, 8}, TNetReason::Oversized},
        {"length 0xffff", {0xff, 0xff}, TNetReason::Oversized},
        {"length shorter than a header", {0x00, 0x03, 1, 0, 0}, TNetReason::Malformed},
        {"another version", Frame(8, 0, {}, 3), TNetReason::BadVersion},
        {"version 1 (the first network games)", Frame(1, 1, Concat({{1, 'a'}, Hash32()}), 1), TNetReason::BadVersion},
        {"type 0", Frame(0, 0, {}), TNetReason::Malformed},
        {"type 14", Frame(14, 0, {}), TNetReason::Malformed},
        {"heartbeat with a sequence", Frame(8, 5, {}), TNetReason::Malformed},
        {"shot without a sequence", Frame(5, 0, {1, 1}), TNetReason::Malformed},
        {"heartbeat with a payload", Frame(8, 0, {0}), TNetReason::Malformed},
        {"shot one byte short", Frame(5, 1, {1}), TNetReason::Malformed},
        {"shot with a trailing byte", Frame(5, 1, {1, 1, 1}), TNetReason::Malformed},
        {"answer of kind 3", Frame(6, 1, {1, 1, 3}), TNetReason::Malformed},
        {"sunk answer without its ship", Frame(6, 1, {1, 1, 2}), TNetReason::Malformed},
        {"sunk ship of length 0", Frame(6, 1, {1, 1, 2, 1, 1, 0, 0}), TNetReason::Malformed},
        {"sunk ship on axis 2", Frame(6, 1, {1, 1, 2, 1, 1, 1, 2}), TNetReason::Malformed},
        {"miss with ship bytes", Frame(6, 1, {1, 1, 0, 1, 1, 1, 0}), TNetReason::Malformed},
        {"hello with an empty name", Frame(1, 1, Concat({{0}, Hash32()})), TNetReason::Malformed},
        {"hello with a name of 129 bytes", Frame(1, 1, Concat({{129}, TNetBytes(129, 'a'), Hash32()})),
         TNetReason::Malformed},
        {"hello with broken UTF-8", Frame(1, 1, Concat({{2, 'a', 0xd0}, Hash32()})), TNetReason::Malformed},
        {"hello with an overlong UTF-8 slash", Frame(1, 1, Concat({{2, 0xc0, 0xaf}, Hash32()})), TNetReason::Malformed},
        {"hello cut in its hash", Frame(1, 1, Concat({{1, 'a'}, TNetBytes(31, 0)})), TNetReason::Malformed},
        {"rules with no fleet entries", Frame(2, 1, {10, 10, 0}), TNetReason::Malformed},
        {"rules with 29 fleet entries", Frame(2, 1, Concat({{10, 10, 29}, TNetBytes(29, 1)})), TNetReason::Malformed},
        {"rules with fewer entries than said", Frame(2, 1, {10, 10, 4, 4, 3, 2, 0, 60, 0, 180}), TNetReason::Malformed},
        {"rules without their times", Frame(2, 1, {10, 10, 4, 4, 3, 2, 1}), TNetReason::Malformed},
        {"reveal with padding bits set", Frame(7, 1, Concat({Hash32(), {5, 5}, TNetBytes(3, 0), {0x02}})),
         TNetReason::Malformed},
        {"reveal one byte short", Frame(7, 1, Concat({Hash32(), {10, 10}, TNetBytes(12, 0)})), TNetReason::Malformed},
        {"reveal of size 0", Frame(7, 1, Concat({Hash32(), {0, 10}})), TNetReason::Malformed},
        {"goodbye with an unknown reason", Frame(9, 0, {4}), TNetReason::Malformed},
        {"resume carrying a secret", Frame(10, 0, Concat({Hash32(), {0, 0, 0, 1}})), TNetReason::Malformed},
        {"challenge one byte short", Frame(12, 0, TNetBytes(31, 0)), TNetReason::Malformed},
        {"proof with a sequence", Frame(13, 4, Hash32()), TNetReason::Malformed},
    };
    for (const TBadFrame& c : cases) {
        TNetDecoder decoder;
        decoder.Feed(c.bytes.data(), c.bytes.size());
        TNetMessage m;
        EXPECT_EQ(decoder.Next(m), TNetDecoder::TStatus::Error) << c.what;
        EXPECT_EQ(decoder.Error(), c.reason) << c.what;
        const TNetBytes good = Frame(8, 0, {});
        decoder.Feed(good.data(), good.size());
        EXPECT_EQ(decoder.Next(m), TNetDecoder::TStatus::Error) << c.what << ": a refused stream stays refused";
    }
}

TEST(NetMessage, AnOversizedLengthIsRefusedBeforeItsBytesArrive)
{
    TNetDecoder decoder;
    // Announces 257 bytes and sends none of them. Waiting for the body would give NeedMore and let
    // the peer decide how much is buffered.
    const std::uint8_t head[2] = {0x01, 0x01};
    decoder.Feed(head, 2);
    TNetMessage m;
    EXPECT_EQ(decoder.Next(m), TNetDecoder::TStatus::Error);
    EXPECT_EQ(decoder.Error(), TNetReason::Oversized);
}

// Frames sent faster than read pile up undecoded no further than the limit.
TEST(NetMessage, TooMuchUnreadIsRefused)
{
    TNetDecoder decoder;
    const TNetBytes part(kNetMaxUnread + kNetMaxFrame + 1, 0); // a frame's length of 0 is no frame...
    TNetBytes lengthOnly = {0x00, 0xf0};                       // ...so one long frame, never whole
    decoder.Feed(lengthOnly.data(), lengthOnly.size());
    TNetMessage m;
    EXPECT_EQ(decoder.Next(m), TNetDecoder::TStatus::NeedMore);
    decoder.Feed(part.data(), part.size());
    EXPECT_EQ(decoder.Next(m), TNetDecoder::TStatus::Error);
    EXPECT_EQ(decoder.Error(), TNetReason::Oversized);
}

TEST(NetMessage, NamesLoseControlAndDirectionCharactersAndKeep32Letters)
{
    const struct
    {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"plain", "Боцман", "Боцман"},
        {"empty", "", "?"},
        {"spaces only", "   ", "?"},
        {"a tab and a bell", "tab\there\a", "tabhere"},
        {"right-to-left override", "Evil\u202Egnp.exe", "Evilgnp.exe"},
        {"isolates and marks", "\u2066A\u2069\u200FB\u200E\u061C", "AB"},
        {"C1 control", "a\u0085b", "ab"},
        {"line separator", "a\u2028b", "ab"},
        {"only bidi controls", "\u202A\u202B\u202C", "?"},
        {"trimmed", "  Юнга  ", "Юнга"},
        {"broken UTF-8", "a\xd0", "?"},
        {"33 letters", std::string(33, 'z'), std::string(32, 'z')},
        {"40 Cyrillic letters",
         std::string(80, 'x').replace(0, 80,
                                      [] {
                                          std::string s;
                                          for (int i = 0; i < 40; ++i)
                                              s += "Ж";
                                          return s;
                                      }()),
         [] {
             std::string s;
             for (int i = 0; i < 32; ++i)
                 s += "Ж";
             return s;
         }()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetName(c.in), c.out) << c.what;
    const std::string cleaned = NetName("Капитан\u202E" + std::string(40, 'q'));
    EXPECT_TRUE(NetUtf8(cleaned));
    EXPECT_EQ(NetName(cleaned), cleaned) << "a cleaned name stays as it is";
}

} // namespace
