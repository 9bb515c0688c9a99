#pragma once

#include <string>
#include <string_view>

namespace QF::Core::Utilities
{

class CurrencyExtension
{
public:
    CurrencyExtension() = delete;

    // The symbol of an ISO 4217 code (exact, upper case); the empty text for an unlisted or empty code.
    static std::string GetCurrencySymbol(std::string_view _isoCurrencyCode);
};

} // namespace QF::Core::Utilities
