#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace QF::Core::Utilities
{

// Text helpers for texts that come from design data.
class StringExtensions
{
public:
    StringExtensions() = delete;

    // `_format` with every "{0}" replaced by `_value`; "{{" and "}}" stand for one brace each. Any other
    // brace ("{1}", "{0:F1}", a lone "{" or "}") stays as it stands: a design text never makes this throw.
    static std::string FormatWith(std::string_view _format, std::string_view _value);
    // The same with "{n}" replaced by the n-th of `_values` (0-based); a placeholder without a value stays.
    static std::string FormatWith(std::string_view _format, std::initializer_list<std::string_view> _values);
};

} // namespace QF::Core::Utilities
