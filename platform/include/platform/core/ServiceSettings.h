#pragma once

#include <nlohmann/json_fwd.hpp>

#include <deque>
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
    // keys keep the defaults. Throws std::invalid_argument on an unknown outcome or a negative latency.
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

    // A value of a section, or `_default` when absent or of another type.
    static std::string GetString(std::string_view _service, std::string_view _key, std::string_view _default);
    static bool GetBool(std::string_view _service, std::string_view _key, bool _default);
    static int GetInt(std::string_view _service, std::string_view _key, int _default);
    // A response plan under `_key` of the section, or `_default` when absent. A malformed plan is logged and
    // gives `_default`.
    static ResponsePlan GetPlan(std::string_view _service, std::string_view _key,
                                const ResponsePlan& _default);
};

} // namespace Platform
