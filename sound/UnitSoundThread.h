#pragma once

#include <cstdint>

struct TGameConfig;

// TGameSound: plays the game's sounds without ever making the window wait.
// Codes: 1 miss, 2 wounded, 3 sunk, 9 the Pirate's victory; others play nothing.
class TGameSound
{
public:
    explicit TGameSound(const TGameConfig& config);
    ~TGameSound();

    void PlayGameSound(std::uint8_t code);

private:
    const TGameConfig& m_config;
};
