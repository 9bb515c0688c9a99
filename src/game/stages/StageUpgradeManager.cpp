/*
 * Lists, checks and uses the upgrade cards of the loaded stages. Cards are reached from the level
 * manager's stage controllers through each stage's bound row, so nothing is cached here.
 * UseUpgrade takes payment, marks the card and hands it to ApplyUpgrade, which picks the immediate
 * effect by card type and then saves. Effects that need a scene object look it up through the
 * controllers or the plane manager and do nothing when it is not found.
 */
#include "game/stages/StageUpgradeManager.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/LevelManager.h"
#include "core/utilities/Logger.h"
#include "game/characters/Plane.h"
#include "game/characters/PlaneManager.h"
#include "game/floors/PlayerState.h"
#include "game/floors/Station.h"
#include "game/stages/StageController.h"
#include "game/stages/UIPopupStageUpgrade.h"
#include "game/structures/Structure.h"
#include "game/structures/UIStructureUpgrade.h"

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_StageUpgrade.h>
#include <DB_StageUpgradeType.h>
#include <MB_Stage.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace QF::Game::Components::Stages::Upgrade
{
namespace
{

using CardPtr = std::shared_ptr<DB_StageUpgrade>;

// Points at the level manager's own list rather than a copy; null while there is no level manager.
const std::vector<Engine::Handle<StageController>>* Controllers()
{
    const auto* level = Core::Managers::LevelManager::Instance();
    return level != nullptr ? &level->StageControllers() : nullptr;
}

// Empty for a missing controller, an unset binding or an unbound row, so callers can skip that
// stage. The row is tested before its column is read.
std::optional<std::vector<CardPtr>> CardsOf(const StageController* _controller)
{
    const MB_Stage* data = _controller != nullptr ? _controller->StageData.Get() : nullptr;
    return data != nullptr && data->BoundRow() ? data->StageUpgrade() : std::nullopt;
}

void HidePopup()
{
    if (auto* popup = UI::UIPopupStageUpgrade::Instance())
        popup->Hide(true);
}

// The first target found by `_find` over every stage controller, stage by stage, target by target.
template <class T, class Find> T* FirstTarget(const Db::RowList& _targets, Find _find)
{
    // Stage order outranks target order: with targets A and B, a B found on stage 0 wins over an A
    // on stage 1.
    const auto* controllers = Controllers();
    if (controllers == nullptr)
        return nullptr;
    for (const auto& handle : *controllers)
    {
        const StageController* controller = handle.Get();
        if (controller == nullptr)
            continue;
        for (const auto& target : _targets)
            if (target)
                if (T* found = _find(*controller, target->Id().ToString()))
                    return found;
    }
    return nullptr;
}

void OpenStation(const Db::RowList& _targets)
{
    // GetAirport searches unlocked floors, so a target on a locked floor is not found and the
    // popup stays open.
    auto* station = FirstTarget<Stations::Production::Station>(
        _targets,
        [](const StageController& _stage, const std::string& _id) { return _stage.GetAirport(_id); });
    if (station == nullptr)
        return;
    station->ShowUnlockerPack();
    station->Focus();
    HidePopup();
}

void OfferStructure(const Db::RowList& _targets)
{
    // GetStructure matches locked structures, so a target that is already unlocked is passed over
    // and a later one may be taken.
    auto* structure = FirstTarget<Stations::Production::Structure>(
        _targets,
        [](const StageController& _stage, const std::string& _id) { return _stage.GetStructure(_id); });
    if (structure == nullptr)
        return;
    ::QF::Game::UI::Gameplay::UIStructureUpgrade::ShowFor(*structure);
    // The popup is hidden last, and just when there is a structure to look at.
    structure->ShowUnlockerPack();
    structure->Focus();
    HidePopup();
}

void AddWorkers(const Db::RowList& _targets)
{
    const auto* planes = Characters::Planes::PlaneManager::Instance();
    if (planes == nullptr)
        return;
    // Serves each target found, unlike the station and structure cards, which stop at the first.
    // The popup is left as it is.
    for (const auto& target : _targets)
        if (target)
            if (auto* plane = planes->GetPlane(target->Id()))
                plane->ShowUnlockPack();
}

void AddCustomers(float _value)
{
    const auto chapter = Db::RowAs<DB_Chapter>(DB_PlayerProgress::E_Default()->CurrentChapter().ToRow());
    if (chapter == nullptr)
        return;
    // The fraction is dropped toward zero: a value of 2.9 adds 2 customers.
    chapter->SetBaseCustomerCount(chapter->BaseCustomerCount() +
                                  static_cast<std::int32_t>(std::trunc(_value)));
}

} // namespace

std::vector<CardPtr> StageUpgradeManager::SortedItems() const
{
    std::vector<CardPtr> cards;
    const auto* controllers = Controllers();
    if (controllers == nullptr)
        return cards;
    const int stageIndex = DB_PlayerProgress::E_Default()->CurrentStageIndex();
    const int count = static_cast<int>(controllers->size());
    // The second bound keeps the index inside the list when the saved stage index is beyond the
    // loaded stages. A negative index yields no cards.
    for (int i = 0; i <= stageIndex && i < count; ++i)
        if (const auto stageCards = CardsOf((*controllers)[static_cast<std::size_t>(i)].Get()))
            for (const auto& card : *stageCards)
                if (card && !card->IsUsed())
                    cards.push_back(card);
    // Costs 50 and 20 on stage 0 and 50 on stage 1 come out as 20, 50 of stage 0, 50 of stage 1. A
    // plain sort could swap the two equal ones.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardPtr& _a, const CardPtr& _b) { return _a->Cost() < _b->Cost(); });
    return cards;
}

bool StageUpgradeManager::IsAllUpgradeCompleted() const
{
    const auto* controllers = Controllers();
    if (controllers == nullptr || controllers->empty())
    {
        Core::Utilities::Logger::LogError(
            LOG_KEY, "IsAllUpgradeCompleted: Required components are missing or not initialized.");
        return false;
    }
    const int stageIndex = DB_PlayerProgress::E_Default()->CurrentStageIndex();
    const int count = static_cast<int>(controllers->size());
    // The loop below indexes the list without a further bound, so the index has to be proved valid
    // here.
    if (stageIndex < 0 || stageIndex >= count)
    {
        Core::Utilities::Logger::LogError(
            LOG_KEY, fmt::format("IsAllUpgradeCompleted: Invalid stage index {0}. Max stages: {1}",
                                 stageIndex, count));
        return false;
    }
    // Earlier stages count as well: one unused card left behind on stage 0 keeps the answer false.
    // A stage without a card list holds nothing back.
    for (int i = 0; i <= stageIndex; ++i)
    {
        const auto cards = CardsOf((*controllers)[static_cast<std::size_t>(i)].Get());
        if (!cards)
            continue;
        for (const auto& card : *cards)
            if (card && !card->IsUsed())
                return false;
    }
    // With three stages, index 1 answers false even when its cards are used up, and index 2
    // answers true.
    return stageIndex >= count - 1;
}

bool StageUpgradeManager::UseUpgrade(const CardPtr& _upgrade, bool _isRewarded)
{
    // Refusing a used card here means a repeated call neither charges nor applies it again.
    if (_upgrade == nullptr || _upgrade->IsUsed())
        return false;
    if (!_isRewarded)
    {
        auto* cash = CashBalance();
        // The balance is tested before spending, so a refusal leaves both cash and card untouched.
        if (cash == nullptr || cash->Amount() < _upgrade->Cost())
            return false;
        cash->SpendBalance(_upgrade->Cost(), kSpendSource);
    }
    // The mark comes before ApplyUpgrade: columns that count used cards must already include this
    // one while the effect runs, and the save at its end must hold the flag.
    _upgrade->SetIsUsed(true);
    ApplyUpgrade(*_upgrade);
    // Raised after the effect, so listeners that read rows see the card used and applied.
    ActionUpgradeUsed.Invoke(_upgrade);
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->UseStageUpgrade(_upgrade, _isRewarded);
    return true;
}

void StageUpgradeManager::ApplyUpgrade(const DB_StageUpgrade& _upgrade)
{
    const Db::RowPtr type = _upgrade.Type();
    auto is = [&type](const Db::RowPtr& _named) { return Db::SameRow(type, _named); };
    // WorkerWorkSpeed, CustomerWorkSpeed, Profit and Overdrive act only through the floors' and workers'
    // columns, which count used cards on every read.
    if (is(DB_StageUpgradeType::E_PlaneSpeed()))
    {
        // This type also counts through the columns, but the planes have to be told to take up the
        // new speed.
        if (auto* planes = Characters::Planes::PlaneManager::Instance())
            planes->OnUpdateWorkersSpeed();
    }
    else if (is(DB_StageUpgradeType::E_AddAirport()))
        OpenStation(_upgrade.FillObjects());
    else if (is(DB_StageUpgradeType::E_AddStructure()))
        OfferStructure(_upgrade.FillObjects());
    else if (is(DB_StageUpgradeType::E_AddCustomer()))
        AddCustomers(_upgrade.Value());
    else if (is(DB_StageUpgradeType::E_AddWorker()))
        AddWorkers(_upgrade.FillObjects());
    // Reached for each card type, including those without a branch above, so the used mark is
    // saved even when nothing happens at once.
    SavePlayerState();
}

} // namespace QF::Game::Components::Stages::Upgrade
