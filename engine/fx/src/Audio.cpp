#include "engine/fx/Audio.h"

#include "BoundedHistory.h"

namespace Engine
{
namespace
{

struct AudioState
{
    IAudioOutput* output = nullptr;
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
    state.history.Push({std::string(_clip), _volume, _pitch});
    if (state.output != nullptr)
        state.output->PlayOneShot(_clip, _volume, _pitch);
}

void Audio::SetOutput(IAudioOutput* _output)
{
    State().output = _output;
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
