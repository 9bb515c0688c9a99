#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Store
{

enum class eProductType
{
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};

// How the simulated store asks the player: not at all, Buy or Cancel, or Buy or a chosen failure.
enum class eFakeStoreUIMode
{
    Default = 0,
    StandardUser = 1,
    DeveloperUser = 2,
};

enum class eInitializationFailureReason
{
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2,
};

enum class ePurchaseFailureReason
{
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// What the listener answers for a delivered purchase: Complete finishes the transaction, Pending keeps it
// and the store delivers it again after the next initialisation.
enum class [[nodiscard]] eProcessingResult{
    Complete,
    Pending,
};

std::string_view ToString(eProductType _type);
std::string_view ToString(eFakeStoreUIMode _mode);
std::string_view ToString(eInitializationFailureReason _reason);
std::string_view ToString(ePurchaseFailureReason _reason);
std::string_view ToString(eProcessingResult _result);
// By name, as ToString writes them; none for another text.
std::optional<ePurchaseFailureReason> PurchaseFailureReasonFromString(std::string_view _name);
// By number; a number outside the enumeration gives Unknown.
ePurchaseFailureReason PurchaseFailureReasonFromCode(int _code);
// By number; a number outside the enumeration gives PurchasingUnavailable.
eInitializationFailureReason InitializationFailureReasonFromCode(int _code);

struct ProductDefinition
{
    std::string Id; // the store id
    eProductType Type = eProductType::Consumable;
};

// The products the game sells, declared before initialisation.
struct StoreConfiguration
{
    std::vector<ProductDefinition> Products;

    void AddProduct(std::string _id, eProductType _type) { Products.push_back({std::move(_id), _type}); }
};

struct ProductMetadata
{
    double LocalizedPrice = 0.0;
    std::string LocalizedPriceString;
    std::string IsoCurrencyCode;
};

// A product as the store knows it. A delivered purchase carries its receipt and transaction id.
struct Product
{
    ProductDefinition Definition;
    ProductMetadata Metadata;
    bool AvailableToPurchase = false;
    std::string Receipt;
    std::string TransactionId;

    bool HasReceipt() const { return !Receipt.empty(); }
};

struct PurchaseFailureDescription
{
    std::string ProductId;
    ePurchaseFailureReason Reason = ePurchaseFailureReason::Unknown;
    std::string Message;
};

} // namespace Platform::Store
