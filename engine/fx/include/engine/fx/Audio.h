#pragma once

#include "engine/fx/IAudioDevice.h"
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
    // Music, looping until stopped.
    bool Loop = false;

    bool operator==(const AudioCall&) const = default;
};

// The effects' way to the mixer. Every sound is recorded; without an output (headless, tests) that is all.
// The device is where the mixer plays: none in headless runs and on machines without sound.
class Audio
{
public:
    static void PlayOneShot(std::string_view _clip, float _volume = 1.0f, float _pitch = 1.0f);
    static void PlayMusic(std::string_view _clip, float _volume = 1.0f);
    static void StopMusic();

    // The mixer (owned elsewhere); nullptr for none.
    static void SetOutput(IAudioOutput* _output);
    static IAudioOutput* Output();
    // The sound card (owned elsewhere); nullptr for none.
    static void SetDevice(IAudioDevice* _device);
    static IAudioDevice* Device();

    // Sounds played since the last ClearHistory, in order (the latest few thousand).
    static const std::vector<AudioCall>& History();
    static void ClearHistory();
    // No output, no device, empty history (tests).
    static void Reset();
};

} // namespace Engine
