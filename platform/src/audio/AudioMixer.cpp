#include "platform/audio/AudioMixer.h"

#include "platform/core/ServiceRecorder.h"

#include <nlohmann/json.hpp>

namespace Platform
{

AudioMixer::AudioMixer(std::string _name, std::vector<std::pair<std::string, float>> _exposed)
    : m_Name(std::move(_name)), m_Parameters(_exposed.begin(), _exposed.end())
{
}

bool AudioMixer::SetFloat(std::string_view _parameter, float _value)
{
    const auto it = m_Parameters.find(_parameter);
    const bool exposed = it != m_Parameters.end();
    if (exposed)
        it->second = _value;
    ServiceRecorder::Record(
        eServiceChannel::Services, "audio", "set_float",
        {{"mixer", m_Name}, {"parameter", _parameter}, {"value", _value}, {"exposed", exposed}});
    return exposed;
}

std::optional<float> AudioMixer::GetFloat(std::string_view _parameter) const
{
    const auto it = m_Parameters.find(_parameter);
    if (it == m_Parameters.end())
        return std::nullopt;
    return it->second;
}

} // namespace Platform
