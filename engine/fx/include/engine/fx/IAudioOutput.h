#pragma once

#include <string_view>

namespace Engine
{

// Where the effects send their sounds (the mixer).
class IAudioOutput
{
public:
    virtual ~IAudioOutput() = default;
    // `_volume` 0..1, `_pitch` 1 = as recorded.
    virtual void PlayOneShot(std::string_view _clip, float _volume, float _pitch) = 0;
    // One music loop at a time: a new one replaces the one playing.
    virtual void PlayMusic(std::string_view _clip, float _volume) = 0;
    virtual void StopMusic() = 0;
};

} // namespace Engine
