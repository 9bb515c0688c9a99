#include "engine/fx/Audio.h"

namespace Engine
{
namespace
{

// The record is for tests; a long headless run keeps only the latest calls.
constexpr std::size_t kHistoryLimit = 4096;

struct AudioState
{
    IAudioOutput* output = nullptr;
    std::vector<AudioCall> history;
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
    if (state.history.size() >= kHistoryLimit)
        state.history.erase(state.history.begin());
    state.history.push_back({std::string(_clip), _volume, _pitch});
    if (state.output != nullptr)
        state.output->PlayOneShot(_clip, _volume, _pitch);
}

void Audio::SetOutput(IAudioOutput* _output) { State().output = _output; }
const std::vector<AudioCall>& Audio::History() { return State().history; }
void Audio::ClearHistory() { State().history.clear(); }
void Audio::Reset() { State() = AudioState{}; }

} // namespace Engine
