// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the stream the other side of a network game
// sends. Byte 0 picks the side that listens (even: the host), byte 1 the
// host's variant. Every frame the decoder takes must encode back to its own
// bytes, and the side must end in a state it can name, never crash or loop.
#include <cstdlib>

#include "NetFuzzSide.h"

namespace {

void CheckDecoderRoundTrip(const std::uint8_t* data, std::size_t size)
{
    TNetDecoder decoder;
    decoder.Feed(data, size);
    TNetMessage m;
    std::size_t at = 0;
    while (decoder.Next(m) == TNetDecoder::TStatus::Message) {
        const TNetBytes again = EncodeNetMessage(m);
        if (again.size() > kNetMaxFrame || at + again.size() > size ||
            !std::equal(again.begin(), again.end(), data + at))
            std::abort();
        at += again.size();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    CheckDecoderRoundTrip(data + 2, size - 2);
    TNetFuzzSide side(data[0] % 2 == 0 ? TNetRole::Host : TNetRole::Join, data[1]);
    side.FeedStream(data + 2, size - 2);
    TNetGame& game = side.Game();
    game.TakeOutgoing();
    game.TakeEvents();
    if (game.Phase() == TNetPhase::Over && game.Reason() == TNetReason::Finished && game.Winner() == TNetSide::None)
        std::abort(); // a finished game always has a winner
    // A drop and a resume attempt must be safe in any state.
    game.ConnectionLost();
    game.Reconnected();
    game.Fail(TNetReason::Dropped);
    return 0;
}
