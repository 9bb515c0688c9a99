/*
 * Looks up the chapter one row after the stored index.
 */
#include "game/progress/CalculateNextChapter.h"

#include <DB_Chapter.h>

namespace QF::Game::Components::PlayerProgress
{

Db::Value CalculateNextChapter::Get(const Db::CalculatorContext& _context)
{
    // The incremented index is what gets checked, so a stored -1 yields the first chapter.
    const auto next = _context.Row.Get<std::int32_t>("CurrentChapterIndex") + 1;
    if (next < 0 || next >= DB_Chapter::CountEntities())
        return {};
    return Db::RowPtr(DB_Chapter::GetEntity(next));
}

} // namespace QF::Game::Components::PlayerProgress
