/*
 * Asks questions through the simulated alert dialog and checks which button it picks without a
 * user. The "dialog" settings section decides the answer, from a script first and then a default,
 * and each answer arrives through a callback in a later frame, not inside Show. The fixture keeps
 * a slot for every question, runs frames by hand and watches the log for errors. Further tests
 * cover the records left behind, a question without buttons and a dialog that is reset before it
 * has answered.
 */
#include "support/CaseName.h"
#include "support/LogCapture.h"

#include <platform/Services.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>
#include <platform/dialog/AlertDialog.h>
#include <platform/dialog/SimulatedAlertDialog.h>

#include <engine/FrameLoop.h>
#include <engine/Time.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Platform::AlertDialog;
using Platform::AlertRequest;

// The sample question of all the tests. "Yes" is button 0 and "No" is button 1, which is also the
// last.
AlertRequest RemoveAccount()
{
    return {"Remove Account",
            "Are you sure you want to remove your account?",
            Platform::eAlertStyle::Default,
            {"Yes", "No"}};
}

class AlertDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Platform::ResetServicesForTests();
    }
    void TearDown() override
    {
        Platform::ResetServicesForTests();
        Engine::FrameLoop::Reset();
    }

    // Asks through the dialog in use; the answer lands in the returned slot once frames have run.
    std::optional<int>& Ask(const AlertRequest& _request)
    {
        // The callback and the caller both hold a reference to this slot. A deque leaves its
        // elements where they are when it grows at the end; a vector could move them, and earlier
        // questions would then write to freed memory.
        std::optional<int>& answer = m_Answers.emplace_back();
        AlertDialog::Instance().Show(_request, [&answer](int _button) { answer = _button; });
        return answer;
    }
    static void Frame() { Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame); }
    static std::vector<Platform::ServiceRecord> Records()
    {
        return Platform::ServiceRecorder::Records("dialog");
    }
    // Looks through everything captured since the fixture was made, so an error at any step of the
    // test counts.
    bool LoggedAnError() const
    {
        return std::any_of(m_Log.Lines.begin(), m_Log.Lines.end(),
                           [](const auto& _line) { return _line.first == Engine::LogType::Error; });
    }

    std::deque<std::optional<int>> m_Answers;
    QF::Tests::LogCapture m_Log;
};

struct AnswerCase
{
    const char* Name;
    nlohmann::json Section;    // the "dialog" section of services.json
    // Button indexes, in the order the questions were asked.
    std::vector<int> Expected; // the answers to three questions in a row
    bool LogsError;
};

using TestSupport::PrintTo;

class AlertDialogAnswerTest : public AlertDialogTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(AlertDialogAnswerTest, AnswersTheNextFrameAsTheSettingsSay)
{
    Platform::ServiceSettings::SetSection("dialog", GetParam().Section);
    std::vector<std::optional<int>*> answers;
    // All three questions are asked before a frame runs, so the script has to be handed out in
    // asking order while earlier answers are still outstanding.
    for (int i = 0; i < 3; ++i)
        answers.push_back(&Ask(RemoveAccount()));
    EXPECT_FALSE(answers[0]->has_value()) << "never inside the call";
    // A single frame has to deliver all three answers.
    Frame();
    std::vector<int> got;
    // -1 is no button index, so a question left unanswered shows up as a mismatch.
    for (const auto* answer : answers)
        got.push_back(answer->value_or(-1));
    EXPECT_EQ(got, GetParam().Expected);
    EXPECT_EQ(LoggedAnError(), GetParam().LogsError);
}

// Buttons can be named by text or by index. In ScriptThenDefault "Yes" gives 0, the index 0 gives
// 0, and the third question falls to the default "No", which is 1. An entry that matches no
// button, such as "Maybe" or 7, gives the last button and an error. A malformed part spoils the
// whole section: with a default of true, even the valid "Yes" in the script is ignored and every
// answer is 1.
INSTANTIATE_TEST_SUITE_P(
    Settings, AlertDialogAnswerTest,
    ::testing::Values(AnswerCase{.Name = "NoneTheLastButton",
                                 .Section = nlohmann::json::object(),
                                 .Expected = {1, 1, 1},
                                 .LogsError = false},
                      AnswerCase{.Name = "DefaultByText",
                                 .Section = {{"default", "Yes"}},
                                 .Expected = {0, 0, 0},
                                 .LogsError = false},
                      AnswerCase{
                          .Name = "ScriptThenDefault",
                          .Section = {{"default", "No"}, {"script", nlohmann::json::array({"Yes", 0})}},
                          .Expected = {0, 0, 1},
                          .LogsError = false},
                      AnswerCase{.Name = "ScriptByIndex",
                                 .Section = {{"script", nlohmann::json::array({1, 0})}},
                                 .Expected = {1, 0, 1},
                                 .LogsError = false},
                      AnswerCase{.Name = "UnknownButtonTheLast",
                                 .Section = {{"script", nlohmann::json::array({"Maybe", 7})}},
                                 .Expected = {1, 1, 1},
                                 .LogsError = true},
                      AnswerCase{.Name = "MalformedSectionTheLast",
                                 .Section = {{"default", true}, {"script", nlohmann::json::array({"Yes"})}},
                                 .Expected = {1, 1, 1},
                                 .LogsError = true},
                      AnswerCase{.Name = "ScriptNotAList",
                                 .Section = {{"script", "Yes"}},
                                 .Expected = {1, 1, 1},
                                 .LogsError = true}),
    TestSupport::CaseName());

TEST_F(AlertDialogTest, RecordsTheQuestionAndTheAnswer)
{
    Platform::ServiceSettings::SetSection("dialog", {{"default", "Yes"}});
    std::optional<int>& answer = Ask(RemoveAccount());
    Frame();
    // An empty slot doesn't equal 0, so this also fails if no answer came.
    ASSERT_EQ(answer, 0);
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Event, "show");
    // Compares the entire object, so a field too many fails as well as one that is missing or
    // wrong.
    EXPECT_EQ(records[0].Fields, (nlohmann::json{{"title", "Remove Account"},
                                                 {"message", "Are you sure you want to remove your account?"},
                                                 {"style", "Default"},
                                                 {"buttons", {"Yes", "No"}}}));
    EXPECT_EQ(records[1].Event, "answer");
    // The record carries both the index passed to the callback and the text of that button.
    EXPECT_EQ(records[1].Fields, (nlohmann::json{{"index", 0}, {"button", "Yes"}}));
}

TEST_F(AlertDialogTest, AQuestionWithoutButtonsIsRefusedAndNeverAnswered)
{
    AlertRequest empty = RemoveAccount();
    // With no buttons there is no last one to fall back on, so no index could be a valid answer.
    empty.Buttons.clear();
    std::optional<int>& answer = Ask(empty);
    // Answers normally come after one frame; three leave room for a late one to show up.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(LoggedAnError());
}

TEST_F(AlertDialogTest, ADialogGoneBeforeItsAnswerAnswersNothing)
{
    std::optional<int>& answer = Ask(RemoveAccount());
    // The question is still waiting at this point, and its pending answer must not reach the
    // callback once the dialog is gone.
    AlertDialog::Reset();
    Frame();
    EXPECT_FALSE(answer.has_value());
}

} // namespace
