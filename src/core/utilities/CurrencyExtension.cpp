/*
 * Looks up a currency's display symbol by binary search in a fixed table sorted by code. Several
 * codes share a symbol, "$" for one, so a symbol cannot be mapped back to its code.
 */
#include "core/utilities/CurrencyExtension.h"

#include <algorithm>
#include <array>
#include <utility>

namespace QF::Core::Utilities
{

namespace
{

using Entry = std::pair<std::string_view, std::string_view>;

// Sorted by code.
constexpr std::array<Entry, 44> Symbols = {{
    {"AED", "د.إ"}, {"AUD", "A$"},  {"BGN", "лв"},  {"BRL", "R$"},  {"CAD", "C$"},  {"CHF", "CHF"},
    {"CLP", "$"},   {"CNY", "¥"},   {"COP", "$"},   {"CZK", "Kč"},  {"DKK", "kr"},  {"EGP", "ج.م"},
    {"EUR", "€"},   {"GBP", "£"},   {"HKD", "HK$"}, {"HUF", "Ft"},  {"IDR", "Rp"},  {"ILS", "₪"},
    {"INR", "₹"},   {"JPY", "¥"},   {"KRW", "₩"},   {"KZT", "₸"},   {"MXN", "$"},   {"MYR", "RM"},
    {"NGN", "₦"},   {"NOK", "kr"},  {"NZD", "NZ$"}, {"PEN", "S/"},  {"PHP", "₱"},   {"PKR", "₨"},
    {"PLN", "zł"},  {"QAR", "ر.ق"}, {"RON", "lei"}, {"RUB", "₽"}, {"SAR", "﷼"},   {"SEK", "kr"},
    {"SGD", "S$"},  {"THB", "฿"},   {"TRY", "₺"},   {"TWD", "NT$"}, {"TZS", "TSh"}, {"USD", "$"},
    {"VND", "₫"},   {"ZAR", "R"},
}};

// The binary search needs this order, so an entry added out of place stops the build.
static_assert(std::is_sorted(Symbols.begin(), Symbols.end(),
                             [](const Entry& _a, const Entry& _b) { return _a.first < _b.first; }));

} // namespace

std::string CurrencyExtension::GetCurrencySymbol(std::string_view _isoCurrencyCode)
{
    const auto found =
        std::lower_bound(Symbols.begin(), Symbols.end(), _isoCurrencyCode,
                         [](const Entry& _entry, std::string_view _code) { return _entry.first < _code; });
    // lower_bound gives the first entry not below the code, which may be another currency: "EUS"
    // lands on "GBP". Case counts too: "usd" sorts after "ZAR" and reaches the end. Both give an
    // empty string.
    if (found == Symbols.end() || found->first != _isoCurrencyCode)
        return {};
    return std::string(found->second);
}

} // namespace QF::Core::Utilities
