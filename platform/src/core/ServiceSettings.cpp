#include "platform/core/ServiceSettings.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace Platform
{
namespace
{

nlohmann::json& Root()
{
    static nlohmann::json root = nlohmann::json::object();
    return root;
}

const nlohmann::json* Value(std::string_view _service, std::string_view _key)
{
    const nlohmann::json& section = ServiceSettings::Section(_service);
    auto it = section.find(std::string(_key));
    return it == section.end() ? nullptr : &*it;
}

} // namespace

SimulatedResponse SimulatedResponse::FromJson(const nlohmann::json& _json)
{
    if (!_json.is_object())
        throw std::invalid_argument("a simulated response must be an object");
    SimulatedResponse response;
    const std::string outcome = _json.value("outcome", std::string("succeeds"));
    if (outcome == "succeeds")
        response.Outcome = eSimulatedOutcome::Succeeds;
    else if (outcome == "fails")
        response.Outcome = eSimulatedOutcome::Fails;
    else if (outcome == "never")
        response.Outcome = eSimulatedOutcome::NeverAnswers;
    else
        throw std::invalid_argument(fmt::format("unknown outcome \"{0}\"", outcome));
    response.ErrorCode = _json.value("code", 0);
    response.ErrorMessage = _json.value("message", std::string());
    response.LatencyFrames = _json.value("frames", 1);
    response.LatencyMilliseconds = _json.value("ms", 0);
    if (response.LatencyFrames < 0 || response.LatencyMilliseconds < 0)
        throw std::invalid_argument("a latency cannot be negative");
    return response;
}

SimulatedResponse ResponsePlan::Next()
{
    if (m_Script.empty())
        return m_Default;
    SimulatedResponse next = std::move(m_Script.front());
    m_Script.pop_front();
    return next;
}

ResponsePlan ResponsePlan::FromJson(const nlohmann::json& _json)
{
    if (_json.is_object() && (_json.contains("default") || _json.contains("script")))
    {
        ResponsePlan plan;
        if (auto it = _json.find("default"); it != _json.end())
            plan.SetDefault(SimulatedResponse::FromJson(*it));
        if (auto it = _json.find("script"); it != _json.end())
        {
            if (!it->is_array())
                throw std::invalid_argument("\"script\" must be an array");
            for (const nlohmann::json& step : *it)
                plan.Script(SimulatedResponse::FromJson(step));
        }
        return plan;
    }
    return ResponsePlan(SimulatedResponse::FromJson(_json));
}

void ServiceSettings::LoadFile(const std::string& _path)
{
    Clear();
    std::ifstream in(_path);
    if (!in)
        return;
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        Engine::Debug::LogError(
            fmt::format("[Services] {0} is not a JSON object; the simulations use their defaults.", _path));
        return;
    }
    Root() = std::move(parsed);
}

const nlohmann::json& ServiceSettings::Section(std::string_view _service)
{
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& root = Root();
    auto it = root.find(std::string(_service));
    return it != root.end() && it->is_object() ? *it : empty;
}

void ServiceSettings::SetSection(std::string_view _service, const nlohmann::json& _section)
{
    Root()[std::string(_service)] = _section;
}

void ServiceSettings::Clear()
{
    Root() = nlohmann::json::object();
}

std::string ServiceSettings::GetString(std::string_view _service, std::string_view _key,
                                       std::string_view _default)
{
    const nlohmann::json* value = Value(_service, _key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(_default);
}

bool ServiceSettings::GetBool(std::string_view _service, std::string_view _key, bool _default)
{
    const nlohmann::json* value = Value(_service, _key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : _default;
}

int ServiceSettings::GetInt(std::string_view _service, std::string_view _key, int _default)
{
    const nlohmann::json* value = Value(_service, _key);
    return value != nullptr && value->is_number_integer() ? value->get<int>() : _default;
}

ResponsePlan ServiceSettings::GetPlan(std::string_view _service, std::string_view _key,
                                      const ResponsePlan& _default)
{
    const nlohmann::json* value = Value(_service, _key);
    if (value == nullptr)
        return _default;
    try
    {
        return ResponsePlan::FromJson(*value);
    }
    catch (const std::exception& _error)
    {
        Engine::Debug::LogError(
            fmt::format("[Services] {0}.{1}: {2}; using the default.", _service, _key, _error.what()));
        return _default;
    }
}

} // namespace Platform
