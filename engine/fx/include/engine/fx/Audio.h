#pragma once

#include "engine/fx/IAudioOutput.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

struct AudioCall
{
    std::string Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;

    bool operator==(const AudioCall&) const = default;
};

// The effects' way to the mixer. Every sound is recorded; without an output (headless, tests) that is all.
class Audio
{
public:
    static void PlayOneShot(std::string_view _clip, float _volume = 1.0f, float _pitch = 1.0f);

    // The mixer (owned elsewhere); nullptr for none.
    static void SetOutput(IAudioOutput* _output);

    // Sounds played since the last ClearHistory, in order (the latest few thousand).
    static const std::vector<AudioCall>& History();
    static void ClearHistory();
    // No output, empty history (tests).
    static void Reset();
};

} // namespace Engine
