/*
 * Reports gameplay, purchase, wallet and ad happenings to four platform services: game events, app
 * analytics, attribution and social app events. A typical reporting method turns database rows
 * into names, then calls SendDesignEvent or SendProgressionEvent for the game-events service and
 * SendEvent for app analytics and social together. The design, progression, error and resource
 * senders first rebuild m_CustomFields from the default DB_PlayerProgress row, so those events
 * carry the chapter, stage, day and play time of the moment they are sent. DOInitialization brings
 * up the game-events service and then the social one, while a separate routine started in
 * OnEnabled accumulates play time. Several methods report the current state of a row, so whether
 * they run before or after that row changes decides what is reported.
 */
#include "core/managers/AnalyticManager.h"

#include "core/utilities/Logger.h"
#include "core/utilities/OutsideServiceWait.h"
#include "core/utilities/TimeExtensions.h"

#include <DB_Boost.h>
#include <DB_BoostType.h>
#include <DB_CentralAirport.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_Currency.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_DailyEvent.h>
#include <DB_InAppPurchaseCatalog.h>
#include <DB_LootBox.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_PlayerProgress.h>
#include <DB_Shop.h>
#include <DB_ShopItem.h>
#include <DB_StageUpgrade.h>
#include <DB_StageUpgradeType.h>
#include <DB_VaultItem.h>
#include <DB_ViewMainCharacterInventoryItem.h>
#include <engine/Scheduler.h>
#include <platform/ads/AdInfo.h>
#include <platform/analytics/AppAnalyticsService.h>
#include <platform/analytics/AttributionService.h>
#include <platform/analytics/GameEventsService.h>
#include <platform/analytics/SocialAppEvents.h>

#include <fmt/format.h>

#include <cmath>

namespace QF::Core::Managers
{
namespace
{

using Platform::eAnalyticsAdAction;
using Platform::eAnalyticsProgressionStatus;

// The play-time loop's step, in seconds.
constexpr float kPlayTimeInterval = 1.0f;
// Currency label for the ad revenue amounts, which are read from RevenueUsd. Store purchases use
// the currency code of the purchase instead.
constexpr std::string_view kUsd = "USD";

// A null row gives an empty string, so a missing row still produces an event, with an empty name
// in it, instead of a crash or a skipped report.
template <class Row> std::string RowName(const std::shared_ptr<Row>& _row)
{
    return _row ? _row->Name() : std::string();
}

// The result is a view of one of the arguments, so it lives only as long as that argument. Callers
// pass literals and wrap the result in std::string before storing it in a part list.
std::string_view Pick(bool _flag, std::string_view _whenTrue, std::string_view _whenFalse)
{
    return _flag ? _whenTrue : _whenFalse;
}

// The row is fetched on every call and dereferenced by callers without a null check, so the
// default progress row has to exist before any event that reads progress is sent.
std::shared_ptr<DB_PlayerProgress> Progress()
{
    return DB_PlayerProgress::E_Default();
}

// The cast drops the fraction: 12.98 played minutes are reported as 12. Progression events and
// stage upgrades use this as their value.
std::int32_t WholePlayMinutes()
{
    return static_cast<std::int32_t>(Progress()->PlayTimeMinute());
}

// Flattens a value to text for app analytics. Booleans become "True" or "False" with a capital, so
// queries on that side have to match this spelling. A new alternative in ParameterValue must be
// handled both here and in SocialValueOf, since std::visit needs a match for every alternative.
std::string TextOf(const AnalyticManager::ParameterValue& _value)
{
    struct Visitor
    {
        std::string operator()(const std::string& _text) const { return _text; }
        std::string operator()(std::int32_t _number) const { return fmt::format("{0}", _number); }
        std::string operator()(bool _flag) const { return _flag ? "True" : "False"; }
        std::string operator()(double _number) const { return fmt::format("{0}", _number); }
        std::string operator()(const Db::BigInteger& _number) const { return Db::BigInt::ToString(_number); }
    };
    return std::visit(Visitor{}, _value);
}

// Counterpart of TextOf for the social service: numbers and booleans keep their type here, and
// only big integers are turned into text. The same parameter can therefore reach one service as
// the text "True" and the other as a real boolean.
Platform::SocialValue SocialValueOf(const AnalyticManager::ParameterValue& _value)
{
    struct Visitor
    {
        Platform::SocialValue operator()(const std::string& _text) const { return _text; }
        // Widened explicitly, so the social value is built from a 64-bit integer instead of
        // leaving the choice to an implicit conversion.
        Platform::SocialValue operator()(std::int32_t _number) const { return std::int64_t{_number}; }
        Platform::SocialValue operator()(bool _flag) const { return _flag; }
        Platform::SocialValue operator()(double _number) const { return _number; }
        Platform::SocialValue operator()(const Db::BigInteger& _number) const
        {
            return Db::BigInt::ToString(_number);
        }
    };
    return std::visit(Visitor{}, _value);
}

// Builds one event segment from type and amount: a type named "Merge" with a required amount of 50
// gives "Merge_50". A null challenge gives "_0", the same text as an unnamed type with amount 0,
// so the segment keeps its shape.
std::string ChallengePart(const std::shared_ptr<DB_DailyChallenge>& _challenge)
{
    if (!_challenge)
        return "_0";
    return fmt::format("{0}_{1}", RowName(_challenge->Type()), _challenge->RequiredAmount());
}

// Shared by the completion and reward events so both carry the same keys. A null challenge keeps
// all three keys, with empty texts and an amount of 0.
AnalyticManager::Parameters ChallengeParameters(const std::shared_ptr<DB_DailyChallenge>& _challenge)
{
    return {{"day", _challenge ? RowName(_challenge->Day()) : std::string()},
            {"challenge_type", _challenge ? RowName(_challenge->Type()) : std::string()},
            {"required_amount", _challenge ? _challenge->RequiredAmount() : 0}};
}

// Two lookups can fail here, the boost itself and its type row, and both end in an empty string.
std::string BoostTypeName(const std::shared_ptr<DB_Boost>& _boost)
{
    return _boost ? RowName(_boost->BoostType()) : std::string();
}

// Price × 100 truncated toward zero. A decimal price such as 1.13 is not exact in binary (112.99999...), so a
// product within a millionth below a whole number counts as that number.
std::int32_t MinorUnits(double _price)
{
    const double cents = _price * 100.0;
    const double nearest = std::round(cents);
    // Plain truncation would turn 0.29 into 28, because the product is 28.999999999999996; its
    // distance to 29 is below the tolerance, so 29 is used. A price of 4.567 gives 456.7, which is
    // 0.3 away from 457, so it is truncated to 456.
    const double whole = std::abs(cents - nearest) < 1e-6 ? nearest : std::trunc(cents);
    // The value has to fit in 32 bits, which limits the price to roughly 21.4 million units of its
    // currency.
    return static_cast<std::int32_t>(whole);
}

} // namespace

// --- Lifecycle

void AnalyticManager::OnEnabled()
{
    // DOUpdate has no exit of its own, so the disable token is what ties it to the enabled period.
    // Every enable starts another loop; if an earlier one were still running, play time would be
    // credited twice.
    StartRoutine(DOUpdate(GetDisableCancellationToken()));
}

// Play time counts in game time: one interval credited before each wait.
Engine::Task<void> AnalyticManager::DOUpdate(Engine::CancellationToken _token)
{
    while (true)
    {
        // Looked up again on each pass, so a default row that was replaced during the wait is the
        // one that gets the next credit.
        const auto progress = Progress();
        // The step is in seconds and the field in minutes, so each pass adds 1/60 and sixty passes
        // add about one minute. Changing kPlayTimeInterval changes both the credit and the wait,
        // which keeps them in step.
        progress->SetPlayTimeMinute(progress->PlayTimeMinute() + kPlayTimeInterval / 60.0f);
        co_await Engine::Scheduler::WaitForSeconds(kPlayTimeInterval, _token);
    }
}

// Starts the services one after the other. A failed wait does not end the routine: the revenue
// subscription, the custom fields and the social start-up still run when game analytics did not
// come up. App analytics and attribution are not initialized here.
Engine::Task<void> AnalyticManager::DOInitialization()
{
    Platform::GameEventsService& gameAnalytics = Platform::GameEventsService::Instance();
    Utilities::Logger::Log(LOG_KEY, "Initializing game analytics");
    gameAnalytics.Initialize();
    // The routine suspends here until the wait reports an outcome. The predicate fetches the
    // singleton itself and captures nothing, so it does not depend on locals of this coroutine.
    const bool initialized = co_await Utilities::WaitForOutsideService(
        [] { return Platform::GameEventsService::Instance().IsInitialized(); }, std::string(LOG_KEY),
        "The game-analytics service",
        [] { Utilities::Logger::Log(LOG_KEY, "Game analytics initialized : False"); });
    if (initialized)
    {
        Utilities::Logger::Log(LOG_KEY, "Game analytics initialized : True");
        // Leaves one frame between a successful start and the subscription below. After a failed
        // wait the routine goes on without this pause.
        co_await Engine::Scheduler::NextFrame();
    }
    Platform::GameEventsService::Instance().SubscribeImpressionRevenue();
    // Sets the global fields once at start-up, so they are already filled in before the first
    // sender refreshes them.
    UpdateCustomFields();

    Platform::SocialAppEvents::Instance().Init();
    const bool socialReady = co_await Utilities::WaitForOutsideService(
        [] { return Platform::SocialAppEvents::Instance().IsInitialized(); }, std::string(LOG_KEY),
        "The social app-events service");
    // Activation depends on the social service being ready and is skipped otherwise. SendEvent
    // does not consult this result and calls the service either way.
    if (socialReady)
        Platform::SocialAppEvents::Instance().ActivateApp();
}

// --- Shared senders

void AnalyticManager::UpdateCustomFields()
{
    const auto progress = Progress();
    // The whole set is replaced, so no field from an earlier state survives. Stored indexes start
    // at 0 and reports at 1: chapter index 0 and stage index 2 are sent as Chapter 1 and Stage 3.
    // Play time keeps its fraction here, unlike in WholePlayMinutes.
    m_CustomFields = {
        {"Chapter", progress->CurrentChapterIndex() + 1},
        {"Stage", progress->CurrentStageIndex() + 1},
        {"CurrentDay", progress->CurrentDay()},
        {"PlayTimeMinute", progress->PlayTimeMinute()},
    };
    // Progression, error and resource events do not pass the fields along themselves, so they rely
    // on this global copy. Design events also hand m_CustomFields over directly.
    Platform::GameEventsService::Instance().SetGlobalFields(m_CustomFields);
}

// Reduces one segment to ASCII letters, digits, '-', '_' and '.'. Spaces become underscores and
// everything else is dropped: "Boss Fight: #2" becomes "Boss_Fight_2". Dropping ':' matters
// because SendDesignEvent uses it as the separator, and a name containing one would add a level to
// the event id. Text made only of dropped characters comes back empty.
std::string AnalyticManager::CleanParameters(std::string_view _part)
{
    std::string cleaned;
    cleaned.reserve(_part.size());
    for (const char c : _part)
    {
        const char kept = c == ' ' ? '_' : c;
        // Explicit ranges do not depend on the locale, and they also work for negative char
        // values, which std::isalnum does not accept. The bytes of non-ASCII UTF-8 characters fail
        // all three tests and are dropped.
        const bool isAsciiAlnum =
            (kept >= 'a' && kept <= 'z') || (kept >= 'A' && kept <= 'Z') || (kept >= '0' && kept <= '9');
        if (isAsciiAlnum || kept == '-' || kept == '_' || kept == '.')
            cleaned.push_back(kept);
    }
    return cleaned;
}

// Joins the cleaned parts with ':', so {"Stage", "Use_Upgrade", "Speed_3", "Normal"} becomes
// "Stage:Use_Upgrade:Speed_3:Normal". An empty part keeps its place: {"Shop", "Buy", ""} gives
// "Shop:Buy:". The order of the parts is the hierarchy of the id, so reordering them creates a
// different event.
void AnalyticManager::SendDesignEvent(const std::vector<std::string>& _parts, std::int32_t _value)
{
    UpdateCustomFields();
    std::string eventId;
    for (std::size_t i = 0; i < _parts.size(); ++i)
    {
        if (i > 0)
            eventId += ':';
        eventId += CleanParameters(_parts[i]);
    }
    // The float holds whole numbers exactly up to 16,777,216; larger values may be rounded.
    Platform::GameEventsService::Instance().NewDesignEvent(eventId, static_cast<float>(_value),
                                                           m_CustomFields);
}

// The parts are sent as they are, without CleanParameters, so callers have to build names in the
// form they want reported. The third level stays empty, and the value is the play time in whole
// minutes.
void AnalyticManager::SendProgressionEvent(eAnalyticsProgressionStatus _status, std::string_view _part1,
                                           std::string_view _part2)
{
    UpdateCustomFields();
    Platform::GameEventsService::Instance().NewProgressionEvent(_status, _part1, _part2, "",
                                                                WholePlayMinutes());
}

// The severity is fixed, so every message sent through here is filed as an error. The text is not
// cleaned, which lets callers use spaces and slashes.
void AnalyticManager::SendErrorEvent(std::string_view _message)
{
    UpdateCustomFields();
    Platform::GameEventsService::Instance().NewErrorEvent(Platform::eAnalyticsErrorSeverity::Error, _message);
}

void AnalyticManager::SendResourceEvent(Platform::eAnalyticsResourceFlowType _flow,
                                        const std::shared_ptr<DB_Currency>& _currency,
                                        const Db::BigInteger& _amount, std::string_view _source)
{
    UpdateCustomFields();
    const std::string currency = RowName(_currency);
    // Cash movements are kept out of the resource events only. CurrencySource and CurrencySink
    // still pass them to SendEvent. The test compares the row's name, so renaming that row would
    // let its events through.
    if (currency == "Cash")
        return;
    // Going through double to float leaves about seven significant digits, so large balances
    // arrive rounded. The direction is carried by the flow type, and the amount is passed on
    // without a change of sign.
    Platform::GameEventsService::Instance().NewResourceEvent(
        _flow, currency, static_cast<float>(Db::BigInt::ToDouble(_amount)), "Currency", _source);
}

// Sends one name and parameter list to two services, converting each value twice because app
// analytics gets text here and social gets typed values. Parameter order is kept, and an empty
// list is valid. Custom fields are neither refreshed nor attached, so whatever these services need
// has to be in the list.
void AnalyticManager::SendEvent(std::string_view _name, const Parameters& _parameters)
{
    std::vector<Platform::AnalyticsParameter> texts;
    Platform::SocialParameters social;
    texts.reserve(_parameters.size());
    social.reserve(_parameters.size());
    for (const auto& [parameterName, value] : _parameters)
    {
        texts.push_back({parameterName, TextOf(value)});
        social.emplace_back(parameterName, SocialValueOf(value));
    }
    Platform::AppAnalyticsService::Instance().LogEvent(_name, texts);
    // No event value is given here, so any amount travels only as a parameter. SendAdImpression is
    // the sender that fills this argument, with the ad revenue.
    Platform::SocialAppEvents::Instance().LogEvent(_name, std::nullopt, social);
}

// --- Stages and floors

void AnalyticManager::StageStarted()
{
    const auto progress = Progress();
    // Shifted to start at 1 in the same way as the custom fields, so an event and its attached
    // fields name the same chapter and stage.
    const int chapter = progress->CurrentChapterIndex() + 1;
    const int stage = progress->CurrentStageIndex() + 1;
    SendProgressionEvent(eAnalyticsProgressionStatus::Start, fmt::format("Chapter_{0}", chapter),
                         fmt::format("Stage_{0}", stage));
    SendEvent("stage_started",
              {{"chapter", fmt::format("{0}", chapter)}, {"stage", fmt::format("{0}", stage)}});
}

void AnalyticManager::StageFinished()
{
    const auto progress = Progress();
    const int chapter = progress->CurrentChapterIndex() + 1;
    const int stage = progress->CurrentStageIndex() + 1;
    // Chapter and stage share the second part here: indexes 0 and 2 give "Chapter" and "C_1_S_3",
    // where StageStarted gives "Chapter_1" and "Stage_3". The current indexes are read at call
    // time, so this has to run before progress moves on, or the next stage would be reported as
    // finished.
    SendProgressionEvent(eAnalyticsProgressionStatus::Complete, "Chapter",
                         fmt::format("C_{0}_S_{1}", chapter, stage));
    SendEvent("stage_finished",
              {{"chapter", fmt::format("{0}", chapter)}, {"stage", fmt::format("{0}", stage)}});
}

// A null floor is still reported, with an empty name and level 0. The level is the one the row
// holds at the time of the call.
void AnalyticManager::IncrementProductionStation(const std::shared_ptr<DB_CentralAirport>& _floor)
{
    SendEvent("increment_central_airport", {{"central_airport", RowName(_floor)},
                                            {"level", _floor ? _floor->CurrentIncrementalLevel() : 0}});
}

// Does more than report: it advances the upgrade counter in the player's progress. It has to be
// called exactly once per use, since a second call would shift the number of every later upgrade.
void AnalyticManager::UseStageUpgrade(const std::shared_ptr<DB_StageUpgrade>& _stageUpgrade, bool _isRewarded)
{
    const auto progress = Progress();
    const std::int32_t index = progress->CurrentStageUpgradeIndex() + 1;
    // The increased number is stored and also becomes the suffix of the type. With a stored index
    // of 4 and a type named "Speed", 5 is written back and "Speed_5" is sent to all services.
    progress->SetCurrentStageUpgradeIndex(index);
    const std::string upgradeType =
        fmt::format("{0}_{1}", _stageUpgrade ? RowName(_stageUpgrade->Type()) : std::string(), index);
    // The value here is the play time in minutes, not the count of 1 used for offers and rewards,
    // so it shows when in the game an upgrade was used.
    SendDesignEvent(
        {"Stage", "Use_Upgrade", upgradeType, std::string(Pick(_isRewarded, "Rewarded", "Normal"))},
        WholePlayMinutes());
    SendEvent("use_stage_upgrade", {{"upgrade_type", upgradeType}, {"is_rewarded", _isRewarded}});
}

// --- Offers

void AnalyticManager::ClickInvestor()
{
    SendDesignEvent({"Offers", "Investor", "Click"}, 1);
    SendEvent("click_investor", {});
}

// The design event only counts the acceptance. Currency and amount go through SendEvent, where the
// big integer is sent as text.
void AnalyticManager::AcceptInvestorOffer(const std::shared_ptr<DB_Currency>& _currency,
                                          const Db::BigInteger& _amount)
{
    SendDesignEvent({"Offers", "Investor", "Accept"}, 1);
    SendEvent("accept_investor_offer", {{"currency", RowName(_currency)}, {"amount", _amount}});
}

void AnalyticManager::DeclineInvestorOffer(const std::shared_ptr<DB_Currency>& /*_currency*/,
                                           const Db::BigInteger& /*_amount*/)
{
    SendDesignEvent({"Offers", "Investor", "Decline"}, 1);
    SendEvent("decline_investor_offer", {});
}

// The design event tells only whether the earnings were doubled; the amount and the time away are
// in the SendEvent parameters. The amount is reported as given, without applying the doubling
// here.
void AnalyticManager::CollectOfflineEarnings(const Db::BigInteger& _amount, double _offlineMinute,
                                             bool _isDoubleEarnings)
{
    SendDesignEvent(
        {"Offers", "Offline_Earnings", "Collect", std::string(Pick(_isDoubleEarnings, "Double", "Normal"))},
        1);
    SendEvent(
        "collect_offline_earnings",
        {{"amount", _amount}, {"offline_minute", _offlineMinute}, {"is_double_earnings", _isDoubleEarnings}});
}

void AnalyticManager::AcceptBoostOffer(const std::shared_ptr<DB_Boost>& _boost)
{
    SendDesignEvent({"Offers", "Boost_Offer", "Accept", BoostTypeName(_boost)}, 1);
    SendEvent("accept_boost_offer", {{"boost_type", BoostTypeName(_boost)}});
}

void AnalyticManager::DeclineBoostOffer(const std::shared_ptr<DB_Boost>& _boost)
{
    SendDesignEvent({"Offers", "Boost_Offer", "Decline", BoostTypeName(_boost)}, 1);
    SendEvent("decline_boost_offer", {{"boost_type", BoostTypeName(_boost)}});
}

void AnalyticManager::ClickQuestion(std::string_view /*_source*/) {}

// --- Daily events

void AnalyticManager::CompleteDailyChallenge(const std::shared_ptr<DB_DailyChallenge>& _dailyChallenge)
{
    const std::string day = _dailyChallenge ? RowName(_dailyChallenge->Day()) : std::string();
    // With a day row named "Day_2", type "Merge" and amount 50, the id is
    // "Daily_Challenge:Day_2:Merge_50:Complete". Collecting the reward shares the first three
    // segments, which lets the two steps be compared.
    SendDesignEvent({"Daily_Challenge", day, ChallengePart(_dailyChallenge), "Complete"}, 1);
    SendEvent("complete_daily_challenge", ChallengeParameters(_dailyChallenge));
}

void AnalyticManager::CollectDailyChallengeReward(const std::shared_ptr<DB_DailyChallenge>& _dailyChallenge,
                                                  bool _isRewarded)
{
    const std::string day = _dailyChallenge ? RowName(_dailyChallenge->Day()) : std::string();
    SendDesignEvent({"Daily_Challenge", day, ChallengePart(_dailyChallenge), "Collect_Reward",
                     std::string(Pick(_isRewarded, "Rewarded", "Normal"))},
                    1);
    Parameters parameters = ChallengeParameters(_dailyChallenge);
    // Appended to the shared list, so this event has the completion event's keys plus one.
    parameters.emplace_back("is_rewarded", _isRewarded);
    SendEvent("collect_daily_challenge_reward", parameters);
}

void AnalyticManager::DailyLoginRewardClaimed(std::string_view _day, bool _isDouble)
{
    SendDesignEvent({"Daily_Login_Reward", "Claimed", std::string(_day),
                     std::string(Pick(_isDouble, "Double", "Normal"))},
                    1);
    SendEvent("daily_login_reward_claimed", {{"day", std::string(_day)}, {"is_double", _isDouble}});
}

// The minute mark becomes part of the id, so each mark is counted separately: 30 gives
// "Minute_30". SendEvent gets the plain number.
void AnalyticManager::DailyActivityRewardClaimed(std::int32_t _minute)
{
    SendDesignEvent({"Daily_Activity_Reward", "Claimed", fmt::format("Minute_{0}", _minute)}, 1);
    SendEvent("daily_activity_reward_claimed", {{"minute", _minute}});
}

// --- Boosts, vault, shop

void AnalyticManager::ActivateBoost(const std::shared_ptr<DB_Boost>& _boost, bool _addTime)
{
    // Goes to app analytics and social only; no design event is sent for an activation.
    SendEvent("activate_boost", {{"boost_type", BoostTypeName(_boost)}, {"add_time", _addTime}});
}

void AnalyticManager::UnlockVaultItem(const std::shared_ptr<DB_VaultItem>& _vaultItem, bool _isRewarded)
{
    SendDesignEvent(
        {"Vault", "Unlock", RowName(_vaultItem), std::string(Pick(_isRewarded, "Rewarded", "Gem"))}, 1);
    SendEvent("unlock_vault_item", {{"vault_item", RowName(_vaultItem)}, {"is_rewarded", _isRewarded}});
}

void AnalyticManager::UpgradeVaultItem(const std::shared_ptr<DB_VaultItem>& _vaultItem, bool _isRewarded)
{
    // The event value is the item's level as the row holds it now, or 0 for a null item. Calling
    // this before the level is raised reports the old level, calling it after reports the new one.
    SendDesignEvent(
        {"Vault", "Upgrade", RowName(_vaultItem), std::string(Pick(_isRewarded, "Rewarded", "Gem"))},
        _vaultItem ? _vaultItem->CurrentUpgradeLevel() : 0);
    SendEvent("upgrade_vault_item", {{"vault_item", RowName(_vaultItem)}, {"is_rewarded", _isRewarded}});
}

void AnalyticManager::OpenShop()
{
    SendDesignEvent({"Shop", "Open"}, 1);
    SendEvent("open_shop", {});
}

void AnalyticManager::CloseShop()
{
    // Unlike opening, closing the shop has no design event, so the game-events service sees only
    // the opening.
    SendEvent("close_shop", {});
}

void AnalyticManager::BuyShopItem(const std::shared_ptr<DB_ShopItem>& _shopItem)
{
    SendDesignEvent({"Shop", "Buy", RowName(_shopItem)}, 1);
    SendEvent("buy_shop_item", {{"shop_item", RowName(_shopItem)}});
}

// --- In-app purchases

void AnalyticManager::IAPInitializeFailed(std::string_view _error)
{
    SendErrorEvent(fmt::format("IAP_Initialize_Failed / Error : {0}", _error));
}

void AnalyticManager::IAPPurchaseFailed(const std::shared_ptr<DB_ShopItem>& /*_shopItem*/,
                                        std::string_view _error)
{
    SendErrorEvent(fmt::format("IAP_Purchase_Failed / Error : {0}", _error));
}

// Reports one purchase to three services in turn: a business event, an attribution event and a
// social event. A null shop item, or one without a catalog entry, leaves the names, token and
// product id empty, but all three calls are still made.
void AnalyticManager::TrackPurchase(const StorePurchaseInfo& _purchase,
                                    const std::shared_ptr<DB_ShopItem>& _shopItem)
{
    const std::shared_ptr<DB_InAppPurchaseCatalog> catalog = _shopItem ? _shopItem->IAPProduct() : nullptr;
    const std::string category = _shopItem ? RowName(_shopItem->Shop()) : std::string();
    const std::string itemName = RowName(_shopItem);

    Platform::AttributionEvent purchaseEvent;
    purchaseEvent.EventToken = catalog ? catalog->AttributionEventID() : std::string();
    purchaseEvent.SetRevenue(_purchase.LocalizedPrice, _purchase.IsoCurrencyCode);
    // This service takes whole minor units, while the attribution event above takes the decimal
    // price: 4.99 is passed here as 499.
    Platform::GameEventsService::Instance().NewBusinessEvent(
        _purchase.IsoCurrencyCode, MinorUnits(_purchase.LocalizedPrice), category, itemName, "Shop");
    purchaseEvent.ProductId = catalog ? catalog->DRDProductID() : std::string();
    // Token, revenue and product id must all be set by this point, because the event is handed
    // over here.
    Platform::AttributionService::Instance().TrackEvent(purchaseEvent);

    using Social = Platform::SocialAppEvents;
    Social::Instance().LogEvent(Social::kEventPurchased, std::nullopt,
                                {{std::string(Social::kParameterNumItems), std::int64_t{1}},
                                 {std::string(Social::kParameterContentType), category},
                                 {std::string(Social::kParameterContentId), itemName},
                                 {std::string(Social::kParameterCurrency), _purchase.IsoCurrencyCode}});
}

// --- Wallet

void AnalyticManager::CurrencySource(const std::shared_ptr<DB_Currency>& _currency,
                                     const Db::BigInteger& _amount, std::string_view _source)
{
    // Both calls are needed: the resource event skips Cash and rounds the amount to a float, while
    // SendEvent covers every currency and sends the amount as text.
    SendResourceEvent(Platform::eAnalyticsResourceFlowType::Source, _currency, _amount, _source);
    SendEvent("currency_source",
              {{"currency", RowName(_currency)}, {"amount", _amount}, {"source", std::string(_source)}});
}

void AnalyticManager::CurrencySink(const std::shared_ptr<DB_Currency>& _currency,
                                   const Db::BigInteger& _amount, std::string_view _source)
{
    SendResourceEvent(Platform::eAnalyticsResourceFlowType::Sink, _currency, _amount, _source);
    SendEvent("currency_sink",
              {{"currency", RowName(_currency)}, {"amount", _amount}, {"source", std::string(_source)}});
}

// --- Cloud save

void AnalyticManager::UserEnableCloudSave(std::string_view _source)
{
    SendEvent("user_enable_cloud_save", {{"source", std::string(_source)}});
}

void AnalyticManager::UserDisableCloudSave(std::string_view _source)
{
    SendEvent("user_disable_cloud_save", {{"source", std::string(_source)}});
}

void AnalyticManager::UserCancelCloudSaveWarning(std::string_view _source)
{
    SendEvent("user_cancel_cloud_save_warning", {{"source", std::string(_source)}});
}

// --- Loot boxes and character items

void AnalyticManager::OpenLootBox(const std::shared_ptr<DB_LootBox>& _lootBox)
{
    SendEvent("open_loot_box", {{"loot_box", RowName(_lootBox)}});
}

void AnalyticManager::AddLootBox(const std::shared_ptr<DB_LootBox>& _lootBox, std::string_view _source)
{
    SendEvent("add_loot_box", {{"loot_box", RowName(_lootBox)}, {"source", std::string(_source)}});
}

void AnalyticManager::AddCharacterItem(const std::shared_ptr<DB_CharacterItem>& _item,
                                       std::string_view _source)
{
    SendEvent("add_character_item", {{"character_item", RowName(_item)}, {"source", std::string(_source)}});
}

void AnalyticManager::RemoveCharacterItem(const std::shared_ptr<DB_CharacterItem>& _item,
                                          std::string_view _source)
{
    SendEvent("remove_character_item",
              {{"character_item", RowName(_item)}, {"source", std::string(_source)}});
}

void AnalyticManager::AddCharacterItemBluePrint(
    const std::shared_ptr<DB_CharacterItemBluePrint>& /*_bluePrint*/, std::string_view /*_source*/)
{
}

void AnalyticManager::RemoveCharacterItemBluePrint(
    const std::shared_ptr<DB_CharacterItemBluePrint>& /*_bluePrint*/, std::string_view /*_source*/)
{
}

void AnalyticManager::UpgradeCharacterItem(
    const std::shared_ptr<DB_MainCharacterItemInventory>& _inventoryItem, bool _isLevelUp)
{
    const std::shared_ptr<DB_ViewMainCharacterInventoryItem> held =
        _inventoryItem ? _inventoryItem->Item() : nullptr;
    // An inventory entry can hold different kinds of row, so the cast picks out character items. A
    // null entry, a null view or another row type ends the method without an event. The pointer
    // refers to the row behind held, which therefore has to stay alive until the name has been
    // read.
    const auto* item = held ? dynamic_cast<const DB_CharacterItem*>(&held->Row()) : nullptr;
    if (item == nullptr)
        return;
    SendDesignEvent({"Inventory", "Character_Item", "Upgrade", item->Name(),
                     std::string(Pick(_isLevelUp, "Level_Up", "Upgrade"))},
                    1);
}

void AnalyticManager::ForgeCharacterItemBluePrint(
    const std::shared_ptr<DB_CharacterItemBluePrint>& _bluePrint)
{
    // The last segment names the item the blueprint belongs to, not the blueprint itself. It is
    // empty when either of the two is null.
    SendDesignEvent({"Inventory", "Character_Item_Blue_Print", "Forge",
                     _bluePrint ? RowName(_bluePrint->CharacterItem()) : std::string()},
                    1);
}

void AnalyticManager::EquipCharacterItem(
    const std::shared_ptr<DB_MainCharacterItemInventory>& /*_characterItem*/,
    const std::shared_ptr<DB_MainCharacterEquipment>& /*_slot*/)
{
}

void AnalyticManager::UnEquipCharacterItem(
    const std::shared_ptr<DB_MainCharacterItemInventory>& /*_characterItem*/,
    const std::shared_ptr<DB_MainCharacterEquipment>& /*_slot*/)
{
}

// --- Player level and tutorial

void AnalyticManager::PlayerLevelUp()
{
    // Expects the level to have been raised already: at level 5 this reports level 4 as complete
    // and then level 5 as started. Called earlier, both reports would be one level too low.
    const std::int32_t previous = Progress()->CurrentPlayerLevel() - 1;
    // At level 1 there is no earlier level to complete, as previous is 0, so only the start is
    // reported.
    if (previous > 0)
    {
        SendProgressionEvent(eAnalyticsProgressionStatus::Complete, "PlayerLevel",
                             fmt::format("Level_{0}", previous));
        SendEvent("player_level_up", {{"level", previous}});
    }
    PlayerLevelStart();
}

void AnalyticManager::PlayerLevelStart()
{
    const std::int32_t level = Progress()->CurrentPlayerLevel();
    SendProgressionEvent(eAnalyticsProgressionStatus::Start, "PlayerLevel", fmt::format("Level_{0}", level));
    SendEvent("player_level_start", {{"level", level}});
}

// Name and step are joined without a separator, so "Intro" and "2" become "Intro2".
// TutorialComplete builds the same text, which is what allows a start to be matched with its
// completion; both have to change together.
void AnalyticManager::TutorialStart(std::string_view _tutorialName, std::string_view _stepName)
{
    SendProgressionEvent(eAnalyticsProgressionStatus::Start, "Tutorial",
                         fmt::format("{0}{1}", _tutorialName, _stepName));
}

void AnalyticManager::TutorialComplete(std::string_view _tutorialName, std::string_view _stepName)
{
    SendProgressionEvent(eAnalyticsProgressionStatus::Complete, "Tutorial",
                         fmt::format("{0}{1}", _tutorialName, _stepName));
}

// --- Ads

Platform::eAnalyticsAdError AnalyticManager::GetAdError(int _errorCode)
{
    namespace Code = Platform::Ads::AdErrorCode;
    // Several ad error codes fold into one analytics category, so the exact code cannot be
    // recovered from the report.
    switch (_errorCode)
    {
    case Code::Unspecified:
        return Platform::eAnalyticsAdError::Undefined;
    case Code::NoFill:
        return Platform::eAnalyticsAdError::NoFill;
    // All three are connection problems and count as offline, which keeps them apart from NoFill,
    // where no ad was available.
    case Code::NetworkError:
    case Code::NetworkTimeout:
    case Code::NoNetwork:
        return Platform::eAnalyticsAdError::Offline;
    case Code::DisplayFailed:
        return Platform::eAnalyticsAdError::InternalError;
    case Code::InvalidAdUnitId:
        return Platform::eAnalyticsAdError::InvalidRequest;
    case Code::FullscreenAdNotReady:
    case Code::AdLoadFailed:
        return Platform::eAnalyticsAdError::UnableToPrecache;
    // Codes without a case of their own end up as Unknown, which stays distinct from Undefined,
    // the result for the explicit Unspecified code.
    default:
        return Platform::eAnalyticsAdError::Unknown;
    }
}

namespace
{

// An empty network name is replaced by the bidding label, so ad events always name a source. The
// view may point into _adInfo and must not outlive it; callers use it within a single call.
std::string_view NetworkNameOf(const Platform::Ads::AdInfo& _adInfo)
{
    return _adInfo.NetworkName.empty() ? AnalyticManager::kBiddingNetworkName
                                       : std::string_view(_adInfo.NetworkName);
}

} // namespace

void AnalyticManager::SendAdEvent(eAnalyticsAdAction _action, Platform::eAnalyticsAdType _adType,
                                  std::string_view _placement, const Platform::Ads::AdInfo& _adInfo)
{
    // Reaches the game-events service only and does not refresh the custom fields, so the global
    // fields from the last update apply.
    Platform::GameEventsService::Instance().NewAdEvent(_action, _adType, NetworkNameOf(_adInfo), _placement);
}

void AnalyticManager::SendAdImpression(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                                       const Platform::Ads::AdInfo& _adInfo)
{
    // Revenue is passed twice, as the event's float value and as a parameter in full precision.
    // The network name is sent as it is, so it can be empty here where SendAdEvent would send the
    // bidding label.
    Platform::SocialAppEvents::Instance().LogEvent("AdImpression", static_cast<float>(_adInfo.RevenueUsd),
                                                   {{"ad_platform", std::string("mobile")},
                                                    {"ad_source", _adInfo.NetworkName},
                                                    {"ad_type", std::string(Platform::ToString(_adType))},
                                                    {"ad_placement", std::string(_placement)},
                                                    {"revenue", _adInfo.RevenueUsd},
                                                    {"currency", std::string(kUsd)}});
}

void AnalyticManager::AdRequested(Platform::eAnalyticsAdType /*_adType*/) {}

void AnalyticManager::AdLoaded(Platform::eAnalyticsAdType _adType, const Platform::Ads::AdInfo& _adInfo)
{
    // No placement is passed to this method, so the name of the ad type fills that slot.
    SendAdEvent(eAnalyticsAdAction::Loaded, _adType, Platform::ToString(_adType), _adInfo);
}

void AnalyticManager::AdLoadFailed(Platform::eAnalyticsAdType /*_adType*/, std::string_view /*_placement*/,
                                   const Platform::Ads::AdErrorInfo& /*_errorInfo*/)
{
}

void AnalyticManager::AdDisplayed(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                                  const Platform::Ads::AdInfo& _adInfo)
{
    SendAdEvent(eAnalyticsAdAction::Show, _adType, _placement, _adInfo);
}

void AnalyticManager::AdDisplayFailed(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                                      const Platform::Ads::AdErrorInfo& _errorInfo,
                                      const Platform::Ads::AdInfo& _adInfo)
{
    // Calls the service directly because SendAdEvent has no room for the error category, which is
    // added here as an extra argument.
    Platform::GameEventsService::Instance().NewAdEvent(eAnalyticsAdAction::FailedShow, _adType,
                                                       NetworkNameOf(_adInfo), _placement,
                                                       GetAdError(_errorInfo.Code));
}

void AnalyticManager::AdClicked(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                                const Platform::Ads::AdInfo& _adInfo)
{
    SendAdEvent(eAnalyticsAdAction::Clicked, _adType, _placement, _adInfo);
    SendAdImpression(_adType, _placement, _adInfo);
}

// One payment is reported to social, app analytics and attribution. The game-events service is not
// called here; DOInitialization subscribes it to impression revenue separately.
void AnalyticManager::AdRevenuePaid(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                                    const Platform::Ads::AdInfo& _adInfo)
{
    SendAdImpression(_adType, _placement, _adInfo);

    // Built once and reused for every event name below. The revenue stays a number here, whereas
    // SendEvent would turn it into text.
    const std::vector<Platform::AnalyticsParameter> revenue = {
        {"ad_platform", std::string(kMediationPlatformName)},
        {"ad_source", _adInfo.NetworkName},
        {"ad_format", std::string(Platform::ToString(_adType))},
        {"ad_unit_name", _adInfo.AdUnitId},
        {"creative_id", _adInfo.CreativeId},
        {"value", _adInfo.RevenueUsd},
        {"currency", std::string(kUsd)},
    };
    Platform::AppAnalyticsService& appAnalytics = Platform::AppAnalyticsService::Instance();
    // The same payment goes out under three names with identical parameters, so adding up revenue
    // across these names would count it three times.
    for (const std::string_view eventName : {"ad_revenue", "ad_impression", "custom_ad_revenue"})
        appAnalytics.LogEvent(eventName, revenue);

    Platform::AttributionAdRevenue adRevenue;
    adRevenue.Source = Platform::AttributionService::kAdRevenueSourceMediation;
    adRevenue.SetRevenue(_adInfo.RevenueUsd, std::string(kUsd));
    adRevenue.AdRevenueNetwork = _adInfo.NetworkName;
    adRevenue.AdRevenueUnit = _adInfo.AdUnitId;
    // This is the placement stored in the ad info, while the social impression above uses the one
    // passed by the caller; the two may differ.
    adRevenue.AdRevenuePlacement = _adInfo.Placement;
    adRevenue.AddCallbackParameter("ad_format", std::string(Platform::ToString(_adType)));
    adRevenue.AddCallbackParameter("network_placement", _adInfo.NetworkPlacement);
    adRevenue.AddCallbackParameter("creative_id", _adInfo.CreativeId);
    // The revenue, network, unit, placement and callback parameters have to be filled in before
    // this call, which hands the record over.
    Platform::AttributionService::Instance().TrackAdRevenue(adRevenue);
}

void AnalyticManager::AdRewardReceived(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                                       const Platform::Ads::AdInfo& _adInfo)
{
    // Reports that a reward was earned; nothing is granted to the player here.
    SendAdEvent(eAnalyticsAdAction::RewardReceived, _adType, _placement, _adInfo);
}

void AnalyticManager::AdHidden(Platform::eAnalyticsAdType /*_adType*/, std::string_view /*_placement*/,
                               const Platform::Ads::AdInfo& /*_adInfo*/)
{
}

} // namespace QF::Core::Managers
