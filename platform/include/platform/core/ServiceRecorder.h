#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

enum class eServiceChannel
{
    Analytics, // analytics and attribution: "analytics.jsonl"
    Services,  // ads, store and the other services: "services.jsonl"
};

// One call into a service or one callback out of it.
struct ServiceRecord
{
    eServiceChannel Channel = eServiceChannel::Services;
    std::int64_t Frame = 0;
    std::string Service;
    std::string Event;
    nlohmann::json Fields;

    // {"frame": n, "service": "...", "event": "...", "fields": {...}}
    nlohmann::json ToJson() const;
};

// Every simulated call and callback, kept in memory (the latest kMaxKeptRecords) and, once a folder is set,
// appended as JSON lines to the channel's file there. Any thread may record.
class ServiceRecorder
{
public:
    static constexpr std::size_t kMaxKeptRecords = 10000;

    static constexpr std::string_view kAnalyticsFile = "analytics.jsonl";
    static constexpr std::string_view kServicesFile = "services.jsonl";

    static void Record(eServiceChannel _channel, std::string_view _service, std::string_view _event,
                       nlohmann::json _fields = nlohmann::json::object());

    // A copy of the records so far, optionally of one service only.
    static std::vector<ServiceRecord> Records(std::string_view _service = {});
    static void Clear();

    // Empty = memory only. A file that cannot be opened is logged once and the records stay in memory.
    static void SetOutputFolder(const std::string& _folder);
};

} // namespace Platform
