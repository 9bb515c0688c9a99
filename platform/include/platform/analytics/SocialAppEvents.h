#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform
{

// An app-event parameter value: text, whole number, flag or double.
using SocialValue = std::variant<std::string, std::int64_t, bool, double>;
using SocialParameters = std::vector<std::pair<std::string, SocialValue>>;

// The social network's app-events SDK. Main thread only.
class SocialAppEvents
{
public:
    static constexpr std::string_view kServiceName = "social";
    // The standard purchase event and its standard parameters.
    static constexpr std::string_view kEventPurchased = "purchased";
    static constexpr std::string_view kParameterNumItems = "num_items";
    static constexpr std::string_view kParameterContentType = "content_type";
    static constexpr std::string_view kParameterContentId = "content_id";
    static constexpr std::string_view kParameterCurrency = "currency";

    virtual ~SocialAppEvents() = default;

    // The SDK in use: the simulation unless a test installed another.
    static SocialAppEvents& Instance();
    // Replaces the SDK in use; null puts a fresh simulation in (tests).
    static void SetInstance(std::unique_ptr<SocialAppEvents> _service);
    static void Reset() { SetInstance(nullptr); }

    // Starts the SDK; there is no callback, IsInitialized turns true later.
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogEvent(std::string_view _name, std::optional<float> _valueToSum,
                          const SocialParameters& _parameters) = 0;
};

} // namespace Platform
