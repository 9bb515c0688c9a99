/*
 * Turns the row's stored chapter index into a row reference, with an empty value standing for no
 * chapter.
 */
#include "game/progress/CalculateCurrentChapter.h"

#include <DB_Chapter.h>

namespace QF::Game::Components::PlayerProgress
{

Db::Value CalculateCurrentChapter::Get(const Db::CalculatorContext& _context)
{
    const auto index = _context.Row.Get<std::int32_t>("CurrentChapterIndex");
    // With 5 chapters, index 4 passes and 5 gives none.
    if (index < 0 || index >= DB_Chapter::CountEntities())
        return {};
    return Db::RowPtr(DB_Chapter::GetEntity(index));
}

} // namespace QF::Game::Components::PlayerProgress
