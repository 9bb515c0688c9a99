/*
 * Gives the calculators direct references to the single rows they depend on, turning a missing row
 * into an exception so that callers need no null check.
 */
#include "game/progress/DefaultRows.h"

#include <DB_PlayerProgress.h>
#include <DB_StatsBase.h>
#include <DB_StatsPlayer.h>
#include <db/Errors.h>

#include <memory>
#include <string_view>

namespace QF::Game::Components::PlayerProgress
{

namespace
{

template <class TRow> const TRow& Require(const std::shared_ptr<TRow>& _row, std::string_view _table)
{
    if (!_row)
        throw Db::DatabaseError(Db::eDatabaseError::InvalidRow,
                                std::string(_table) + ": the asset has no row \"Default\"");
    // The reference holds no share of the row's ownership, so it must not be kept beyond the life
    // of the loaded database.
    return *_row;
}

} // namespace

const DB_PlayerProgress& PlayerProgressDefault()
{
    return Require(DB_PlayerProgress::E_Default(), DB_PlayerProgress::Names::Meta);
}

const DB_StatsBase& StatsBaseDefault()
{
    return Require(DB_StatsBase::E_Default(), DB_StatsBase::Names::Meta);
}

const DB_StatsPlayer& StatsPlayerDefault()
{
    return Require(DB_StatsPlayer::E_Default(), DB_StatsPlayer::Names::Meta);
}

} // namespace QF::Game::Components::PlayerProgress
