#pragma once

#include <functional>
#include <string>

namespace Platform::Store
{

// Store-specific operations beyond the controller.
class StoreExtensions
{
public:
    // Success flag and, on failure, the store's message.
    using RestoreCallback = std::function<void(bool _success, const std::string& _message)>;

    virtual ~StoreExtensions() = default;

    // Delivers every owned non-consumable again through ProcessPurchase, then answers `_callback`.
    virtual void RestoreTransactions(RestoreCallback _callback) = 0;
};

} // namespace Platform::Store
