#pragma once

#include "platform/audio/AudioMixer.h"

#include <memory>
#include <string>

namespace Platform
{

// A group of a mixer (sound effects, music); several groups may lead to one mixer.
class AudioMixerGroup
{
public:
    AudioMixerGroup(std::string _name, std::shared_ptr<AudioMixer> _mixer)
        : m_Name(std::move(_name)), m_Mixer(std::move(_mixer))
    {
    }

    const std::string& name() const { return m_Name; }
    // The mixer the group belongs to; none for a group set up without one.
    AudioMixer* audioMixer() const { return m_Mixer.get(); }

private:
    std::string m_Name;
    std::shared_ptr<AudioMixer> m_Mixer;
};

} // namespace Platform
