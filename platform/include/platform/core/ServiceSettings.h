#pragma once

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

enum class eSimulatedOutcome
{
    Succeeds,
    Fails,
    NeverAnswers,
};

// How a simulated service answers one request.
struct SimulatedResponse
{
    eSimulatedOutcome Outcome = eSimulatedOutcome::Succeeds;
    int ErrorCode = 0;
    std::string ErrorMessage;
    int LatencyFrames = 1;
    int LatencyMilliseconds = 0;

    // {"outcome": "succeeds"|"fails"|"never", "code": n, "message": "...", "frames": n, "ms": n}; missing
    // keys keep the defaults. Throws std::invalid_argument on an unknown outcome, or a code or latency that
    // is not a whole number in its range (latencies from 0).
    static SimulatedResponse FromJson(const nlohmann::json& _json);
};

// Answers of one kind of request: the scripted ones first, in order, then the default for ever.
class ResponsePlan
{
public:
    ResponsePlan() = default;
    explicit ResponsePlan(SimulatedResponse _default) : m_Default(std::move(_default)) {}

    SimulatedResponse Next();
    void SetDefault(SimulatedResponse _response) { m_Default = std::move(_response); }
    void Script(SimulatedResponse _response) { m_Script.push_back(std::move(_response)); }
    void ClearScript() { m_Script.clear(); }

    // A response object, or {"default": response, "script": [response, ...]}.
    static ResponsePlan FromJson(const nlohmann::json& _json);

private:
    SimulatedResponse m_Default;
    std::deque<SimulatedResponse> m_Script;
};

// The simulations' settings: one JSON object per service name, read from "services.json" in the data
// folder on the desktop and set directly in tests.
class ServiceSettings
{
public:
    static constexpr std::string_view kFileName = "services.json";

    // Replaces all settings with the file's; a missing file clears them. A malformed file is logged as an
    // error and clears them too (every service then runs on its defaults).
    static void LoadFile(const std::string& _path);
    // The section of one service (a JSON object; empty when not set).
    static const nlohmann::json& Section(std::string_view _service);
    static void SetSection(std::string_view _service, const nlohmann::json& _section);
    static void Clear();

    // A value of a section, or `_default` when absent or of another type. A number that is not a whole one
    // in int's range (1e300, 99999999999999) is refused with an error line and gives `_default`.
    static std::string GetString(std::string_view _service, std::string_view _key, std::string_view _default);
    static bool GetBool(std::string_view _service, std::string_view _key, bool _default);
    static int GetInt(std::string_view _service, std::string_view _key, int _default);

    // Numbers read from the file are checked against the range their user keeps before any conversion.
    // A whole number (5 or 5.0) within [_min, _max], else nothing.
    static std::optional<int> WholeNumberIn(const nlohmann::json& _value,
                                            int _min = std::numeric_limits<int>::min(),
                                            int _max = std::numeric_limits<int>::max());
    // `_key` of `_object` as a finite number within [_min, _max]; `_default` when absent. Another value is
    // refused with an error line naming `_where`, the key and the range, and gives `_default`.
    static double NumberIn(const nlohmann::json& _object, std::string_view _key, double _min, double _max,
                           double _default, std::string_view _where);
    // "a whole number from 0 to 2147483647", for the messages of a refused number.
    static std::string WholeRangeText(int _min, int _max);
    // A response plan under `_key` of the section, or `_default` when absent. A malformed plan is logged and
    // gives `_default`.
    static ResponsePlan GetPlan(std::string_view _service, std::string_view _key,
                                const ResponsePlan& _default);
};

} // namespace Platform
