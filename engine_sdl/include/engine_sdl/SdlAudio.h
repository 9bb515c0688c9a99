#pragma once

#include "engine/fx/IAudioDevice.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// The sound card through SDL2_mixer: the sounds it is given, played in two channel groups (effects, music)
// whose gains are applied to their channels at once. The driver is SDL's choice (SDL_AUDIODRIVER overrides
// it, e.g. "disk" writes the output to SDL_DISKAUDIOFILE).
class SdlAudio final : public IAudioDevice
{
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the output at `_sampleRate`, 16-bit stereo; false (with the reason in `_error`) when there is no
    // audio device.
    bool Open(int _sampleRate, std::string& _error);
    void Close();
    bool IsOpen() const;
    // The SDL audio driver in use ("pulseaudio", "alsa", "disk" ...); empty when closed.
    std::string driverName() const;

    // Mono samples in [-1, 1] at the open rate, kept under `_key` (a second sound of one key replaces it).
    void AddSound(std::string_view _key, const std::vector<float>& _samples);

    void Play(eAudioGroup _group, std::string_view _key, float _volume, float _pitch, bool _loop) override;
    void Stop(eAudioGroup _group) override;
    void SetGroupGain(eAudioGroup _group, float _gain) override;
    void SetMuted(bool _muted) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
