#pragma once

#include <platform/core/ServiceSettings.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string_view>

namespace Platform::Detail
{

// Records one call or callback of an analytics-channel service.
void RecordAnalytics(std::string_view _service, std::string_view _event,
                     nlohmann::json _fields = nlohmann::json::object());

// Runs `_answer` on the main thread once the response's latency has passed (milliseconds of unscaled game
// time when set, else its frames: 1 = the next frame), unless `_life` has expired by then. A response that
// never answers drops it.
void Answer(const SimulatedResponse& _response, const std::weak_ptr<void>& _life,
            std::function<void()> _answer);

// {"outcome": ..., "code": ..., "message": ...} of a response, for the records.
nlohmann::json OutcomeJson(const SimulatedResponse& _response);

} // namespace Platform::Detail
