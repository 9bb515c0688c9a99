#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform
{

enum class eAttributionEnvironment
{
    Sandbox,
    Production,
};

struct AttributionConfig
{
    std::string AppToken;
    eAttributionEnvironment Environment = eAttributionEnvironment::Production;
};

// A tracked event, such as a purchase, named by its event token.
struct AttributionEvent
{
    std::string EventToken;
    double Revenue = 0.0;
    std::string Currency;
    std::string ProductId;

    void SetRevenue(double _revenue, std::string _currency)
    {
        Revenue = _revenue;
        Currency = std::move(_currency);
    }
};

// Revenue of one ad impression.
struct AttributionAdRevenue
{
    std::string Source;
    double Revenue = 0.0;
    std::string Currency;
    std::string AdRevenueNetwork;
    std::string AdRevenueUnit;
    std::string AdRevenuePlacement;
    std::vector<std::pair<std::string, std::string>> CallbackParameters;

    void SetRevenue(double _revenue, std::string _currency)
    {
        Revenue = _revenue;
        Currency = std::move(_currency);
    }
    void AddCallbackParameter(std::string _key, std::string _value)
    {
        CallbackParameters.emplace_back(std::move(_key), std::move(_value));
    }
};

// The attribution service: purchase events and ad-revenue records. Nothing answers back. Main thread only.
class AttributionService
{
public:
    static constexpr std::string_view kServiceName = "attribution";
    // Source of ad revenue reported by the ad mediation SDK.
    static constexpr std::string_view kAdRevenueSourceMediation = "ad_mediation";

    virtual ~AttributionService() = default;

    // The service in use: the simulation unless a test installed another.
    static AttributionService& Instance();
    // Replaces the service in use; null puts a fresh simulation in (tests).
    static void SetInstance(std::unique_ptr<AttributionService> _service);
    static void Reset() { SetInstance(nullptr); }

    // The app token the build was configured with (empty unless given to the build).
    static std::string_view ConfiguredAppToken();

    virtual void InitSdk(const AttributionConfig& _config) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void TrackEvent(const AttributionEvent& _event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& _adRevenue) = 0;
};

} // namespace Platform
