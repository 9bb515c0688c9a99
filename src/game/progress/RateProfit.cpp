/*
 * Turns the current chapter's rating into a profit percentage by adding up the bands that contain
 * it.
 */
#include "game/progress/RateProfit.h"

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_RateData.h>
#include <DB_RateSystem.h>

namespace QF::Game::Components::PlayerProgress
{

float RateProfit()
{
    const auto progress = DB_PlayerProgress::E_Default();
    const auto system = DB_RateSystem::E_Default();
    // Missing rows mean no bonus here, rather than the exception that PlayerProgressDefault
    // throws.
    if (!progress || !system)
        return 0.0f;
    const auto chapter = Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow());
    const auto bands = system->RateData();
    if (!chapter || !bands)
        return 0.0f;
    const float rating = chapter->RateValue();
    float sum = 0.0f;
    for (const auto& band : *bands)
    {
        const Db::Vector2 range = band->MinMaxValue();
        // Bands sharing an end both count: a rating of 3 collects from 0 to 3 and from 3 to 5.
        if (range.x <= rating && rating <= range.y)
            sum += band->ProfitValue();
    }
    return sum;
}

} // namespace QF::Game::Components::PlayerProgress
