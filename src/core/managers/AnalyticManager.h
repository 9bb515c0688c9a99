#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/BigInteger.h>
#include <engine/Cancellation.h>
#include <engine/Task.h>
#include <platform/analytics/GameEventsTypes.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class DB_Boost;
class DB_CentralAirport;
class DB_CharacterItem;
class DB_CharacterItemBluePrint;
class DB_Currency;
class DB_DailyChallenge;
class DB_LootBox;
class DB_MainCharacterEquipment;
class DB_MainCharacterItemInventory;
class DB_ShopItem;
class DB_StageUpgrade;
class DB_VaultItem;

namespace Platform::Ads
{
struct AdInfo;
struct AdErrorInfo;
} // namespace Platform::Ads

namespace QF::Core::Managers
{

// What purchase tracking reads of a store purchase: the product's ISO currency code and its localized price.
struct StorePurchaseInfo
{
    std::string IsoCurrencyCode;
    double LocalizedPrice = 0.0;
};

// The one place through which the game reports what the player does. Each operation turns one call into the
// events of the game-analytics, app-analytics, social and attribution services. Main thread only; no
// operation reports failure and none needs the start-up step to have run.
//
// Written player progress: `PlayTimeMinute` (the play-time loop, 1/60 minute per second of game time while
// the manager is enabled) and `CurrentStageUpgradeIndex` (UseStageUpgrade).
class AnalyticManager : public SingletonManager<AnalyticManager>
{
public:
    static constexpr std::string_view LOG_KEY = "AnalyticManager";
    // Ad network name of game-analytics ad events whose ad information names none.
    static constexpr std::string_view kBiddingNetworkName = "MediationBidding";
    // The "ad_platform" parameter of the app-analytics revenue events.
    static constexpr std::string_view kMediationPlatformName = "mediation";

    // One named-event parameter: text, 32-bit integer, boolean, double or big integer.
    using ParameterValue = std::variant<std::string, std::int32_t, bool, double, Db::BigInteger>;
    // Parameters in the order they are sent.
    using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

    // Start-up step: initialises the game-analytics service and waits for it, subscribes it to impression
    // revenue, sets the global fields, initialises the social service, waits for it and activates the app.
    // Each wait ends after GameSettings.OutsideServiceTimeout seconds of game time with a warning, and the
    // step goes on.
    Engine::Task<void> DOInitialization() override;

    // --- Stages and floors
    void StageStarted();
    void StageFinished();
    void IncrementProductionStation(const std::shared_ptr<DB_CentralAirport>& _floor);
    // Raises CurrentStageUpgradeIndex by one, then reports the upgrade under "<type>_<index>".
    void UseStageUpgrade(const std::shared_ptr<DB_StageUpgrade>& _stageUpgrade, bool _isRewarded);

    // --- Offers
    void ClickInvestor();
    void AcceptInvestorOffer(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount);
    void DeclineInvestorOffer(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount);
    void CollectOfflineEarnings(const Db::BigInteger& _amount, double _offlineMinute, bool _isDoubleEarnings);
    void AcceptBoostOffer(const std::shared_ptr<DB_Boost>& _boost);
    void DeclineBoostOffer(const std::shared_ptr<DB_Boost>& _boost);
    void ClickQuestion(std::string_view _source);

    // --- Daily events
    void CompleteDailyChallenge(const std::shared_ptr<DB_DailyChallenge>& _dailyChallenge);
    void CollectDailyChallengeReward(const std::shared_ptr<DB_DailyChallenge>& _dailyChallenge,
                                     bool _isRewarded);
    // `_day` is the login-reward row's name.
    void DailyLoginRewardClaimed(std::string_view _day, bool _isDouble);
    void DailyActivityRewardClaimed(std::int32_t _minute);

    // --- Boosts, vault, shop
    void ActivateBoost(const std::shared_ptr<DB_Boost>& _boost, bool _addTime);
    void UnlockVaultItem(const std::shared_ptr<DB_VaultItem>& _vaultItem, bool _isRewarded);
    void UpgradeVaultItem(const std::shared_ptr<DB_VaultItem>& _vaultItem, bool _isRewarded);
    void OpenShop();
    void CloseShop();
    void BuyShopItem(const std::shared_ptr<DB_ShopItem>& _shopItem);

    // --- In-app purchases
    void IAPInitializeFailed(std::string_view _error);
    void IAPPurchaseFailed(const std::shared_ptr<DB_ShopItem>& _shopItem, std::string_view _error);
    // One accepted store purchase of `_shopItem` (the active purchase's item): attribution purchase, business
    // event and the social purchase event.
    void TrackPurchase(const StorePurchaseInfo& _purchase, const std::shared_ptr<DB_ShopItem>& _shopItem);

    // --- Wallet
    void CurrencySource(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount,
                        std::string_view _source);
    void CurrencySink(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount,
                      std::string_view _source);

    // --- Cloud save
    void UserEnableCloudSave(std::string_view _source);
    void UserDisableCloudSave(std::string_view _source);
    void UserCancelCloudSaveWarning(std::string_view _source);

    // --- Loot boxes and character items
    void OpenLootBox(const std::shared_ptr<DB_LootBox>& _lootBox);
    void AddLootBox(const std::shared_ptr<DB_LootBox>& _lootBox, std::string_view _source);
    void AddCharacterItem(const std::shared_ptr<DB_CharacterItem>& _item, std::string_view _source);
    void RemoveCharacterItem(const std::shared_ptr<DB_CharacterItem>& _item, std::string_view _source);
    void AddCharacterItemBluePrint(const std::shared_ptr<DB_CharacterItemBluePrint>& _bluePrint,
                                   std::string_view _source);
    void RemoveCharacterItemBluePrint(const std::shared_ptr<DB_CharacterItemBluePrint>& _bluePrint,
                                      std::string_view _source);
    // Sends only when the inventory row holds a character item, not a blueprint.
    void UpgradeCharacterItem(const std::shared_ptr<DB_MainCharacterItemInventory>& _inventoryItem,
                              bool _isLevelUp);
    void ForgeCharacterItemBluePrint(const std::shared_ptr<DB_CharacterItemBluePrint>& _bluePrint);
    void EquipCharacterItem(const std::shared_ptr<DB_MainCharacterItemInventory>& _characterItem,
                            const std::shared_ptr<DB_MainCharacterEquipment>& _slot);
    void UnEquipCharacterItem(const std::shared_ptr<DB_MainCharacterItemInventory>& _characterItem,
                              const std::shared_ptr<DB_MainCharacterEquipment>& _slot);

    // --- Player level and tutorial
    void PlayerLevelUp();
    void PlayerLevelStart();
    void TutorialStart(std::string_view _tutorialName, std::string_view _stepName);
    void TutorialComplete(std::string_view _tutorialName, std::string_view _stepName);

    // --- Ads, called by the ad manager with the ad type (Interstitial, RewardedVideo or Banner), the game's
    // placement ("Banner" for the banner) and the mediation SDK's records.
    void AdRequested(Platform::eAnalyticsAdType _adType);
    void AdLoaded(Platform::eAnalyticsAdType _adType, const Platform::Ads::AdInfo& _adInfo);
    void AdLoadFailed(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                      const Platform::Ads::AdErrorInfo& _errorInfo);
    void AdDisplayed(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                     const Platform::Ads::AdInfo& _adInfo);
    void AdDisplayFailed(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                         const Platform::Ads::AdErrorInfo& _errorInfo, const Platform::Ads::AdInfo& _adInfo);
    void AdClicked(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                   const Platform::Ads::AdInfo& _adInfo);
    void AdRevenuePaid(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                       const Platform::Ads::AdInfo& _adInfo);
    void AdRewardReceived(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                          const Platform::Ads::AdInfo& _adInfo);
    void AdHidden(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                  const Platform::Ads::AdInfo& _adInfo);

    // The no-ad reason of a mediation error code.
    static Platform::eAnalyticsAdError GetAdError(int _errorCode);
    // A design-id part: spaces become "_", then every character but ASCII letters, digits, "-", "_" and "."
    // goes.
    static std::string CleanParameters(std::string_view _part);

    // The global custom fields as last refreshed.
    const Platform::CustomEventFields& CustomFields() const { return m_CustomFields; }

protected:
    void OnEnabled() override;

private:
    void UpdateCustomFields();
    void SendDesignEvent(const std::vector<std::string>& _parts, std::int32_t _value);
    void SendProgressionEvent(Platform::eAnalyticsProgressionStatus _status, std::string_view _part1,
                              std::string_view _part2);
    void SendErrorEvent(std::string_view _message);
    void SendResourceEvent(Platform::eAnalyticsResourceFlowType _flow,
                           const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount,
                           std::string_view _source);
    void SendEvent(std::string_view _name, const Parameters& _parameters);
    void SendAdEvent(Platform::eAnalyticsAdAction _action, Platform::eAnalyticsAdType _adType,
                     std::string_view _placement, const Platform::Ads::AdInfo& _adInfo);
    void SendAdImpression(Platform::eAnalyticsAdType _adType, std::string_view _placement,
                          const Platform::Ads::AdInfo& _adInfo);
    Engine::Task<void> DOUpdate(Engine::CancellationToken _token);

    Platform::CustomEventFields m_CustomFields;
};

} // namespace QF::Core::Managers
