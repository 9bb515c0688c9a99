/*
 * Holds the settings of the simulated services as one JSON object with a section per service, and
 * turns its values into text, flags, checked numbers or planned responses. LoadFile and SetSection
 * fill the shared root; the getters find a key through Value and Section on each call, so changes
 * take effect at once. The getters answer a missing or unsuitable value with the caller's default.
 * The FromJson parsers throw instead, and GetPlan turns that into a log line and the default.
 */
#include "platform/core/ServiceSettings.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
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
    // A null pointer means that the key is absent. A JSON null that is present gives a real
    // pointer and is turned away later by the type checks.
    return it == section.end() ? nullptr : &*it;
}

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

} // namespace

// Absent fields take defaults, so {} is a success with code 0, no message, 1 frame and 0 ms. Bad
// input throws std::invalid_argument, or the JSON library's own exception when "outcome" or
// "message" is not a string, so callers should catch std::exception.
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
    // A present but bad number throws instead of falling back, so one wrong field rejects the
    // whole response. "frames": -1 is refused because its minimum is 0, while "code" may be
    // negative.
    const auto whole = [&](const char* _key, int _min, int _default)
    {
        const auto it = _json.find(_key);
        if (it == _json.end())
            return _default;
        if (const std::optional<int> number = ServiceSettings::WholeNumberIn(*it, _min))
            return *number;
        throw std::invalid_argument(fmt::format("\"{0}\" must be {1}, not {2}", _key,
                                                ServiceSettings::WholeRangeText(_min, kMaxInt), it->dump()));
    };
    response.ErrorCode = whole("code", kMinInt, 0);
    response.ErrorMessage = _json.value("message", std::string());
    response.LatencyFrames = whole("frames", 0, 1);
    response.LatencyMilliseconds = whole("ms", 0, 0);
    return response;
}

SimulatedResponse ResponsePlan::Next()
{
    // Scripted responses are used up in order. With two of them, the first two calls take them and
    // the third call and later ones get the default.
    if (m_Script.empty())
        return m_Default;
    SimulatedResponse next = std::move(m_Script.front());
    m_Script.pop_front();
    return next;
}

ResponsePlan ResponsePlan::FromJson(const nlohmann::json& _json)
{
    // An object with "default" or "script" is read as a plan; anything else, such as {"outcome":
    // "fails"}, is read as one single response.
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
    // Clearing first means that settings from an earlier load do not survive a missing or
    // malformed file. A file that cannot be opened is not logged, as running without one is
    // allowed.
    Clear();
    std::ifstream in(_path);
    if (!in)
        return;
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value
    // that the next check catches.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        Engine::Debug::LogError(
            fmt::format("[Services] {0} is not a JSON object; the simulations use their defaults.", _path));
        return;
    }
    Root() = std::move(parsed);
}

// The result refers into the shared root, or to a static empty object if the section is missing or
// not an object. LoadFile, Clear and SetSection can replace what it refers to, so do not keep it
// across them.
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
    // Only a JSON true or false counts. The number 1 or the text "true" gives the default without
    // a log line.
    return value != nullptr && value->is_boolean() ? value->get<bool>() : _default;
}

int ServiceSettings::GetInt(std::string_view _service, std::string_view _key, int _default)
{
    const nlohmann::json* value = Value(_service, _key);
    // An absent or non-numeric value falls back silently, whereas a number that does not fit, such
    // as 2.5, is logged below.
    if (value == nullptr || !value->is_number())
        return _default;
    if (const std::optional<int> number = WholeNumberIn(*value))
        return *number;
    Engine::Debug::LogError(
        fmt::format("[Services] {0}.{1}: {2} is refused: not {3}; the default {4} is kept.", _service, _key,
                    value->dump(), WholeRangeText(kMinInt, kMaxInt), _default));
    return _default;
}

std::optional<int> ServiceSettings::WholeNumberIn(const nlohmann::json& _value, int _min, int _max)
{
    // This test must come before the next one, because is_number_integer is also true for unsigned
    // values.
    if (_value.is_number_unsigned())
    {
        const auto number = _value.get<std::uint64_t>();
        // The upper bound is compared while the value is still unsigned, so a number above the
        // signed 64-bit range is refused before the cast could make it negative.
        if (number <= static_cast<std::uint64_t>(std::max(_max, 0)) &&
            static_cast<std::int64_t>(number) >= _min)
            return static_cast<int>(number);
        return std::nullopt;
    }
    if (_value.is_number_integer())
    {
        const auto number = _value.get<std::int64_t>();
        if (number >= _min && number <= _max)
            return static_cast<int>(number);
        return std::nullopt;
    }
    if (_value.is_number_float())
    {
        // Compared as doubles first: converting a double outside int's range is undefined.
        const double number = _value.get<double>();
        // 3.0 is accepted as 3, 3.5 fails the trunc test, and 1e10 is whole but too large for int.
        if (std::isfinite(number) && number == std::trunc(number) && number >= _min && number <= _max)
            return static_cast<int>(number);
    }
    return std::nullopt;
}

// Both bounds are inclusive and fractions are allowed. For the range 0 to 1, 0.5 is returned,
// while 1.5 or the text "0.5" is logged and gives the default. An absent key gives the default
// silently, and the default itself is not checked against the range.
double ServiceSettings::NumberIn(const nlohmann::json& _object, std::string_view _key, double _min,
                                 double _max, double _default, std::string_view _where)
{
    const auto it = _object.find(std::string(_key));
    if (it == _object.end())
        return _default;
    if (it->is_number())
    {
        const double number = it->get<double>();
        if (std::isfinite(number) && number >= _min && number <= _max)
            return number;
    }
    Engine::Debug::LogError(
        fmt::format("[Services] {0}.{1}: {2} is refused: not a number from {3} to {4}; the "
                    "default {5} is kept.",
                    _where, _key, it->dump(), _min, _max, _default));
    return _default;
}

std::string ServiceSettings::WholeRangeText(int _min, int _max)
{
    return fmt::format("a whole number from {0} to {1}", _min, _max);
}

ResponsePlan ServiceSettings::GetPlan(std::string_view _service, std::string_view _key,
                                      const ResponsePlan& _default)
{
    const nlohmann::json* value = Value(_service, _key);
    if (value == nullptr)
        return _default;
    // A plan is taken whole or not at all: one bad step in a script of three gives the default,
    // not a plan with the two good steps.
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
