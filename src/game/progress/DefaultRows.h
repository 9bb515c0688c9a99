#pragma once

class DB_PlayerProgress;
class DB_StatsBase;
class DB_StatsPlayer;

namespace QF::Game::Components::PlayerProgress
{

// The "Default" rows of the single-row tables, which the asset always holds; a missing one throws
// Db::DatabaseError(InvalidRow). The rows belong to the loaded database.
const DB_PlayerProgress& PlayerProgressDefault();
const DB_StatsBase& StatsBaseDefault();
const DB_StatsPlayer& StatsPlayerDefault();

} // namespace QF::Game::Components::PlayerProgress
