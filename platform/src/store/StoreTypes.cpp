/*
 * Converts the store's enums to names, and names or integer codes back to enum values. A bad code
 * or an out-of-range enum value ends in a fixed fallback; only the lookup by name reports a miss
 * to its caller. The purchase failure conversions share one table whose positions stand for the
 * enum's values, while the other enums are handled case by case.
 */
#include "platform/store/StoreTypes.h"

#include <array>

namespace Platform::Store
{
namespace
{

// A name's position is the numeric value of its reason, so the entries must keep the enum's order:
// moving one changes both the printed text and the parsed value.
constexpr std::array<std::string_view, 8> kPurchaseFailureNames = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown",
};

} // namespace

std::string_view ToString(eProductType _type)
{
    switch (_type)
    {
    case eProductType::Consumable:
        return "Consumable";
    case eProductType::NonConsumable:
        return "NonConsumable";
    case eProductType::Subscription:
        return "Subscription";
    }
    return "Consumable";
}

std::string_view ToString(eFakeStoreUIMode _mode)
{
    switch (_mode)
    {
    case eFakeStoreUIMode::Default:
        return "Default";
    case eFakeStoreUIMode::StandardUser:
        return "StandardUser";
    case eFakeStoreUIMode::DeveloperUser:
        return "DeveloperUser";
    }
    return "Default";
}

std::string_view ToString(eInitializationFailureReason _reason)
{
    switch (_reason)
    {
    case eInitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case eInitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case eInitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

std::string_view ToString(ePurchaseFailureReason _reason)
{
    // A negative value becomes a huge index in this cast, so the single upper check covers both
    // ends.
    const auto index = static_cast<std::size_t>(_reason);
    return index < kPurchaseFailureNames.size() ? kPurchaseFailureNames[index] : "Unknown";
}

std::string_view ToString(eProcessingResult _result)
{
    return _result == eProcessingResult::Pending ? "Pending" : "Complete";
}

// The match is exact and case-sensitive: "PaymentDeclined" is found at 5 and comes back as the
// reason with value 5.
std::optional<ePurchaseFailureReason> PurchaseFailureReasonFromString(std::string_view _name)
{
    for (std::size_t i = 0; i < kPurchaseFailureNames.size(); ++i)
        if (kPurchaseFailureNames[i] == _name)
            return static_cast<ePurchaseFailureReason>(i);
    return std::nullopt;
}

ePurchaseFailureReason PurchaseFailureReasonFromCode(int _code)
{
    // Codes 0 to 7 pass through unchanged, while -1 or 8 becomes Unknown.
    if (_code < 0 || static_cast<std::size_t>(_code) >= kPurchaseFailureNames.size())
        return ePurchaseFailureReason::Unknown;
    return static_cast<ePurchaseFailureReason>(_code);
}

eInitializationFailureReason InitializationFailureReasonFromCode(int _code)
{
    if (_code == static_cast<int>(eInitializationFailureReason::NoProductsAvailable) ||
        _code == static_cast<int>(eInitializationFailureReason::AppNotKnown))
        return static_cast<eInitializationFailureReason>(_code);
    return eInitializationFailureReason::PurchasingUnavailable;
}

} // namespace Platform::Store
