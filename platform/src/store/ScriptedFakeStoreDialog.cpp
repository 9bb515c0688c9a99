/*
 * Answers fake store questions from a script, without showing anything. Each question takes the
 * next scripted answer, or the default once the script is used up, and the callback is posted to
 * the main thread queue. The script and the default can be read from JSON, where one bad entry
 * discards the whole configuration.
 */
#include "platform/store/ScriptedFakeStoreDialog.h"

#include "platform/core/MainThreadQueue.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Platform::Store
{

ScriptedFakeStoreDialog::ScriptedFakeStoreDialog() : m_Alive(std::make_shared<bool>(true)) {}

ScriptedFakeStoreDialog::~ScriptedFakeStoreDialog() = default;

void ScriptedFakeStoreDialog::Ask(const FakeStoreQuestion& /*_question*/, AnswerCallback _answer)
{
    FakeStoreAnswer answer = m_Default;
    // The answer is chosen at the question, so a later change of script or default does not affect
    // it.
    if (!m_Script.empty())
    {
        answer = m_Script.front();
        m_Script.pop_front();
    }
    MainThreadQueue::Post(
        [alive = std::weak_ptr<bool>(m_Alive), answer, callback = std::move(_answer)]
        {
            // Answers still queued when the dialog is destroyed are dropped.
            if (!alive.expired())
                callback(answer);
        });
}

// Throws on bad input. An empty object means Buy, and a missing reason leaves the one a new answer
// starts with.
FakeStoreAnswer ScriptedFakeStoreDialog::AnswerFromJson(const nlohmann::json& _json)
{
    if (!_json.is_object())
        throw std::invalid_argument("a dialog answer must be an object");
    FakeStoreAnswer answer;
    const std::string choice = _json.value("answer", std::string("Buy"));
    if (choice != "Buy" && choice != "Cancel")
        throw std::invalid_argument(fmt::format("unknown dialog answer \"{0}\"", choice));
    answer.Buy = choice == "Buy";
    if (auto it = _json.find("reason"); it != _json.end())
    {
        const auto reason =
            it->is_string() ? PurchaseFailureReasonFromString(it->get<std::string>()) : std::nullopt;
        if (!reason)
            throw std::invalid_argument(fmt::format("unknown failure reason {0}", it->dump()));
        answer.Reason = *reason;
    }
    return answer;
}

std::unique_ptr<ScriptedFakeStoreDialog> ScriptedFakeStoreDialog::FromJson(const nlohmann::json& _json)
{
    auto dialog = std::make_unique<ScriptedFakeStoreDialog>();
    // Missing settings arrive as null and give the default dialog without an error.
    if (!_json.is_object())
        return dialog;
    try
    {
        // Filled apart from the fallback, so a bad third step does not leave the first two in
        // force.
        auto parsed = std::make_unique<ScriptedFakeStoreDialog>();
        if (auto it = _json.find("default"); it != _json.end())
            parsed->SetDefault(AnswerFromJson(*it));
        if (auto it = _json.find("script"); it != _json.end())
        {
            if (!it->is_array())
                throw std::invalid_argument("\"script\" must be an array");
            for (const nlohmann::json& step : *it)
                parsed->Script(AnswerFromJson(step));
        }
        return parsed;
    }
    catch (const std::exception& _error)
    {
        Engine::Debug::LogError(
            fmt::format("[Services] store.dialog: {0}; every question is answered Buy.", _error.what()));
        return dialog;
    }
}

} // namespace Platform::Store
