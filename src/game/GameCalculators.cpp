/*
 * Fills a calculator registry by passing the same reference to one registration function after
 * another. It keeps no state and defines no calculators itself; the functions called here supply
 * them.
 */
#include "game/GameCalculators.h"

#include "game/boost/BoostFormulas.h"
#include "game/challenges/ChallengeCalculators.h"
#include "game/floors/FloorCalculators.h"
#include "game/items/ItemCalculators.h"
#include "game/missions/MissionCalculators.h"
#include "game/progress/ProgressCalculators.h"
#include "game/shop/ShopCalculators.h"
#include "game/shop/ShopFormulas.h"
#include "game/stages/StageFormulas.h"
#include "game/vault/VaultCalculators.h"

#include <db/Calculator.h>

namespace QF::Game
{

void RegisterGameCalculators(Db::CalculatorRegistry& _registry)
{
    // One call per subsystem, in subsystem order.
    Components::PlayerProgress::RegisterProgressCalculators(_registry);
    Components::Stations::Production::RegisterFloorCalculators(_registry);
    Components::Stages::RegisterStageFormulas(_registry);
    // The shop has two calls: this one, named without the Components namespace, and the formulas
    // registered right after it.
    RegisterShopCalculators(_registry);
    Components::Shop::RegisterShopFormulas(_registry);
    Components::MainCharacterInventory::RegisterItemCalculators(_registry);
    Components::Vault::RegisterVaultCalculators(_registry);
    // Adds "Boost.Multiplier" and "Boost.Duration", both float calculators that read base values
    // from the boost row.
    Components::Boost::RegisterBoostFormulas(_registry);
    Components::Missions::RegisterMissionCalculators(_registry);
    Components::Challenges::RegisterChallengeCalculators(_registry);
}

} // namespace QF::Game
