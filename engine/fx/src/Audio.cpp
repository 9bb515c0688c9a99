/*
 * Records sound requests and forwards them to an output when one is set. A single static state
 * holds the output, the device and the history, so all callers share them. The device is only
 * stored and handed out here, while playback goes through the output; neither pointer is deleted.
 */
#include "engine/fx/Audio.h"

#include "BoundedHistory.h"

namespace Engine
{
namespace
{

struct AudioState
{
    IAudioOutput* output = nullptr;
    IAudioDevice* device = nullptr;
    Detail::BoundedHistory<AudioCall> history;
};

AudioState& State()
{
    static AudioState state;
    return state;
}

} // namespace

void Audio::PlayOneShot(std::string_view _clip, float _volume, float _pitch)
{
    AudioState& state = State();
    // Recorded before the null check, so the history also holds calls made while no output is set.
    state.history.Push({std::string(_clip), _volume, _pitch});
    if (state.output != nullptr)
        state.output->PlayOneShot(_clip, _volume, _pitch);
}

void Audio::PlayMusic(std::string_view _clip, float _volume)
{
    AudioState& state = State();
    state.history.Push({std::string(_clip), _volume, 1.0f, true});
    if (state.output != nullptr)
        state.output->PlayMusic(_clip, _volume);
}

void Audio::StopMusic()
{
    // Unlike the play calls, a stop leaves no entry in the history.
    if (IAudioOutput* output = State().output)
        output->StopMusic();
}

void Audio::SetOutput(IAudioOutput* _output)
{
    State().output = _output;
}
IAudioOutput* Audio::Output()
{
    return State().output;
}
void Audio::SetDevice(IAudioDevice* _device)
{
    State().device = _device;
}
IAudioDevice* Audio::Device()
{
    return State().device;
}
const std::vector<AudioCall>& Audio::History()
{
    return State().history.Items();
}
void Audio::ClearHistory()
{
    State().history.Clear();
}
void Audio::Reset()
{
    State() = AudioState{};
}

} // namespace Engine
