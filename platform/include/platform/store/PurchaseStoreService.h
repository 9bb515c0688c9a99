#pragma once

#include "platform/store/StoreTypes.h"

namespace Platform::Store
{

class StoreListener;

// The in-app purchase store before initialisation: which store to use and the start of initialisation.
class PurchaseStoreService
{
public:
    virtual ~PurchaseStoreService() = default;

    // The development store, which asks through a dialog in the UI modes other than Default.
    virtual void SetUseFakeStore(bool _useFakeStore) = 0;
    // Only the development store reads the mode.
    virtual void SetFakeStoreUIMode(eFakeStoreUIMode _mode) = 0;
    // Answers later through OnInitialized or OnInitializeFailed. `_listener` must stay alive until it is
    // removed.
    virtual void Initialize(StoreListener& _listener, const StoreConfiguration& _configuration) = 0;
    // From now on nothing reaches `_listener`.
    virtual void RemoveListener(const StoreListener& _listener) = 0;
};

} // namespace Platform::Store
