#pragma once

#include "platform/store/FakeStoreDialog.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <memory>

namespace Platform::Store
{

// The development store's dialog without a window: the scripted answers in order, then the default answer
// for ever, each on the next frame.
class ScriptedFakeStoreDialog final : public FakeStoreDialog
{
public:
    ScriptedFakeStoreDialog();
    ~ScriptedFakeStoreDialog() override;

    void Ask(const FakeStoreQuestion& _question, AnswerCallback _answer) override;

    void Script(FakeStoreAnswer _answer) { m_Script.push_back(_answer); }
    void SetDefault(FakeStoreAnswer _answer) { m_Default = _answer; }

    // {"answer": "Buy"|"Cancel", "reason": "<failure reason name>"}. Throws std::invalid_argument on another
    // answer or reason.
    static FakeStoreAnswer AnswerFromJson(const nlohmann::json& _json);
    // {"default": answer, "script": [answer, ...]}; a malformed one is logged and leaves Buy for every
    // question.
    static std::unique_ptr<ScriptedFakeStoreDialog> FromJson(const nlohmann::json& _json);

private:
    std::shared_ptr<bool> m_Alive;
    std::deque<FakeStoreAnswer> m_Script;
    FakeStoreAnswer m_Default;
};

} // namespace Platform::Store
