/*
 * Binds each progress and statistics calculator class to the name it is registered under. The
 * calculators build on one another through row columns rather than direct calls, so replacing one
 * also changes the results of those that read its column.
 */
#include "game/progress/ProgressCalculators.h"

#include "game/kit/Calculators.h"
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

namespace QF::Game::Components::PlayerProgress
{

void RegisterProgressCalculators(Db::CalculatorRegistry& _registry)
{
    // The next chapter is worked out from the stored index, not from the current chapter's row.
    Kit::AddCalculator<CalculateCurrentChapter>(_registry, "CalculateCurrentChapter");
    Kit::AddCalculator<CalculateNextChapter>(_registry, "CalculateNextChapter");
    // Both stage calculators read the CurrentChapter column, and the next stage also reads
    // NextChapter at the end of a chapter.
    Kit::AddCalculator<CalculateCurrentStage>(_registry, "CalculateCurrentStage");
    Kit::AddCalculator<CalculateNextStage>(_registry, "CalculateNextStage");
    Kit::AddCalculator<CalculateCurrentDay>(_registry, "CalculateCurrentDay");
    // The two XP calculators after this one read the CurrentPlayerLevel column and use it to pick
    // a threshold row.
    Kit::AddCalculator<CalculateCurrentPlayerLevel>(_registry, "CalculateCurrentPlayerLevel");
    Kit::AddCalculator<CalculateCurrentPlayerLevelXp>(_registry, "CalculateCurrentPlayerLevelXp");
    Kit::AddCalculator<CalculateNextPlayerLevelXp>(_registry, "CalculateNextPlayerLevelXp");
    // Among the vault-driven values, the tip chance, gem offer chance and customer walk speed are
    // replaced by the effect, while the tip rate, investor reward rate and offline minutes are
    // multiplied by it.
    Kit::AddCalculator<CalculateTipChance>(_registry, "CalculateTipChance");
    Kit::AddCalculator<CalculateTipRate>(_registry, "CalculateTipRate");
    Kit::AddCalculator<CalculateInvestorRewardRate>(_registry, "CalculateInvestorRewardRate");
    Kit::AddCalculator<CalculateInvestorGemOfferChance>(_registry, "CalculateInvestorGemOfferChance");
    Kit::AddCalculator<CalculateOfflineEarningMaxMinute>(_registry, "CalculateOfflineEarningMaxMinute");
    // This one multiplies its boosts together, whereas the two plane speeds below add theirs.
    Kit::AddCalculator<CalculateTotalCashProfitBoost>(_registry, "CalculateTotalCashProfitBoost");
    Kit::AddCalculator<CalculateCustomerWalkSpeed>(_registry, "CalculateCustomerWalkSpeed");
    Kit::AddCalculator<CalculateMainPlaneSpeed>(_registry, "CalculateMainPlaneSpeed");
    Kit::AddCalculator<CalculatePlaneSpeed>(_registry, "CalculatePlaneSpeed");
    Kit::AddCalculator<CalculateOfflineEarningRewardPerMinute>(_registry,
                                                               "CalculateOfflineEarningRewardPerMinute");
}

} // namespace QF::Game::Components::PlayerProgress
