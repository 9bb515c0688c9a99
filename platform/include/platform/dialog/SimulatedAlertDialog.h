#pragma once

#include "platform/dialog/AlertDialog.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

// The alert dialog without a window: every question is answered on the next frame, with the scripted
// answers in order, then the default answer for ever. Questions and answers are recorded (channel Services,
// service "dialog": "show" with the title, message, style and buttons; "answer" with the index and button).
//
// Settings (section "dialog"): {"default": answer, "script": [answer, ...]}, an answer being a button's
// text ("No") or its index (1). Without a default the last button is chosen (in the game's questions, the
// one that changes nothing). An answer that names no button of the question is logged as an error and the
// last button is chosen instead.
class SimulatedAlertDialog final : public IAlertDialog
{
public:
    static constexpr std::string_view kService = "dialog";

    // A button by its text, or by its index; neither: the last button.
    struct Answer
    {
        std::string Button;
        std::optional<int> Index;
    };

    // Reads the section "dialog" of the settings as they are now; a malformed one is logged and leaves the
    // last button for every question.
    SimulatedAlertDialog();
    ~SimulatedAlertDialog() override;

    void Show(const AlertRequest& _request, AnswerCallback _answer) override;

    void Script(Answer _answer) { m_Script.push_back(std::move(_answer)); }
    void SetDefault(Answer _answer) { m_Default = std::move(_answer); }

    // A text or a whole number from 0. Throws std::invalid_argument on anything else.
    static Answer AnswerFromJson(const nlohmann::json& _json);
    // The index `_answer` chooses among `_buttons`; nothing when it names none of them.
    static std::optional<int> Resolve(const Answer& _answer, const std::vector<std::string>& _buttons);

private:
    std::shared_ptr<bool> m_Alive;
    std::deque<Answer> m_Script;
    Answer m_Default;
};

} // namespace Platform
