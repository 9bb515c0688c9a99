#include "core/utilities/StringExtensions.h"

#include <cstddef>

namespace QF::Core::Utilities
{

std::string StringExtensions::FormatWith(std::string_view _format, std::string_view _value)
{
    return FormatWith(_format, {_value});
}

std::string StringExtensions::FormatWith(std::string_view _format,
                                         std::initializer_list<std::string_view> _values)
{
    std::string text;
    text.reserve(_format.size());
    std::size_t at = 0;
    while (at < _format.size())
    {
        const std::string_view rest = _format.substr(at);
        if (rest.starts_with("{{") || rest.starts_with("}}"))
        {
            text += rest.front();
            at += 2;
            continue;
        }
        // "{" + one digit + "}" names a value.
        if (rest.size() >= 3 && rest[0] == '{' && rest[1] >= '0' && rest[1] <= '9' && rest[2] == '}')
        {
            const auto index = static_cast<std::size_t>(rest[1] - '0');
            if (index < _values.size())
            {
                text += *(_values.begin() + index);
                at += 3;
                continue;
            }
        }
        text += rest.front();
        ++at;
    }
    return text;
}

} // namespace QF::Core::Utilities
