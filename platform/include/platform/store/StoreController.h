#pragma once

#include "platform/store/StoreTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Store
{

// The initialised store: its product collection and the start of a purchase.
class StoreController
{
public:
    virtual ~StoreController() = default;

    // The configured products, in configuration order.
    virtual const std::vector<Product>& Products() const = 0;
    // The product with store id `_id`, or none. The pointer stays valid until the next initialisation.
    virtual const Product* WithId(std::string_view _id) const = 0;
    // The outcome reaches the listener later: ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& _productId) = 0;
    // Finishes a delivery that the listener answered Pending (by its transaction id); the store then never
    // delivers it again.
    virtual void ConfirmPendingPurchase(const Product& _product) = 0;
};

} // namespace Platform::Store
