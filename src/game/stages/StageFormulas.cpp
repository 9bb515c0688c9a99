/*
 * Computes derived columns from rows: two level totals of a stage and the current stage of a
 * chapter. RegisterStageFormulas ties each function to its formula name, and the function then
 * works on the row held by the context it is given. The two totals share SumOverFloors and differ
 * in what they take from a floor.
 */
#include "game/stages/StageFormulas.h"

#include "game/progress/DefaultRows.h"

#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_Incremental.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>

#include <algorithm>
#include <functional>

namespace QF::Game::Components::Stages
{

namespace
{

// Sum of _perFloor over the floors of the context row when it is a stage; 0 otherwise.
std::int32_t SumOverFloors(const Db::CalculatorContext& _context,
                           const std::function<std::int32_t(const DB_CentralAirport&)>& _perFloor)
{
    // A row of another type casts to null, and a stage may have no floor list; both end in a sum
    // of 0.
    const auto* stage = dynamic_cast<const DB_Stage*>(&_context.Row);
    const auto floors = stage != nullptr ? stage->CentralAirport() : std::nullopt;
    std::int32_t sum = 0;
    if (floors)
        for (const auto& floor : *floors)
            sum += _perFloor(*floor);
    return sum;
}

} // namespace

std::int32_t StageCurrentIncrementalLevel(const Db::CalculatorContext& _context)
{
    // Floors at 3, 0 and -1 give 3 + 0 + 0 = 3; without the clamp the locked floor would pull the
    // total down to 2.
    return SumOverFloors(_context, [](const DB_CentralAirport& _floor)
                         { return std::max<std::int32_t>(_floor.CurrentIncrementalLevel(), 0); });
}

std::int32_t StageRequiredIncrementalLevel(const Db::CalculatorContext& _context)
{
    return SumOverFloors(_context,
                         [](const DB_CentralAirport& _floor)
                         {
                             const auto levels = _floor.Incremental();
                             // Floors with 11 and 6 level rows require 10 + 5 = 15. The size is
                             // cast before the subtraction so the arithmetic stays signed.
                             return levels ? static_cast<std::int32_t>(levels->size()) - 1 : 0;
                         });
}

Db::Value ChapterCurrentStage(const Db::CalculatorContext& _context)
{
    const auto& progress = PlayerProgress::PlayerProgressDefault();
    // For a chapter other than the player's current one the column reads as an empty value.
    if (!Db::SameRow(progress.CurrentChapter().ToRow().get(), &_context.Row))
        return {};
    return progress.CurrentStage();
}

void RegisterStageFormulas(Db::CalculatorRegistry& _registry)
{
    _registry.Register<std::int32_t>("Stage.CurrentIncrementalLevel", StageCurrentIncrementalLevel);
    _registry.Register<std::int32_t>("Stage.RequiredIncrementalLevel", StageRequiredIncrementalLevel);
    _registry.Register<Db::Value>("Chapter.CurrentStage", ChapterCurrentStage);
}

} // namespace QF::Game::Components::Stages
