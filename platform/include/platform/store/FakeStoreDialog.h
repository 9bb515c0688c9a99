#pragma once

#include "platform/store/StoreTypes.h"

#include <functional>
#include <string>

namespace Platform::Store
{

struct FakeStoreQuestion
{
    eFakeStoreUIMode Mode = eFakeStoreUIMode::StandardUser;
    std::string ProductId;
    std::string PriceText;
};

// Buy, or Cancel with the failure the developer chose (the standard user's cancel is always UserCancelled).
struct FakeStoreAnswer
{
    bool Buy = true;
    ePurchaseFailureReason Reason = ePurchaseFailureReason::UserCancelled;
};

// Asks the player of the development store whether to buy.
class FakeStoreDialog
{
public:
    using AnswerCallback = std::function<void(const FakeStoreAnswer&)>;

    virtual ~FakeStoreDialog() = default;
    // Answers once, later, on the main thread.
    virtual void Ask(const FakeStoreQuestion& _question, AnswerCallback _answer) = 0;
};

} // namespace Platform::Store
