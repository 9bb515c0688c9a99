#pragma once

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
};

} // namespace QF::Core::Utilities
