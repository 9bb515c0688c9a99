/*
 * Answers dialogs from settings instead of showing them. The constructor reads a default answer
 * and an optional script once; Show takes the next scripted answer, or else the default, turns it
 * into a button index with Resolve and posts the result to the main-thread queue. The callback
 * therefore runs in a later pump and not inside Show.
 */
#include "platform/dialog/SimulatedAlertDialog.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/ServiceSettings.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Platform
{
SimulatedAlertDialog::SimulatedAlertDialog() : m_Alive(std::make_shared<bool>(true))
{
    const nlohmann::json& section = ServiceSettings::Section(kService);
    try
    {
        // Both parts are parsed into locals and moved to the members only when all is valid. A bad
        // script step thus discards a good default too, and the members keep their initial values.
        Answer fallback;
        std::deque<Answer> script;
        if (auto it = section.find("default"); it != section.end())
            fallback = AnswerFromJson(*it);
        if (auto it = section.find("script"); it != section.end())
        {
            if (!it->is_array())
                throw std::invalid_argument("\"script\" must be an array");
            for (const nlohmann::json& step : *it)
                script.push_back(AnswerFromJson(step));
        }
        m_Default = std::move(fallback);
        m_Script = std::move(script);
    }
    catch (const std::exception& _error)
    {
        Engine::Debug::LogError(
            fmt::format("[Services] dialog: {0}; every question is answered with its last "
                        "button.",
                        _error.what()));
    }
}

SimulatedAlertDialog::~SimulatedAlertDialog() = default;

void SimulatedAlertDialog::Show(const AlertRequest& _request, AnswerCallback _answer)
{
    // A request without buttons ends here: its callback is not called and no scripted answer is
    // used up.
    if (!AlertDialog::RecordShow(_request))
        return;
    Answer answer = m_Default;
    if (!m_Script.empty())
    {
        answer = std::move(m_Script.front());
        m_Script.pop_front();
    }
    const int last = static_cast<int>(_request.Buttons.size()) - 1;
    std::optional<int> index = Resolve(answer, _request.Buttons);
    if (!index)
    {
        Engine::Debug::LogError(fmt::format(
            "[Services] dialog \"{0}\": the answer {1} names no button; \"{2}\" is chosen", _request.Title,
            answer.Index ? fmt::format("{0}", *answer.Index) : fmt::format("\"{0}\"", answer.Button),
            _request.Buttons.back()));
        index = last;
    }
    // The lambda owns copies of the request and callback because it outlives this call. It uses a
    // weak pointer instead of this: if the dialog is destroyed first, the answer is neither
    // recorded nor delivered.
    MainThreadQueue::Post(
        [alive = std::weak_ptr<bool>(m_Alive), chosen = *index, request = _request,
         callback = std::move(_answer)]
        {
            if (alive.expired())
                return;
            // Recorded before the callback runs, so a dialog shown from within the callback
            // appears after this answer in the records.
            AlertDialog::RecordAnswer(request, chosen);
            if (callback)
                callback(chosen);
        });
}

SimulatedAlertDialog::Answer SimulatedAlertDialog::AnswerFromJson(const nlohmann::json& _json)
{
    Answer answer;
    // Text is tried first, so "1" means a button labelled 1, while the number 1 is an index. A
    // negative or fractional number throws.
    if (_json.is_string())
        answer.Button = _json.get<std::string>();
    else if (const std::optional<int> index =
                 ServiceSettings::WholeNumberIn(_json, 0, std::numeric_limits<int>::max()))
        answer.Index = *index;
    else
        throw std::invalid_argument(
            fmt::format("a dialog answer must be a button's text or its index, not {0}", _json.dump()));
    return answer;
}

// An index wins over text, empty text means the last button, and other text must match a label
// exactly, the first match counting. For "Yes" and "No", index 1 gives 1, index 2 gives nothing,
// empty text gives 1 and "yes" gives nothing.
std::optional<int> SimulatedAlertDialog::Resolve(const Answer& _answer,
                                                 const std::vector<std::string>& _buttons)
{
    const int count = static_cast<int>(_buttons.size());
    if (_answer.Index)
        return *_answer.Index < count ? _answer.Index : std::nullopt;
    if (_answer.Button.empty())
        return count > 0 ? std::optional<int>(count - 1) : std::nullopt;
    const auto it = std::find(_buttons.begin(), _buttons.end(), _answer.Button);
    return it != _buttons.end() ? std::optional<int>(static_cast<int>(it - _buttons.begin())) : std::nullopt;
}

} // namespace Platform
