/*
 * Puts the rating's database rows into a known state and turns UI objects into taps. The rating
 * helpers go through the player's current chapter, so a value set by one call is read back by the
 * next from the same row. The question helper empties the default rate system's pool before it
 * adds its own question, with buttons under the question and rewards under the buttons. For taps,
 * an object's rectangle gives a screen point, and the caller's driver presses there.
 */
#pragma once

#include "support/PlayerLevel.h"
#include "support/TapDriver.h"

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_QuestionButtons.h>
#include <DB_QuestionPool.h>
#include <DB_RateSystem.h>
#include <DB_Rewards.h>
#include <DB_StatsBase.h>
#include <db/TypedRows.h>
#include <engine/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// Rows and taps the rating's tests share.
namespace RatingTests
{

using TestSupport::SetPlayerLevel;

// Looked up anew at each call, so after a test moves the player to another chapter the helpers
// work on that chapter's row.
inline DB_Chapter::Ptr CurrentChapter()
{
    return Db::RowAs<DB_Chapter>(DB_PlayerProgress::E_Default()->CurrentChapter().ToRow());
}

inline float Rating()
{
    // The progress row must name a chapter: the result is dereferenced without a check, here and
    // in SetRating.
    return CurrentChapter()->RateValue();
}

inline void SetRating(float _rating)
{
    CurrentChapter()->SetRateValue(_rating);
}

// The question loop's timings, in seconds.
inline void SetQuestionTimes(float _start, float _coolDown, float _hide)
{
    const auto stats = DB_StatsBase::E_Default();
    stats->SetQuestionStartTime(_start);
    stats->SetQuestionSpawnCoolDown(_coolDown);
    stats->SetQuestionHideTime(_hide);
}

struct Reward
{
    // The defaults give a "cash" reward of 0, so a test that wants an amount has to set Value.
    const char* Id = "cash";
    float Value = 0.0f;
};

struct Answer
{
    // Text is the button's label and Reply the text stored as its answer. Both are plain pointers,
    // so they must stay valid until OnlyQuestion returns.
    const char* Text = "";
    bool Ads = false;
    std::vector<Reward> Rewards = {};
    const char* Reply = "Thanks!";
};

// The only question of RateSystem "Default" from now on: a guest's question with these answers, in row order.
inline DB_QuestionPool::Ptr OnlyQuestion(const std::vector<Answer>& _answers,
                                         eRateCustomerType _kind = eRateCustomerType::Customer)
{
    const auto system = DB_RateSystem::E_Default();
    // The old questions go before the new one is made; the other way round, the new one would be
    // in the list and be deleted too.
    for (const auto& question : system->FillQuestionPool())
        question->Delete();
    const auto question = DB_QuestionPool::NewEntity(*system,
                                                     [_kind](DB_QuestionPool& _row)
                                                     {
                                                         _row.SetRateCustomerType(_kind);
                                                         _row.SetMainQuestion("May I ask something?");
                                                     });
    // An empty vector leaves the question without buttons.
    for (const Answer& answer : _answers)
    {
        const auto row = DB_QuestionButtons::NewEntity(*question,
                                                       [&answer](DB_QuestionButtons& _row)
                                                       {
                                                           _row.SetAdsActive(answer.Ads);
                                                           _row.SetButtonText(answer.Text);
                                                           _row.SetAnswer(answer.Reply);
                                                       });
        // The rewards hang on the button's row, not on the question: an answer with two rewards
        // makes one button row and two reward rows.
        for (const Reward& reward : answer.Rewards)
            DB_Rewards::NewEntity(*row,
                                  [&reward](DB_Rewards& _row)
                                  {
                                      _row.SetRewardID(reward.Id);
                                      _row.SetRewardValue(reward.Value);
                                  });
    }
    return question;
}

// The middle of a UI object's rectangle on the screen, as its canvas draws it.
inline std::optional<Engine::Vector2> ScreenCentre(Engine::GameObject& _object)
{
    auto* rect = _object.GetComponent<Engine::UI::RectTransform>();
    Engine::UI::Canvas* canvas = Engine::UI::Canvas::Find(_object);
    // The rectangle gives the shape and the canvas the camera to project it with; without either
    // there is no point to name.
    if (rect == nullptr || canvas == nullptr)
        return std::nullopt;
    return Engine::UI::RectTransformUtility::ScreenRect(*rect, canvas->eventCamera()).center();
}

// A tap on the middle of a UI object; false when it is not on a canvas.
inline bool TapOn(TapDriver& _driver, Engine::GameObject& _object)
{
    const std::optional<Engine::Vector2> centre = ScreenCentre(_object);
    if (!centre)
        return false;
    // The tap goes to a point, not to the object, so something drawn over it may take the tap.
    // True means that a tap was sent, not that the object reacted.
    _driver.Tap(*centre);
    return true;
}

} // namespace RatingTests
