#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform
{

// A mixer with exposed float parameters, set by name in the parameter's own unit (volumes in dB). Every set
// is recorded (channel Services, service "audio"); the desktop build plays no sound through it.
class AudioMixer
{
public:
    // The exposed parameters with their start values.
    AudioMixer(std::string _name, std::vector<std::pair<std::string, float>> _exposed);

    const std::string& name() const { return m_Name; }

    // False, changing nothing, when no parameter of that name is exposed.
    bool SetFloat(std::string_view _parameter, float _value);
    // Nothing when no parameter of that name is exposed.
    std::optional<float> GetFloat(std::string_view _parameter) const;

private:
    std::string m_Name;
    std::map<std::string, float, std::less<>> m_Parameters;
};

} // namespace Platform
