/*
 * Resolves the current stage in two steps: first the chapter, through the row's CurrentChapter
 * column, then the stage index within that chapter's list.
 */
#include "game/progress/CalculateCurrentStage.h"

#include <DB_Chapter.h>
#include <DB_Stage.h>

namespace QF::Game::Components::PlayerProgress
{

Db::Value CalculateCurrentStage::Get(const Db::CalculatorContext& _context)
{
    const auto chapter = Db::RowAs<DB_Chapter>(_context.Row.Get<Db::RowPtr>("CurrentChapter"));
    if (!chapter)
        return {};
    const auto index = _context.Row.Get<std::int32_t>("CurrentStageIndex");
    const auto stages = chapter->Stage();
    // The range is checked while the index is signed; cast first, -1 would become a huge position.
    if (!stages || index < 0 || index >= static_cast<int>(stages->size()))
        return {};
    return Db::RowPtr((*stages)[static_cast<std::size_t>(index)]);
}

} // namespace QF::Game::Components::PlayerProgress
