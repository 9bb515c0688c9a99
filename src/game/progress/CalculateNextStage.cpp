/*
 * Finds the stage that follows the current one, crossing into the next chapter when the current
 * list is used up.
 */
#include "game/progress/CalculateNextStage.h"

#include <DB_Chapter.h>
#include <DB_Stage.h>

namespace QF::Game::Components::PlayerProgress
{

Db::Value CalculateNextStage::Get(const Db::CalculatorContext& _context)
{
    const auto index = _context.Row.Get<std::int32_t>("CurrentStageIndex");
    const auto chapter = Db::RowAs<DB_Chapter>(_context.Row.Get<Db::RowPtr>("CurrentChapter"));
    const auto stages = chapter ? chapter->Stage() : std::nullopt;
    if (!stages)
        return {};
    // The size is made signed before subtracting, so an empty list gives -1 instead of wrapping,
    // and index 0 moves on to the next chapter.
    if (index < static_cast<int>(stages->size()) - 1)
        return Db::RowPtr((*stages)[static_cast<std::size_t>(index + 1)]);
    const auto next = Db::RowAs<DB_Chapter>(_context.Row.Get<Db::RowPtr>("NextChapter"));
    const auto nextStages = next ? next->Stage() : std::nullopt;
    if (!nextStages || nextStages->empty())
        return {};
    return Db::RowPtr(nextStages->front());
}

} // namespace QF::Game::Components::PlayerProgress
