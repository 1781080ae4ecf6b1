// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetMessage.h"

#include <algorithm>

namespace {

// High byte first, and only the low 16 bits of v are written: 0x1234 becomes 0x12, 0x34.
void PutU16(TNetBytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutU32(TNetBytes& out, std::uint32_t v)
{
    PutU16(out, v >> 16);
    PutU16(out, v & 0xffff);
}

template <std::size_t N>
void PutArray(TNetBytes& out, const std::array<std::uint8_t, N>& a)
{
    out.insert(out.end(), a.begin(), a.end());
}

// A cursor over one payload that refuses to read past its end.
class TPayload
{
public:
    TPayload(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool U8(std::uint8_t& v)
    {
        if (m_pos + 1 > m_size)
            return false;
        v = m_data[m_pos++];
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        if (m_pos + 4 > m_size)
            return false;
        v = std::uint32_t(m_data[m_pos]) << 24 | std::uint32_t(m_data[m_pos + 1]) << 16 |
            std::uint32_t(m_data[m_pos + 2]) << 8 | std::uint32_t(m_data[m_pos + 3]);
        m_pos += 4;
        return true;
    }
    bool Bytes(std::uint8_t* out, std::size_t n)
    {
        if (m_pos + n > m_size)
            return false;
        std::copy(m_data + m_pos, m_data + m_pos + n, out);
        m_pos += n;
        return true;
    }
    template <std::size_t N>
    bool Array(std::array<std::uint8_t, N>& a)
    {
        return Bytes(a.data(), N);
    }
    bool AtEnd() const { return m_pos == m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The code points of well-formed UTF-8 text; false at the first fault.
bool DecodeUtf8(const std::string& text, std::vector<std::uint32_t>* codes)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        int follow = 0;
        std::uint32_t code = 0;
        if (c < 0x80)
            code = c;
        else if ((c & 0xe0) == 0xc0)
            follow = 1, code = c & 0x1f;
        else if ((c & 0xf0) == 0xe0)
            follow = 2, code = c & 0x0f;
        else if ((c & 0xf8) == 0xf0)
            follow = 3, code = c & 0x07;
        else
            return false;
        if (i + static_cast<std::size_t>(follow) >= text.size())
            return false;
        for (int k = 1; k <= follow; ++k) {
            const auto f = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((f & 0xc0) != 0x80)
                return false;
            code = code << 6 | (f & 0x3f);
        }
        static constexpr std::uint32_t kMinOf[4] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinOf[follow] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        if (codes)
            codes->push_back(code);
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

void EncodeUtf8(std::uint32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// Characters a name never keeps: controls, and the marks, embeddings,
// overrides and isolates that turn the text around it (and the line and
// paragraph separators).
bool DroppedFromName(std::uint32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x061c || c == 0x200e || c == 0x200f ||
        (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

bool DecodePayload(TNetMessage& m, TPayload& p)
{
    switch (m.Type) {
    case TNetType::Hello: {
        std::uint8_t n = 0;
        if (!p.U8(n) || n == 0 || n > kNetMaxName)
            return false;
        m.Name.resize(n);
        if (!p.Bytes(reinterpret_cast<std::uint8_t*>(m.Name.data()), n) || !NetUtf8(m.Name))
            return false;
        return p.Array(m.Hash);
    }
    case TNetType::Rules: {
        std::uint8_t n = 0;
        if (!p.U8(m.SizeX) || !p.U8(m.SizeY) || !p.U8(n) || n == 0 || n > 28)
            return false;
        m.Plan.resize(n);
        std::uint8_t t[4] = {};
        if (!p.Bytes(m.Plan.data(), n) || !p.Bytes(t, 4))
            return false;
        m.SetupSeconds = static_cast<std::uint16_t>(t[0] << 8 | t[1]);
        m.TurnSeconds = static_cast<std::uint16_t>(t[2] << 8 | t[3]);
        return true;
    }
    case TNetType::Commit:
        return p.Array(m.Hash) && p.Array(m.Hash2);
    case TNetType::Coin:
    case TNetType::Challenge:
        return p.Array(m.Secret);
    case TNetType::Proof:
        return p.Array(m.Hash);
    case TNetType::Resume:
        return p.U32(m.LastReceived);
    case TNetType::Shot:
        return p.U8(m.X) && p.U8(m.Y);
    case TNetType::Answer: {
        std::uint8_t kind = 0;
        if (!p.U8(m.X) || !p.U8(m.Y) || !p.U8(kind) || kind > 2)
            return false;
        m.Answer = static_cast<TNetAnswerKind>(kind);
        if (m.Answer != TNetAnswerKind::Sunk)
            return true;
        return p.U8(m.Ship.X) && p.U8(m.Ship.Y) && p.U8(m.Ship.Len) && p.U8(m.Ship.AxisCode) && m.Ship.AxisCode <= 1 &&
            m.Ship.Len >= 1;
    }
    case TNetType::Reveal: {
        if (!p.Array(m.Secret) || !p.U8(m.SizeX) || !p.U8(m.SizeY) || m.SizeX == 0 || m.SizeY == 0)
            return false;
        const std::size_t n = NetLayoutBytes(m.SizeX, m.SizeY);
        if (n > kNetMaxFrame)
            return false;
        m.Layout.resize(n);
        if (!p.Bytes(m.Layout.data(), n))
            return false;
        const int used = (m.SizeX * m.SizeY) % 8; // the padding bits of the last byte stay 0
        return used == 0 || (m.Layout.back() >> used) == 0;
    }
    case TNetType::Heartbeat:
        return true;
    case TNetType::Goodbye: {
        std::uint8_t r = 0;
        if (!p.U8(r) || r > static_cast<std::uint8_t>(TNetFarewell::Fault))
            return false;
        m.Farewell = static_cast<TNetFarewell>(r);
        return true;
    }
    case TNetType::ResumeOk:
        return p.U32(m.LastReceived);
    }
    return false;
}

bool IsConnectionType(TNetType t)
{
    return t == TNetType::Heartbeat || t == TNetType::Goodbye || t == TNetType::Resume || t == TNetType::ResumeOk ||
        t == TNetType::Challenge || t == TNetType::Proof;
}

} // namespace

bool NetUtf8(const std::string& text)
{
    return DecodeUtf8(text, nullptr);
}

std::string NetName(const std::string& name)
{
    std::vector<std::uint32_t> codes;
    if (!DecodeUtf8(name, &codes))
        return "?";
    std::erase_if(codes, DroppedFromName);
    const auto space = [](std::uint32_t c) { return c == ' ' || c == 0xa0 || c == 0x3000; };
    while (!codes.empty() && space(codes.back()))
        codes.pop_back();
    std::size_t first = 0;
    while (first < codes.size() && space(codes[first]))
        ++first;
    std::string out;
    for (std::size_t i = first; i < codes.size() && i - first < kNetMaxNameChars; ++i)
        EncodeUtf8(codes[i], out);
    while (!out.empty() && out.back() == ' ') // a cut may leave a space at the end
        out.pop_back();
    return out.empty() ? std::string("?") : out;
}

std::size_t NetLayoutBytes(int sizeX, int sizeY)
{
    // Rounds up to whole bytes: 10 by 10 gives 107 / 8 = 13.
    return static_cast<std::size_t>(sizeX * sizeY + 7) / 8;
}

TNetMessage ShotMessage(std::uint8_t x, std::uint8_t y)
{
    TNetMessage shot;
    shot.Type = TNetType::Shot;
    shot.X = x;
    shot.Y = y;
    return shot;
}

TNetBytes EncodeNetMessage(const TNetMessage& m)
{
    TNetBytes out;
    PutU16(out, 0);
    out.push_back(kNetVersion);
    PutU32(out, m.Seq);
    out.push_back(static_cast<std::uint8_t>(m.Type));
    switch (m.Type) {
    case TNetType::Hello:
        out.push_back(static_cast<std::uint8_t>(m.Name.size()));
        out.insert(out.end(), m.Name.begin(), m.Name.end());
        PutArray(out, m.Hash);
        break;
    case TNetType::Rules:
        out.push_back(m.SizeX);
        out.push_back(m.SizeY);
        out.push_back(static_cast<std::uint8_t>(m.Plan.size()));
        out.insert(out.end(), m.Plan.begin(), m.Plan.end());
        PutU16(out, m.SetupSeconds);
        PutU16(out, m.TurnSeconds);
        break;
    case TNetType::Commit:
        PutArray(out, m.Hash);
        PutArray(out, m.Hash2);
        break;
    case TNetType::Coin:
    case TNetType::Challenge:
        PutArray(out, m.Secret);
        break;
    case TNetType::Proof:
        PutArray(out, m.Hash);
        break;
    case TNetType::Resume:
        PutU32(out, m.LastReceived);
        break;
    case TNetType::Shot:
        out.push_back(m.X);
        out.push_back(m.Y);
        break;
    case TNetType::Answer:
        out.push_back(m.X);
        out.push_back(m.Y);
        out.push_back(static_cast<std::uint8_t>(m.Answer));
        if (m.Answer == TNetAnswerKind::Sunk)
            out.insert(out.end(), {m.Ship.X, m.Ship.Y, m.Ship.Len, m.Ship.AxisCode});
        break;
    case TNetType::Reveal:
        PutArray(out, m.Secret);
        out.push_back(m.SizeX);
        out.push_back(m.SizeY);
        out.insert(out.end(), m.Layout.begin(), m.Layout.end());
        break;
    case TNetType::Heartbeat:
        break;
    case TNetType::Goodbye:
        out.push_back(static_cast<std::uint8_t>(m.Farewell));
        break;
    case TNetType::ResumeOk:
        PutU32(out, m.LastReceived);
        break;
    }
    const std::size_t length = out.size() - 2;
    out[0] = static_cast<std::uint8_t>(length >> 8);
    out[1] = static_cast<std::uint8_t>(length);
    return out;
}

void TNetDecoder::Feed(const std::uint8_t* data, std::size_t size)
{
    if (m_failed)
        return;
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
    if (m_buffer.size() - m_start > kNetMaxUnread + kNetMaxFrame)
        m_overfull = true; // refused by the next Next()
}

TNetDecoder::TStatus TNetDecoder::Next(TNetMessage& message)
{
    if (m_failed)
        return TStatus::Error;
    auto fail = [this](TNetReason reason) {
        m_failed = true;
        m_error = reason;
        m_buffer.clear();
        m_start = 0;
        return TStatus::Error;
    };
    if (m_overfull)
        return fail(TNetReason::Oversized);
    const std::size_t available = m_buffer.size() - m_start;
    if (available < 2)
        return TStatus::NeedMore;
    const std::uint8_t* head = m_buffer.data() + m_start;
    const std::size_t length = std::size_t(head[0]) << 8 | head[1];
    if (length + 2 > kNetMaxFrame)
        return fail(TNetReason::Oversized);
    if (length + 2 < kNetHeader)
        return fail(TNetReason::Malformed);
    if (available >= 3 && head[2] != kNetVersion)
        return fail(TNetReason::BadVersion);
    if (available < length + 2)
        return TStatus::NeedMore;

    TNetMessage m;
    m.Seq = std::uint32_t(head[3]) << 24 | std::uint32_t(head[4]) << 16 | std::uint32_t(head[5]) << 8 | head[6];
    const std::uint8_t type = head[7];
    if (type < static_cast<std::uint8_t>(TNetType::Hello) || type > static_cast<std::uint8_t>(TNetType::Proof))
        return fail(TNetReason::Malformed);
    m.Type = static_cast<TNetType>(type);
    if (IsConnectionType(m.Type) != (m.Seq == 0))
        return fail(TNetReason::Malformed);
    TPayload payload(head + kNetHeader, length + 2 - kNetHeader);
    if (!DecodePayload(m, payload) || !payload.AtEnd())
        return fail(TNetReason::Malformed);
    m_start += length + 2;
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    message = std::move(m);
    return TStatus::Message;
}

void TNetDecoder::Reset()
{
    m_buffer.clear();
    m_start = 0;
    m_failed = false;
    m_overfull = false;
    m_error = TNetReason::Finished;
}
