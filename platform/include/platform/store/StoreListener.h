#pragma once

#include "platform/store/StoreTypes.h"

#include <string>

namespace Platform::Store
{

class StoreController;
class StoreExtensions;

// What the store tells the game, always on the main thread.
class StoreListener
{
public:
    virtual ~StoreListener() = default;

    // The controller and the extensions live as long as the store.
    virtual void OnInitialized(StoreController& _controller, StoreExtensions& _extensions) = 0;
    virtual void OnInitializeFailed(eInitializationFailureReason _reason) = 0;
    virtual void OnInitializeFailed(eInitializationFailureReason _reason, const std::string& _message) = 0;
    // A purchase made now, or one not finished before (pending, restored).
    virtual eProcessingResult ProcessPurchase(const Product& _purchase) = 0;
    virtual void OnPurchaseFailed(const Product& _product, const PurchaseFailureDescription& _failure) = 0;
    virtual void OnPurchaseFailed(const Product& _product, ePurchaseFailureReason _reason) = 0;
};

} // namespace Platform::Store
