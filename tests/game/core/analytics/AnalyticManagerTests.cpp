/*
 * Drives one live AnalyticManager and compares, record by record, what it hands to the
 * game-analytics, app-analytics, social and attribution services. The services write to a shared
 * recorder, which the fixture empties once the manager is built, so a test reads back what its own
 * calls sent. Expected records are JSON values from small helpers that read the same player
 * progress as the manager. Progress must therefore be set before an expectation is built, and no
 * frame may run between building it and the call it describes, because the play time in it would
 * move on.
 */
#include "AnalyticsSceneTest.h"

#include <DB_Boost.h>
#include <DB_BoostType.h>
#include <DB_CentralAirport.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>
#include <DB_DailyChallenge.h>
#include <DB_InAppPurchaseCatalog.h>
#include <DB_LootBox.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_PlayerLevel.h>
#include <DB_PlayerProgress.h>
#include <DB_Shop.h>
#include <DB_ShopItem.h>
#include <DB_StageUpgrade.h>
#include <DB_VaultItem.h>
#include <platform/ads/AdInfo.h>

#include <fmt/format.h>

#include <functional>

namespace
{

using Platform::eAnalyticsAdType;
using QF::Core::Managers::AnalyticManager;

// The row is shared: a value set through this pointer changes what the manager reports next and
// what the helpers below expect. Tests use it to set up the chapter, stage and play time and to
// read back what the manager changed.
std::shared_ptr<DB_PlayerProgress> Progress()
{
    return DB_PlayerProgress::E_Default();
}

// The game-analytics records other than the global-field refreshes, as {"event": ..., "fields": ...}.
nlohmann::json GameEventsEvents()
{
    // Starts as an explicit array because a default JSON value is null, and null does not equal
    // the empty array that cases without events expect. The records keep the order in which they
    // were sent, so comparing two such arrays also checks the order.
    nlohmann::json events = nlohmann::json::array();
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("game-analytics"))
        if (record.Event != "set_global_custom_event_fields")
            events.push_back({{"event", record.Event}, {"fields", record.Fields}});
    return events;
}

// The named events sent to the app-analytics service, as {"name": ..., "parameters": ...}.
nlohmann::json AppAnalyticsEvents()
{
    // The fields of a log_event record already have the name and parameters shape, so they are
    // taken whole. Records with another event name are left out, and as above the result is an
    // empty array, not null, when nothing was sent.
    nlohmann::json events = nlohmann::json::array();
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("app-analytics"))
        if (record.Event == "log_event")
            events.push_back(record.Fields);
    return events;
}

// Progress counts chapters and stages from 0 while the reports count from 1: chapter index 1 and
// stage index 2 give Chapter 2 and Stage 3. The values are read at the moment of the call, so this
// is a snapshot that later changes to the progress do not reach.
nlohmann::json GlobalFields()
{
    const auto progress = Progress();
    return {{"Chapter", progress->CurrentChapterIndex() + 1},
            {"Stage", progress->CurrentStageIndex() + 1},
            {"CurrentDay", progress->CurrentDay()},
            {"PlayTimeMinute", progress->PlayTimeMinute()}};
}

// The expected design event has the global fields nested inside it, taken as they are now. Call
// this after the progress is set up. An expectation built earlier would hold the old chapter,
// stage or play time and fail for a reason unrelated to the event.
nlohmann::json Design(const std::string& _id, float _value)
{
    return {{"event", "design"},
            {"fields", {{"event_id", _id}, {"value", _value}, {"fields", GlobalFields()}}}};
}

// The score is the play time cut to whole minutes, so 12.9 minutes count as 12. The third
// progression part is expected to be present and empty, not absent, and the comparison would fail
// if the key were missing.
nlohmann::json Progression(const char* _status, const std::string& _part1, const std::string& _part2)
{
    return {{"event", "progression"},
            {"fields",
             {{"status", _status},
              {"progression01", _part1},
              {"progression02", _part2},
              {"progression03", ""},
              {"score", static_cast<int>(Progress()->PlayTimeMinute())}}}};
}

// The message is compared as one whole string, so callers pass it with its prefix, as in
// "IAP_Initialize_Failed / Error : NoProductsAvailable".
nlohmann::json Error(const std::string& _message)
{
    return {{"event", "error"}, {"fields", {{"severity", "Error"}, {"message", _message}}}};
}

// The default is an empty object because an event sent without parameters is recorded with an
// empty object. A default-built JSON value would be null and would not match it.
nlohmann::json Named(const char* _name, nlohmann::json _parameters = nlohmann::json::object())
{
    return {{"name", _name}, {"parameters", std::move(_parameters)}};
}

// The values differ from one another so that two swapped fields show up in a comparison. The
// placement in particular is unlike the "Spin" and "Banner" that tests pass as arguments, which
// reveals whether a service was given the caller's placement or the one from the ad info.
Platform::Ads::AdInfo SampleAdInfo()
{
    Platform::Ads::AdInfo info;
    info.NetworkName = "SimNetwork";
    info.RevenueUsd = 0.0125;
    info.AdUnitId = "unit-r";
    info.CreativeId = "creative-7";
    info.Placement = "network-side placement";
    info.NetworkPlacement = "np-1";
    return info;
}

// Gives each test a freshly built manager and an empty recorder. Tests can then index records from
// 0 and compare whole lists without allowing for what start-up sent.
class AnalyticManagerTest : public AnalyticsSceneTest
{
protected:
    void SetUp() override
    {
        AnalyticsSceneTest::SetUp();
        m_Manager = &BuildAnalytics();
        // Has to come after the manager is built. Cleared earlier, the recorder would still hold
        // anything sent while the scene started, and checks on counts and on the first record
        // would be off.
        Platform::ServiceRecorder::Clear();
    }

    // Not owned: the manager lives and dies with its game object in the scene. A test that
    // destroys that object sets this to null so that no dangling pointer is left.
    AnalyticManager* m_Manager = nullptr;
};

// The manager's play-time loop waits one second between steps. Destroying the manager during such
// a wait must end the loop for good, without a last step when the wait would have run out.
TEST_F(AnalyticManagerTest, DestroyedInTheMiddleOfThePlayTimeWaitTheLoopNeverResumes)
{
    const float before = Progress()->PlayTimeMinute();
    // At 60 frames a second this is 1.5 seconds, so the loop has counted a step after the first
    // second and is halfway through its next wait. A multiple of 60 would put the destruction on
    // the edge of a step instead of inside the wait.
    for (int frame = 0; frame < 90; ++frame)
        RunFrame();
    const float counted = Progress()->PlayTimeMinute();
    EXPECT_GT(counted, before) << "the loop counts while the manager lives";
    Engine::GameObject::Destroy(&m_Manager->gameObject());
    m_Manager = nullptr;
    // Five seconds, long enough for the interrupted wait to run out and for several more steps to
    // follow if the loop were still alive. The check after it is exact because not even one step
    // may be added.
    for (int frame = 0; frame < 300; ++frame)
        RunFrame();
    EXPECT_EQ(Progress()->PlayTimeMinute(), counted);
}

// --- Design ids and no-ad reasons

TEST_F(AnalyticManagerTest, DesignIdPartsAreCleaned)
{
    // Letters, digits, hyphen, underscore and dot stay, a space becomes an underscore and other
    // characters are dropped. The colon must go because it separates the parts of a design id such
    // as "Shop:Open". Spaces are neither trimmed nor merged, so two give two underscores. Accented
    // letters vanish whole: in "Café Ünique" both are removed and the space between them remains,
    // giving "Caf_nique".
    const std::pair<const char*, const char*> cases[] = {
        {"Rooftop Bar #2", "Rooftop_Bar_2"},
        {"a:b", "ab"},
        {"", ""},
        {"x-y_z.1", "x-y_z.1"},
        {"Café Ünique", "Caf_nique"},
        {"  ", "__"},
        {"(Tip) Jar!", "Tip_Jar"},
    };
    for (const auto& [part, cleaned] : cases)
        EXPECT_EQ(AnalyticManager::CleanParameters(part), cleaned) << part;
}

TEST_F(AnalyticManagerTest, MediationErrorCodesGiveTheNoAdReason)
{
    // Several codes may share one reason, as the three Offline rows do. Undefined and Unknown are
    // separate results: -1 has its own row, while 0 and 500 stand for codes with no specific
    // reason and fall through to Unknown.
    const std::pair<int, Platform::eAnalyticsAdError> cases[] = {
        {-1, Platform::eAnalyticsAdError::Undefined},
        {204, Platform::eAnalyticsAdError::NoFill},
        {-1000, Platform::eAnalyticsAdError::Offline},
        {-1001, Platform::eAnalyticsAdError::Offline},
        {-1009, Platform::eAnalyticsAdError::Offline},
        {-4205, Platform::eAnalyticsAdError::InternalError},
        {-5603, Platform::eAnalyticsAdError::InvalidRequest},
        {-24, Platform::eAnalyticsAdError::UnableToPrecache},
        {-5001, Platform::eAnalyticsAdError::UnableToPrecache},
        {0, Platform::eAnalyticsAdError::Unknown},
        {500, Platform::eAnalyticsAdError::Unknown},
    };
    for (const auto& [code, reason] : cases)
        EXPECT_EQ(AnalyticManager::GetAdError(code), reason) << code;
}

// --- The event table

struct EventCase
{
    // Shown in the failure trace, since all cases run inside a single test and a failed comparison
    // would not otherwise say which operation it belongs to.
    std::string Name;
    // Many of these lambdas capture the test's local variables by reference, so a case must not
    // outlive the test body that builds it.
    std::function<void(AnalyticManager&)> Call;
    nlohmann::json GameEvents; // expected events, refreshes of the global fields left out
    nlohmann::json Named;      // expected app-analytics events
};

// One table for the operations whose output follows directly from their arguments. Operations that
// depend on further state, such as level-ups, currency changes and purchases, have their own tests
// below.
TEST_F(AnalyticManagerTest, EachOperationSendsItsEvents)
{
    // These values are set before the table because the expectations are computed while it is
    // built. Chapter index 1 and stage index 2 are what give "Chapter_2", "Stage_3" and "C_2_S_3"
    // below. The upgrade index starts at 0 because using an upgrade raises it first, so the report
    // reads "Profit_1".
    auto progress = Progress();
    progress->SetCurrentChapterIndex(1);
    progress->SetCurrentStageIndex(2);
    progress->SetCurrentStageUpgradeIndex(0);
    const auto floor = DB_CentralAirport::GetEntity("C1_Rooms");
    const auto upgrade = DB_StageUpgrade::GetEntity("Profit 1");
    const auto challenge = DB_DailyChallenge::GetEntity("Day 1 WatchAds");
    // Read from the data instead of written out, so that a change to the challenge's amount does
    // not break the table. It is formatted as text because it becomes part of an event id and of a
    // text parameter.
    const std::string required = fmt::format("{0}", challenge->RequiredAmount());
    const auto boost = DB_Boost::E_Boostx2();
    const std::string boostType = boost->BoostType()->Name();
    const auto vault = DB_VaultItem::GetEntity("Tip Jar");
    const std::string vaultLevel = fmt::format("{0}", vault->CurrentUpgradeLevel());
    const auto shopItem = DB_ShopItem::GetEntity("Starter Bundle");
    const auto lootBox = DB_LootBox::GetEntity("Wooden Crate");
    const auto item = DB_CharacterItem::GetEntity("Bellhop Cap");
    const auto bluePrint = DB_CharacterItemBluePrint::GetEntity("Concierge Hat Blueprint");
    const auto gem = DB_Currency::E_Gem();
    // Thirty digits, more than a 64-bit integer can hold. The full digits expected below show that
    // the amount is sent as text without passing through a number type that would round or
    // overflow it.
    const Db::BigInteger big("123456789012345678901234567890");

    // The expectations are fixed here, before any case runs, and no frame runs until the last one
    // is done, so the play time inside them stays valid. It is still below one minute, which is
    // why the stage-upgrade event has the value 0. App-analytics parameters are text throughout,
    // with booleans spelled "True" and "False".
    const std::vector<EventCase> cases = {
        {.Name = "StageStarted",
         .Call = [](AnalyticManager& _m) { _m.StageStarted(); },
         .GameEvents = {Progression("Start", "Chapter_2", "Stage_3")},
         .Named = {Named("stage_started", {{"chapter", "2"}, {"stage", "3"}})}},
        {.Name = "StageFinished",
         .Call = [](AnalyticManager& _m) { _m.StageFinished(); },
         .GameEvents = {Progression("Complete", "Chapter", "C_2_S_3")},
         .Named = {Named("stage_finished", {{"chapter", "2"}, {"stage", "3"}})}},
        {.Name = "IncrementProductionStation",
         .Call = [&](AnalyticManager& _m) { _m.IncrementProductionStation(floor); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("increment_central_airport",
                {{"central_airport", "C1_Rooms"},
                 {"level", fmt::format("{0}", floor->CurrentIncrementalLevel())}})}},
        {.Name = "UseStageUpgrade",
         .Call = [&](AnalyticManager& _m) { _m.UseStageUpgrade(upgrade, true); },
         .GameEvents = {Design("Stage:Use_Upgrade:Profit_1:Rewarded", 0.0f)},
         .Named = {Named("use_stage_upgrade", {{"upgrade_type", "Profit_1"}, {"is_rewarded", "True"}})}},
        {.Name = "ClickInvestor",
         .Call = [](AnalyticManager& _m) { _m.ClickInvestor(); },
         .GameEvents = {Design("Offers:Investor:Click", 1.0f)},
         .Named = {Named("click_investor")}},
        {.Name = "AcceptInvestorOffer",
         .Call = [&](AnalyticManager& _m) { _m.AcceptInvestorOffer(gem, big); },
         .GameEvents = {Design("Offers:Investor:Accept", 1.0f)},
         .Named = {Named("accept_investor_offer",
                {{"currency", "Gem"}, {"amount", "123456789012345678901234567890"}})}},
        {.Name = "DeclineInvestorOffer",
         .Call = [&](AnalyticManager& _m) { _m.DeclineInvestorOffer(gem, big); },
         .GameEvents = {Design("Offers:Investor:Decline", 1.0f)},
         .Named = {Named("decline_investor_offer")}},
        {.Name = "CollectOfflineEarnings",
         .Call = [&](AnalyticManager& _m) { _m.CollectOfflineEarnings(big, 12.5, true); },
         .GameEvents = {Design("Offers:Offline_Earnings:Collect:Double", 1.0f)},
         .Named = {Named("collect_offline_earnings", {{"amount", "123456789012345678901234567890"},
                                             {"offline_minute", "12.5"},
                                             {"is_double_earnings", "True"}})}},
        {.Name = "CompleteDailyChallenge",
         .Call = [&](AnalyticManager& _m) { _m.CompleteDailyChallenge(challenge); },
         .GameEvents = {Design("Daily_Challenge:Day_1:WatchAds_" + required + ":Complete", 1.0f)},
         .Named = {Named("complete_daily_challenge",
                {{"day", "Day 1"}, {"challenge_type", "WatchAds"}, {"required_amount", required}})}},
        {.Name = "CollectDailyChallengeReward",
         .Call = [&](AnalyticManager& _m) { _m.CollectDailyChallengeReward(challenge, false); },
         .GameEvents = {Design("Daily_Challenge:Day_1:WatchAds_" + required + ":Collect_Reward:Normal", 1.0f)},
         .Named = {Named("collect_daily_challenge_reward", {{"day", "Day 1"},
                                                   {"challenge_type", "WatchAds"},
                                                   {"required_amount", required},
                                                   {"is_rewarded", "False"}})}},
        {.Name = "ActivateBoost",
         .Call = [&](AnalyticManager& _m) { _m.ActivateBoost(boost, false); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("activate_boost", {{"boost_type", boostType}, {"add_time", "False"}})}},
        {.Name = "AcceptBoostOffer",
         .Call = [&](AnalyticManager& _m) { _m.AcceptBoostOffer(boost); },
         .GameEvents = {Design("Offers:Boost_Offer:Accept:" + AnalyticManager::CleanParameters(boostType), 1.0f)},
         .Named = {Named("accept_boost_offer", {{"boost_type", boostType}})}},
        {.Name = "DeclineBoostOffer",
         .Call = [&](AnalyticManager& _m) { _m.DeclineBoostOffer(boost); },
         .GameEvents = {Design("Offers:Boost_Offer:Decline:" + AnalyticManager::CleanParameters(boostType), 1.0f)},
         .Named = {Named("decline_boost_offer", {{"boost_type", boostType}})}},
        {.Name = "UnlockVaultItem",
         .Call = [&](AnalyticManager& _m) { _m.UnlockVaultItem(vault, false); },
         .GameEvents = {Design("Vault:Unlock:Tip_Jar:Gem", 1.0f)},
         .Named = {Named("unlock_vault_item", {{"vault_item", "Tip Jar"}, {"is_rewarded", "False"}})}},
        {.Name = "UpgradeVaultItem",
         .Call = [&](AnalyticManager& _m) { _m.UpgradeVaultItem(vault, true); },
         .GameEvents = {Design("Vault:Upgrade:Tip_Jar:Rewarded", static_cast<float>(vault->CurrentUpgradeLevel()))},
         .Named = {Named("upgrade_vault_item", {{"vault_item", "Tip Jar"}, {"is_rewarded", "True"}})}},
        {.Name = "OpenShop",
         .Call = [](AnalyticManager& _m) { _m.OpenShop(); },
         .GameEvents = {Design("Shop:Open", 1.0f)},
         .Named = {Named("open_shop")}},
        {.Name = "CloseShop",
         .Call = [](AnalyticManager& _m) { _m.CloseShop(); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("close_shop")}},
        {.Name = "BuyShopItem",
         .Call = [&](AnalyticManager& _m) { _m.BuyShopItem(shopItem); },
         .GameEvents = {Design("Shop:Buy:Starter_Bundle", 1.0f)},
         .Named = {Named("buy_shop_item", {{"shop_item", "Starter Bundle"}})}},
        {.Name = "IAPInitializeFailed",
         .Call = [](AnalyticManager& _m) { _m.IAPInitializeFailed("NoProductsAvailable"); },
         .GameEvents = {Error("IAP_Initialize_Failed / Error : NoProductsAvailable")},
         .Named = nlohmann::json::array()},
        {.Name = "IAPPurchaseFailed",
         .Call = [&](AnalyticManager& _m) { _m.IAPPurchaseFailed(shopItem, "UserCancelled"); },
         .GameEvents = {Error("IAP_Purchase_Failed / Error : UserCancelled")},
         .Named = nlohmann::json::array()},
        {.Name = "UserEnableCloudSave",
         .Call = [](AnalyticManager& _m) { _m.UserEnableCloudSave("UIPopupSettings"); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("user_enable_cloud_save", {{"source", "UIPopupSettings"}})}},
        {.Name = "UserDisableCloudSave",
         .Call = [](AnalyticManager& _m) { _m.UserDisableCloudSave("UIPopupSettings"); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("user_disable_cloud_save", {{"source", "UIPopupSettings"}})}},
        {.Name = "UserCancelCloudSaveWarning",
         .Call = [](AnalyticManager& _m) { _m.UserCancelCloudSaveWarning("UIScreenShop"); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("user_cancel_cloud_save_warning", {{"source", "UIScreenShop"}})}},
        {.Name = "OpenLootBox",
         .Call = [&](AnalyticManager& _m) { _m.OpenLootBox(lootBox); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("open_loot_box", {{"loot_box", "Wooden Crate"}})}},
        {.Name = "AddLootBox",
         .Call = [&](AnalyticManager& _m) { _m.AddLootBox(lootBox, "Shop"); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("add_loot_box", {{"loot_box", "Wooden Crate"}, {"source", "Shop"}})}},
        {.Name = "AddCharacterItem",
         .Call = [&](AnalyticManager& _m) { _m.AddCharacterItem(item, "Loot Box"); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("add_character_item", {{"character_item", "Bellhop Cap"}, {"source", "Loot Box"}})}},
        {.Name = "RemoveCharacterItem",
         .Call = [&](AnalyticManager& _m) { _m.RemoveCharacterItem(item, "Forge"); },
         .GameEvents = nlohmann::json::array(),
         .Named = {Named("remove_character_item", {{"character_item", "Bellhop Cap"}, {"source", "Forge"}})}},
        {.Name = "ForgeCharacterItemBluePrint",
         .Call = [&](AnalyticManager& _m) { _m.ForgeCharacterItemBluePrint(bluePrint); },
         .GameEvents = {Design("Inventory:Character_Item_Blue_Print:Forge:" +
                     AnalyticManager::CleanParameters(bluePrint->CharacterItem()->Name()),
                 1.0f)},
         .Named = nlohmann::json::array()},
        {.Name = "DailyLoginRewardClaimed",
         .Call = [](AnalyticManager& _m) { _m.DailyLoginRewardClaimed("Day 3", true); },
         .GameEvents = {Design("Daily_Login_Reward:Claimed:Day_3:Double", 1.0f)},
         .Named = {Named("daily_login_reward_claimed", {{"day", "Day 3"}, {"is_double", "True"}})}},
        {.Name = "DailyActivityRewardClaimed",
         .Call = [](AnalyticManager& _m) { _m.DailyActivityRewardClaimed(30); },
         .GameEvents = {Design("Daily_Activity_Reward:Claimed:Minute_30", 1.0f)},
         .Named = {Named("daily_activity_reward_claimed", {{"minute", "30"}})}},
        {.Name = "TutorialStart",
         .Call = [](AnalyticManager& _m) { _m.TutorialStart("FirstFloor", "Tap"); },
         .GameEvents = {Progression("Start", "Tutorial", "FirstFloorTap")},
         .Named = nlohmann::json::array()},
        {.Name = "TutorialComplete",
         .Call = [](AnalyticManager& _m) { _m.TutorialComplete("FirstFloor", "Tap"); },
         .GameEvents = {Progression("Complete", "Tutorial", "FirstFloorTap")},
         .Named = nlohmann::json::array()},
        {.Name = "QuietOperations",
         .Call = [&](AnalyticManager& _m)
         {
             // Operations that send neither a game-analytics event nor a named event share one
             // case. If it fails, the unexpected record in the output tells which call sent it.
             // The two equip calls also show that null arguments are accepted.
             _m.ClickQuestion("Guest");
             _m.AddCharacterItemBluePrint(bluePrint, "Shop");
             _m.RemoveCharacterItemBluePrint(bluePrint, "Forge");
             _m.EquipCharacterItem(nullptr, nullptr);
             _m.UnEquipCharacterItem(nullptr, nullptr);
             _m.AdRequested(eAnalyticsAdType::Interstitial);
             _m.AdLoadFailed(eAnalyticsAdType::Interstitial, "Interstitial", {204, "no fill"});
             _m.AdHidden(eAnalyticsAdType::RewardedVideo, "Spin", SampleAdInfo());
         },
         .GameEvents = nlohmann::json::array(),
         .Named = nlohmann::json::array()},
    };
    for (const EventCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Without this a case would also see the records of the cases before it, and the
        // whole-list comparisons below would fail from the second sending case onward.
        Platform::ServiceRecorder::Clear();
        c.Call(*m_Manager);
        EXPECT_EQ(GameEventsEvents(), c.GameEvents);
        EXPECT_EQ(AppAnalyticsEvents(), c.Named);
        // Every named event also goes to the social service, under the same name and with no value to sum.
        const std::vector<nlohmann::json> social = Fields("social", "log_event");
        // Stops the test on a mismatch, since the loop below uses the same index for both lists
        // and would read past the end of the shorter one.
        ASSERT_EQ(social.size(), c.Named.size());
        for (std::size_t i = 0; i < social.size(); ++i)
        {
            EXPECT_EQ(social[i]["name"], c.Named[i]["name"]);
            EXPECT_TRUE(social[i]["value_to_sum"].is_null());
        }
        // Checked just for cases that expect no game-analytics event. The reverse does not hold in
        // general: a change of cash refreshes the fields and then sends no resource event, which
        // is why currency changes are tested separately.
        if (c.GameEvents.empty())
        {
            EXPECT_TRUE(Fields("game-analytics", "set_global_custom_event_fields").empty())
                << "only design, progression, resource and error events refresh the global fields";
        }
    }
}

// The same call reaches app-analytics as text and the social service with typed values: 2.25 and
// false here, where the table above expects "12.5" and "True" style strings. The big amount is
// text in both, as its twenty digits exceed the range of a 64-bit integer.
TEST_F(AnalyticManagerTest, SocialParametersKeepTheirKinds)
{
    m_Manager->CollectOfflineEarnings(Db::BigInteger("98765432109876543210"), 2.25, false);
    m_Manager->DailyActivityRewardClaimed(15);
    const std::vector<nlohmann::json> social = Fields("social", "log_event");
    ASSERT_EQ(social.size(), 2u);
    EXPECT_EQ(social[0]["parameters"], nlohmann::json({{"amount", "98765432109876543210"},
                                                       {"offline_minute", 2.25},
                                                       {"is_double_earnings", false}}));
    EXPECT_EQ(social[1]["parameters"], nlohmann::json({{"minute", 15}}));
}

// The same upgrade is passed twice, yet the second report says "Profit_2". The number in the
// report therefore comes from the index in the progress, which goes from 0 to 1 before the first
// report and from 1 to 2 before the second, and not from the name of the upgrade passed in.
TEST_F(AnalyticManagerTest, UseStageUpgradeRaisesTheIndexBeforeEachReport)
{
    const auto upgrade = DB_StageUpgrade::GetEntity("Profit 1");
    Progress()->SetCurrentStageUpgradeIndex(0);
    m_Manager->UseStageUpgrade(upgrade, false);
    m_Manager->UseStageUpgrade(upgrade, true);
    EXPECT_EQ(Progress()->CurrentStageUpgradeIndex(), 2);
    const std::vector<nlohmann::json> designs = Fields("game-analytics", "design");
    ASSERT_EQ(designs.size(), 2u);
    EXPECT_EQ(designs[0]["event_id"], "Stage:Use_Upgrade:Profit_1:Normal");
    EXPECT_EQ(designs[1]["event_id"], "Stage:Use_Upgrade:Profit_2:Rewarded");
    EXPECT_EQ(NamedEvents("use_stage_upgrade")[1]["upgrade_type"], "Profit_2");
}

TEST_F(AnalyticManagerTest, DesignValuesUseWholePlayMinutes)
{
    // The fraction is close to the next minute so that cutting and rounding give different
    // results: 12 is expected, where rounding would give 13. Both the design value and the
    // progression score must follow the same rule.
    Progress()->SetPlayTimeMinute(12.9f);
    m_Manager->UseStageUpgrade(DB_StageUpgrade::GetEntity("Profit 1"), false);
    m_Manager->TutorialStart("A", "B");
    EXPECT_EQ(Fields("game-analytics", "design")[0]["value"], 12.0);
    EXPECT_EQ(Fields("game-analytics", "progression")[0]["score"], 12);
}

TEST_F(AnalyticManagerTest, PlayerLevelUpCompletesThePreviousLevelOnlyAboveOne)
{
    struct Case
    {
        // Doubles as the expected level less one, since the rows count from 0 and the levels from
        // 1.
        int StarRow; // index of the PlayerLevel row whose XP the Star balance holds
        nlohmann::json Progressions;
        nlohmann::json Named;
    };
    // Row 0 is level 1, which has no earlier level to complete, so just its start is reported. Row
    // 2 is level 3: level 2 is completed first and then level 3 starts, and the comparison holds
    // the events to that order.
    const Case cases[] = {
        {0,
         {Progression("Start", "PlayerLevel", "Level_1")},
         {Named("player_level_start", {{"level", "1"}})}},
        {2,
         {Progression("Complete", "PlayerLevel", "Level_2"), Progression("Start", "PlayerLevel", "Level_3")},
         {Named("player_level_up", {{"level", "2"}}), Named("player_level_start", {{"level", "3"}})}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.StarRow);
        // The level is not stored but follows from the Star balance, so the test sets the balance
        // to exactly the XP of the row. This also checks the boundary: reaching the XP of row 2 is
        // enough to be at level 3.
        DB_CurrencyBalance::E_Star()->SetAmount(DB_PlayerLevel::GetEntity(c.StarRow)->XP());
        // Confirms the setup before the call. If the level were not the expected one, the event
        // comparisons below would fail without pointing to the cause.
        ASSERT_EQ(Progress()->CurrentPlayerLevel(), c.StarRow + 1);
        Platform::ServiceRecorder::Clear();
        m_Manager->PlayerLevelUp();
        EXPECT_EQ(GameEventsEvents(), c.Progressions);
        EXPECT_EQ(AppAnalyticsEvents(), c.Named);
    }
}

// An inventory entry can hold a character item or a blueprint, and the manager has to tell them
// apart by what the entry holds. A blueprint and a null entry are both passed over silently.
TEST_F(AnalyticManagerTest, CharacterItemUpgradesReportOnlyCharacterItems)
{
    const auto held = DB_MainCharacterItemInventory::NewEntity();
    held->SetItem(*DB_CharacterItem::GetEntity("Bellhop Cap"));
    const auto bluePrint = DB_MainCharacterItemInventory::NewEntity();
    bluePrint->SetItem(*DB_CharacterItemBluePrint::GetEntity("Concierge Hat Blueprint"));

    // These two calls come first, while the recorder is still empty, so the check after them can
    // demand that nothing at all was recorded. It also means that the two design events counted
    // later can come just from the character item.
    m_Manager->UpgradeCharacterItem(bluePrint, true);
    m_Manager->UpgradeCharacterItem(nullptr, true);
    EXPECT_TRUE(Platform::ServiceRecorder::Records().empty()) << "a blueprint's upgrade sends nothing";
    m_Manager->UpgradeCharacterItem(held, true);
    m_Manager->UpgradeCharacterItem(held, false);
    const std::vector<nlohmann::json> designs = Fields("game-analytics", "design");
    ASSERT_EQ(designs.size(), 2u);
    // The flag picks the last part of the id: true gives "Level_Up" and false gives "Upgrade". The
    // item's name is cleaned like any other id part, so its space becomes an underscore.
    EXPECT_EQ(designs[0]["event_id"], "Inventory:Character_Item:Upgrade:Bellhop_Cap:Level_Up");
    EXPECT_EQ(designs[1]["event_id"], "Inventory:Character_Item:Upgrade:Bellhop_Cap:Upgrade");
}

// --- Resources and the global fields

TEST_F(AnalyticManagerTest, CashChangesSendOnlyTheNamedEvent)
{
    struct Case
    {
        std::shared_ptr<DB_Currency> Currency;
        // True runs CurrencySource and expects the flow "Source", false runs CurrencySink and
        // expects "Sink".
        bool Source;
        // Whether game-analytics should get a resource event. It depends on the currency alone:
        // cash gets none in either direction, gems get one in both.
        bool ResourceEvent;
    };
    const Case cases[] = {
        {DB_Currency::E_Cash(), true, false},
        {DB_Currency::E_Cash(), false, false},
        {DB_Currency::E_Gem(), true, true},
        {DB_Currency::E_Gem(), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Currency->Name() + (c.Source ? " source" : " sink"));
        Platform::ServiceRecorder::Clear();
        if (c.Source)
            m_Manager->CurrencySource(c.Currency, Db::BigInteger(2500), "Tip");
        else
            m_Manager->CurrencySink(c.Currency, Db::BigInteger(2500), "Tip");
        EXPECT_EQ(Fields("game-analytics", "set_global_custom_event_fields").size(), 1u)
            << "the global fields are refreshed even when the event is skipped";
        const std::vector<nlohmann::json> resources = Fields("game-analytics", "resource");
        ASSERT_EQ(resources.size(), c.ResourceEvent ? 1u : 0u);
        if (c.ResourceEvent)
        {
            // The amount is a number here but the text "2500" in the named event below, so the two
            // expectations cannot share one value.
            EXPECT_EQ(resources[0], nlohmann::json({{"flow", c.Source ? "Source" : "Sink"},
                                                    {"currency", c.Currency->Name()},
                                                    {"amount", 2500.0},
                                                    {"item_type", "Currency"},
                                                    {"item_id", "Tip"}}));
        }
        // Checked for cash as well: leaving out the resource event must not drop the named event,
        // which is sent in all four cases.
        EXPECT_EQ(AppAnalyticsEvents(),
                  nlohmann::json::array(
                      {Named(c.Source ? "currency_source" : "currency_sink",
                             {{"currency", c.Currency->Name()}, {"amount", "2500"}, {"source", "Tip"}})}));
    }
}

// The fields are read from the progress again at each refresh, not kept from the first one. Two
// events with a change of progress between them show this, as the second refresh must carry the
// new values.
TEST_F(AnalyticManagerTest, TheGlobalFieldsFollowThePlayerProgress)
{
    auto progress = Progress();
    progress->SetCurrentChapterIndex(0);
    progress->SetCurrentStageIndex(0);
    progress->SetPlayTimeMinute(3.5f);
    m_Manager->OpenShop();
    progress->SetCurrentChapterIndex(2);
    progress->SetCurrentStageIndex(4);
    // The clock moves on by 49 hours, an hour more than two full days, before the second event.
    // The play time expected afterwards is still exactly 3.5, since it grows with the frames that
    // run and not with the date.
    Advance(std::chrono::hours(24 * 2 + 1));
    m_Manager->ClickInvestor();

    const std::vector<nlohmann::json> refreshes = Fields("game-analytics", "set_global_custom_event_fields");
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_EQ(refreshes[0]["fields"]["Chapter"], 1);
    EXPECT_EQ(refreshes[0]["fields"]["PlayTimeMinute"], 3.5);
    // Compared as a whole, so an extra or missing field fails too. Indexes 2 and 4 become Chapter
    // 3 and Stage 5, and the day is taken from the progress after the clock has moved.
    EXPECT_EQ(
        refreshes[1]["fields"],
        nlohmann::json(
            {{"Chapter", 3}, {"Stage", 5}, {"CurrentDay", progress->CurrentDay()}, {"PlayTimeMinute", 3.5}}));
    EXPECT_EQ(Fields("game-analytics", "design")[1]["fields"], refreshes[1]["fields"])
        << "a design event carries the fields just set";
    // The manager's own copy must match what was sent last. The expected value is wrapped in the
    // field type because the map holds typed values, and stage 5 has to be kept as a number.
    EXPECT_EQ(m_Manager->CustomFields().at("Stage"), Platform::CustomEventFieldValue(5));
}

// --- Purchases

TEST_F(AnalyticManagerTest, TrackPurchaseSendsAttributionBusinessAndSocialEvents)
{
    const auto shopItem = DB_ShopItem::GetEntity("Starter Bundle");
    const auto catalog = shopItem->IAPProduct();
    // Stops here if the shop item has no product, because the token and product id are read
    // through this pointer in the loop.
    ASSERT_NE(catalog, nullptr);
    // Drops what building the scene logged, so that the check after the loop concerns the
    // purchases alone.
    m_Log.Lines.clear();
    // The amount is in cents and is cut, not rounded: 0.995 gives 99 and 19.999 gives 1999. The
    // price 1.13 guards the opposite mistake. As a double, 1.13 times 100 comes out just below
    // 113, so a plain multiplication followed by a cut would give 112 where 113 is expected. A
    // price of 0 is still reported, with an amount of 0.
    const std::pair<double, int> prices[] = {{0.995, 99}, {1.13, 113}, {4.99, 499}, {0.0, 0}, {19.999, 1999}};
    for (const auto& [price, cents] : prices)
    {
        SCOPED_TRACE(price);
        Platform::ServiceRecorder::Clear();
        m_Manager->TrackPurchase({"EUR", price}, shopItem);
        nlohmann::json business = {{"event", "business"}};
        business["fields"] = {{"currency", "EUR"},
                              {"amount", cents},
                              {"item_type", shopItem->Shop()->Name()},
                              {"item_id", "Starter Bundle"},
                              {"cart_type", "Shop"}};
        EXPECT_EQ(GameEventsEvents(), nlohmann::json::array({business}));
        const std::vector<nlohmann::json> tracked = Fields("attribution", "track_event");
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_EQ(tracked[0]["event_token"], catalog->AttributionEventID());
        EXPECT_EQ(tracked[0]["product_id"], catalog->DRDProductID()) << "without any store prefix";
        // Attribution gets the price as it was passed in, not the whole cents of the business
        // event, so 19.999 stays 19.999.
        EXPECT_EQ(tracked[0]["revenue"], price);
        EXPECT_EQ(tracked[0]["currency"], "EUR");
        // The social event says what was bought and in which currency but not for how much: its
        // value to sum is null and no parameter holds the price.
        nlohmann::json purchased = {{"name", Platform::SocialAppEvents::kEventPurchased},
                                    {"value_to_sum", nullptr}};
        purchased["parameters"] = {{"num_items", 1},
                                   {"content_type", shopItem->Shop()->Name()},
                                   {"content_id", "Starter Bundle"},
                                   {"currency", "EUR"}};
        EXPECT_EQ(Fields("social", "log_event"), std::vector<nlohmann::json>{purchased});
        // A purchase adds no named event to app-analytics, unlike the shop operations in the table
        // above, so BuyShopItem and TrackPurchase do not count the same thing twice there.
        EXPECT_TRUE(AppAnalyticsEvents().empty());
    }
    EXPECT_TRUE(m_Log.Lines.empty()) << "purchase tracking writes nothing to the log";
}

// --- Ads

TEST_F(AnalyticManagerTest, AdEventsNameTheNetworkAndDoNotRefreshTheFields)
{
    // The same ad info with an empty network name. The manager must then report its bidding
    // network name instead of an empty string, both for a loaded ad and for one that failed to
    // show.
    Platform::Ads::AdInfo unnamed = SampleAdInfo();
    unnamed.NetworkName.clear();
    // A loaded ad has no placement argument yet, so the name of the ad type is expected in its
    // place: "RewardedVideo" and "Interstitial".
    m_Manager->AdLoaded(eAnalyticsAdType::RewardedVideo, SampleAdInfo());
    m_Manager->AdLoaded(eAnalyticsAdType::Interstitial, unnamed);
    m_Manager->AdDisplayed(eAnalyticsAdType::RewardedVideo, "Spin", SampleAdInfo());
    m_Manager->AdDisplayFailed(eAnalyticsAdType::Interstitial, "Interstitial", {-4205, "display failed"},
                               unnamed);
    m_Manager->AdRewardReceived(eAnalyticsAdType::RewardedVideo, "Spin", SampleAdInfo());
    const auto ad =
        [](const char* _action, const char* _type, std::string_view _network, const char* _placement)
    {
        return nlohmann::json{
            {"event", "ad"},
            {"fields",
             {{"action", _action}, {"ad_type", _type}, {"ad_network", _network}, {"placement", _placement}}}};
    };
    nlohmann::json failed =
        ad("FailedShow", "Interstitial", AnalyticManager::kBiddingNetworkName, "Interstitial");
    // The failed show is the one event here with a reason. It comes from the error code passed
    // above, -4205, through the same mapping that the test of the mediation codes covers.
    failed["fields"]["no_ad_reason"] = "InternalError";
    EXPECT_EQ(GameEventsEvents(),
              nlohmann::json::array(
                  {ad("Loaded", "RewardedVideo", "SimNetwork", "RewardedVideo"),
                   ad("Loaded", "Interstitial", AnalyticManager::kBiddingNetworkName, "Interstitial"),
                   ad("Show", "RewardedVideo", "SimNetwork", "Spin"), failed,
                   ad("RewardReceived", "RewardedVideo", "SimNetwork", "Spin")}));
    // Unlike design, progression, resource and error events, ad events leave the global fields
    // alone. The four ad operations in this test also send nothing to the social service, whereas
    // clicks and paid revenue do, as the next test shows.
    EXPECT_TRUE(Fields("game-analytics", "set_global_custom_event_fields").empty());
    EXPECT_TRUE(Fields("social", "log_event").empty());
}

// A click goes to game-analytics and the social service, while paid revenue goes to the social
// service, app-analytics and attribution. Both calls run before any check, so each count also
// shows that the other call added nothing there.
TEST_F(AnalyticManagerTest, AdClicksAndRevenueFanOut)
{
    m_Manager->AdClicked(eAnalyticsAdType::Banner, "Banner", SampleAdInfo());
    m_Manager->AdRevenuePaid(eAnalyticsAdType::RewardedVideo, "Spin", SampleAdInfo());

    // The value to sum is sent as a float while the revenue parameter stays a double. 0.0125 has
    // no exact binary form, so the two differ slightly once compared as doubles, and the cast is
    // needed for an exact match.
    const nlohmann::json impression = {{"name", "AdImpression"},
                                       {"value_to_sum", static_cast<float>(0.0125)},
                                       {"parameters",
                                        {{"ad_platform", "mobile"},
                                         {"ad_source", "SimNetwork"},
                                         {"ad_type", "Banner"},
                                         {"ad_placement", "Banner"},
                                         {"revenue", 0.0125},
                                         {"currency", "USD"}}}};
    const std::vector<nlohmann::json> social = Fields("social", "log_event");
    ASSERT_EQ(social.size(), 2u);
    EXPECT_EQ(social[0], impression);
    EXPECT_EQ(social[1]["parameters"]["ad_type"], "RewardedVideo");
    EXPECT_EQ(social[1]["parameters"]["ad_placement"], "Spin");
    EXPECT_EQ(Fields("game-analytics", "ad").size(), 1u) << "the click only";

    // One parameter set serves three events, because paid revenue is reported to app-analytics
    // under three names with the same content. The platform here is the mediation platform's name,
    // where the social event says "mobile".
    const nlohmann::json revenue = {{"ad_platform", AnalyticManager::kMediationPlatformName},
                                    {"ad_source", "SimNetwork"},
                                    {"ad_format", "RewardedVideo"},
                                    {"ad_unit_name", "unit-r"},
                                    {"creative_id", "creative-7"},
                                    {"value", 0.0125},
                                    {"currency", "USD"}};
    EXPECT_EQ(AppAnalyticsEvents(),
              nlohmann::json::array({{{"name", "ad_revenue"}, {"parameters", revenue}},
                                     {{"name", "ad_impression"}, {"parameters", revenue}},
                                     {{"name", "custom_ad_revenue"}, {"parameters", revenue}}}));
    // The placement is the one from the ad info, not the "Spin" passed by the caller, which goes
    // to the social service instead. The last field shows that the event is recorded even though
    // the attribution service is not initialized in this test.
    EXPECT_EQ(
        Fields("attribution", "track_ad_revenue"),
        std::vector<nlohmann::json>({{{"source", Platform::AttributionService::kAdRevenueSourceMediation},
                                      {"revenue", 0.0125},
                                      {"currency", "USD"},
                                      {"network", "SimNetwork"},
                                      {"ad_unit", "unit-r"},
                                      {"placement", "network-side placement"},
                                      {"callback_parameters",
                                       {{"ad_format", "RewardedVideo"},
                                        {"network_placement", "np-1"},
                                        {"creative_id", "creative-7"}}},
                                      {"initialized", false}}}));
}

// --- Play time

TEST_F(AnalyticManagerTest, PlayTimeGrowsBySixtiethsOfAMinuteInGameTime)
{
    // The loop started with the manager: its first step is already counted.
    EXPECT_FLOAT_EQ(Progress()->PlayTimeMinute(), 1.0f / 60.0f);
    // The loop's first step was counted at start-up, so after n seconds the total is n + 1 steps:
    // 2/60 of a minute after one second and 6/60 after five. The tolerance covers the rounding of
    // repeated float additions and is far smaller than a single step.
    for (int second = 1; second <= 5; ++second)
    {
        for (int frame = 0; frame < 60; ++frame)
            RunFrame();
        EXPECT_NEAR(Progress()->PlayTimeMinute(), (second + 1) / 60.0f, 1e-5f) << second << " s";
    }
    // The wait follows game time. At half speed 120 frames make one game second, which adds one
    // step and takes the total from 6/60 to 7/60. A loop running on real time would have reached
    // 8/60.
    Engine::Time::SetTimeScale(0.5f);
    for (int frame = 0; frame < 120; ++frame)
        RunFrame();
    EXPECT_NEAR(Progress()->PlayTimeMinute(), 7.0f / 60.0f, 1e-5f)
        << "two real seconds at half speed are one";
    // Back to full speed, so that the time scale plays no part in the checks on disabling and
    // enabling that follow.
    Engine::Time::SetTimeScale(1.0f);

    // Disabling has to stop the loop completely: three seconds of frames would otherwise add three
    // steps.
    m_Manager->SetEnabled(false);
    const float stopped = Progress()->PlayTimeMinute();
    for (int frame = 0; frame < 180; ++frame)
        RunFrame();
    EXPECT_FLOAT_EQ(Progress()->PlayTimeMinute(), stopped) << "disabled";
    // Enabling starts the loop afresh, and it counts before its first wait, just as at start-up.
    // The total therefore grows by one step, from 7/60 to 8/60, before any frame has run.
    // Switching the manager off and on adds a step each time, whatever time has passed.
    m_Manager->SetEnabled(true);
    EXPECT_NEAR(Progress()->PlayTimeMinute(), stopped + 1.0f / 60.0f, 1e-5f)
        << "enabled again: counted at once";
    EXPECT_FALSE(Data().HasPendingSave()) << "the loop never saves";
}

} // namespace
