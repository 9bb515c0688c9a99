/*
 * Fills placeholders in a single left-to-right pass that cannot fail on malformed braces.
 */
#include "core/utilities/StringExtensions.h"

namespace QF::Core::Utilities
{

std::string StringExtensions::FormatWith(std::string_view _format, std::string_view _value)
{
    constexpr std::string_view kPlaceholder = "{0}";
    std::string text;
    text.reserve(_format.size() + _value.size());
    std::size_t at = 0;
    while (at < _format.size())
    {
        const std::string_view rest = _format.substr(at);
        // The inserted value is not scanned again, so a "{0}" inside it stays. "{{0}}" becomes
        // "{0}": each doubled brace is consumed as a pair.
        if (rest.starts_with(kPlaceholder))
        {
            text += _value;
            at += kPlaceholder.size();
        }
        else if (rest.starts_with("{{") || rest.starts_with("}}"))
        {
            text += rest.front();
            at += 2;
        }
        else
        {
            text += rest.front();
            ++at;
        }
    }
    return text;
}

} // namespace QF::Core::Utilities
