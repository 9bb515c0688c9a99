/*
 * Keeps a row of star objects in step with the current chapter's rating. One loop, started with
 * the component, polls the rating and calls LightStars only when it differs from the last one
 * shown. That last value lives inside the loop, so stars switched from elsewhere are not corrected
 * until the rating changes.
 */
#include "game/structures/RateSignWorld.h"

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <db/TypedRows.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Math.h>
#include <engine/Scheduler.h>

#include <algorithm>
#include <cmath>

namespace QF::Game::Components::Structures
{
namespace
{

// Below every rating, so the first pass always lights.
constexpr float kNoRating = -1.0f;

} // namespace

void RateSignWorld::OnStarted()
{
    StartRoutine(DOStartQuestionController(GetDisableCancellationToken()));
}

void RateSignWorld::OnCloned(const Engine::CloneMap& _map)
{
    // Redirects the copied handles through the clone map, so that a cloned sign switches its own
    // stars rather than the original's.
    for (auto& star : m_StarList)
        Engine::RemapHandle(star, _map);
}

int RateSignWorld::LitStarCount() const
{
    // Counts each star's own active flag, whatever the state of its parents; empty handles count
    // as unlit.
    return static_cast<int>(std::ranges::count_if(m_StarList,
                                                  [](const Engine::Handle<Engine::GameObject>& _star)
                                                  { return _star && _star->activeSelf(); }));
}

void RateSignWorld::LightStars(float _rating)
{
    for (const auto& star : m_StarList)
        if (Engine::GameObject* object = star.Get())
            object->SetActive(false);
    // The clamp keeps the index inside the list: with five stars, 3.7 lights 3, 6.2 lights 5 and a
    // negative rating lights none.
    const int lit = std::clamp(static_cast<int>(std::floor(_rating)), 0, static_cast<int>(m_StarList.size()));
    for (int i = 0; i < lit; ++i)
        if (Engine::GameObject* object = m_StarList[static_cast<std::size_t>(i)].Get())
            object->SetActive(true);
}

Engine::Task<void> RateSignWorld::DOStartQuestionController(Engine::CancellationToken _token)
{
    float last = kNoRating;
    while (!_token.IsCancellationRequested())
    {
        const auto progress = DB_PlayerProgress::E_Default();
        const auto chapter =
            progress != nullptr ? Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow()) : nullptr;
        // Without a chapter the stars stay as they are, and last is kept for the next comparison.
        if (chapter != nullptr && !Engine::Approximately(chapter->RateValue(), last))
        {
            last = chapter->RateValue();
            LightStars(last);
        }
        co_await Engine::Scheduler::Delay(kRefreshMs, _token);
    }
}

} // namespace QF::Game::Components::Structures
