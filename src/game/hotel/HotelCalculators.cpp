/*
 * Fills the registry with the economy's calculators, each under a text name. A small template
 * works out a calculator's value type from its Get method and registers one new instance for that
 * type and name. The names are stored data, so renaming a C++ class must leave its string as it
 * is. The stage formulas join the same registry through their own function at the end.
 */
#include "game/hotel/HotelCalculators.h"

#include "game/floors/CalculateActivePlaneCount.h"
#include "game/floors/CalculatePricePerMil.h"
#include "game/floors/CalculatePricePerMinute.h"
#include "game/floors/CalculatedCustomerWorkSpeed.h"
#include "game/floors/CalculatedWorkerWorkSpeed.h"
#include "game/progress/CalculateCurrentChapter.h"
#include "game/progress/CalculateCurrentDay.h"
#include "game/progress/CalculateCurrentPlayerLevel.h"
#include "game/progress/CalculateCurrentPlayerLevelXp.h"
#include "game/progress/CalculateCurrentStage.h"
#include "game/progress/CalculateCustomerWalkSpeed.h"
#include "game/progress/CalculateInvestorGemOfferChance.h"
#include "game/progress/CalculateInvestorRewardRate.h"
#include "game/progress/CalculateMainPlaneSpeed.h"
#include "game/progress/CalculateNextChapter.h"
#include "game/progress/CalculateNextPlayerLevelXp.h"
#include "game/progress/CalculateNextStage.h"
#include "game/progress/CalculateOfflineEarningMaxMinute.h"
#include "game/progress/CalculateOfflineEarningRewardPerMinute.h"
#include "game/progress/CalculatePlaneSpeed.h"
#include "game/progress/CalculateTipChance.h"
#include "game/progress/CalculateTipRate.h"
#include "game/progress/CalculateTotalCashProfitBoost.h"
#include "game/stages/StageFormulas.h"

#include <db/Calculator.h>

#include <memory>
#include <utility>

namespace QF::Game
{

namespace
{

// Registers a calculator class under its own name, as the asset stores it.
template <class TCalculator> void Add(Db::CalculatorRegistry& _registry, const char* _name)
{
    using TValue = decltype(std::declval<TCalculator&>().Get(std::declval<const Db::CalculatorContext&>()));
    // TValue comes from a call that is never run, so the class states its type just once, as the
    // return type of Get. Changing that return type therefore also changes the type it is
    // registered for. The registry receives a single instance per call, so a calculator that
    // stored values in members would carry them from one evaluation to the next.
    _registry.Register<TValue>(_name, std::make_shared<TCalculator>());
}

} // namespace

// Keeps no state of its own, and each call makes new calculator instances. A new calculator needs
// its header included above and a line here.
void RegisterHotelCalculators(Db::CalculatorRegistry& _registry)
{
    // The class and its string are written separately and the compiler does not compare them, so a
    // copied line with the old string still builds but registers the wrong name.
    Add<Components::PlayerProgress::CalculateCurrentChapter>(_registry, "CalculateCurrentChapter");
    Add<Components::PlayerProgress::CalculateNextChapter>(_registry, "CalculateNextChapter");
    Add<Components::PlayerProgress::CalculateCurrentStage>(_registry, "CalculateCurrentStage");
    Add<Components::PlayerProgress::CalculateNextStage>(_registry, "CalculateNextStage");
    Add<Components::PlayerProgress::CalculateCurrentDay>(_registry, "CalculateCurrentDay");
    Add<Components::PlayerProgress::CalculateCurrentPlayerLevel>(_registry, "CalculateCurrentPlayerLevel");
    Add<Components::PlayerProgress::CalculateCurrentPlayerLevelXp>(_registry,
                                                                   "CalculateCurrentPlayerLevelXp");
    Add<Components::PlayerProgress::CalculateNextPlayerLevelXp>(_registry, "CalculateNextPlayerLevelXp");
    Add<Components::PlayerProgress::CalculateTipChance>(_registry, "CalculateTipChance");
    Add<Components::PlayerProgress::CalculateTipRate>(_registry, "CalculateTipRate");
    Add<Components::PlayerProgress::CalculateInvestorRewardRate>(_registry, "CalculateInvestorRewardRate");
    Add<Components::PlayerProgress::CalculateInvestorGemOfferChance>(_registry,
                                                                     "CalculateInvestorGemOfferChance");
    Add<Components::PlayerProgress::CalculateOfflineEarningMaxMinute>(_registry,
                                                                      "CalculateOfflineEarningMaxMinute");
    Add<Components::PlayerProgress::CalculateTotalCashProfitBoost>(_registry,
                                                                   "CalculateTotalCashProfitBoost");
    Add<Components::PlayerProgress::CalculateCustomerWalkSpeed>(_registry, "CalculateCustomerWalkSpeed");
    Add<Components::PlayerProgress::CalculateMainPlaneSpeed>(_registry, "CalculateMainPlaneSpeed");
    Add<Components::PlayerProgress::CalculatePlaneSpeed>(_registry, "CalculatePlaneSpeed");
    Add<Components::PlayerProgress::CalculateOfflineEarningRewardPerMinute>(
        _registry, "CalculateOfflineEarningRewardPerMinute");
    // The names leave out the namespace, so a class here must not share its short name with one
    // from PlayerProgress above.
    Add<Components::Stations::Production::CalculatePricePerMil>(_registry, "CalculatePricePerMil");
    // This name and the next begin with "Calculated", unlike the others; the strings follow the
    // class names exactly.
    Add<Components::Stations::Production::CalculatedWorkerWorkSpeed>(_registry, "CalculatedWorkerWorkSpeed");
    Add<Components::Stations::Production::CalculatedCustomerWorkSpeed>(_registry,
                                                                       "CalculatedCustomerWorkSpeed");
    Add<Components::Stations::Production::CalculateActivePlaneCount>(_registry, "CalculateActivePlaneCount");
    Add<Components::Stations::Production::CalculatePricePerMinute>(_registry, "CalculatePricePerMinute");
    // Stage formulas are registered inside this call, so additions to them belong there and not in
    // the list above.
    Components::Stages::RegisterStageFormulas(_registry);
}

} // namespace QF::Game
