#pragma once

#include "support/ManagerSceneTest.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/LocalNow.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/ui/popups/UIPopupAdBreak.h"

#include <DB_AdSettings.h>
#include <DB_Currency.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_PlayerProgress.h>
#include <db/Calculator.h>
#include <platform/ads/AdMediation.h>
#include <platform/ads/HeadlessAdPresenter.h>
#include <platform/ads/SimulatedAdMediation.h>
#include <platform/analytics/AttributionService.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceSettings.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A game manager that only registers itself: the tests set its state, no start-up runs.
class StateOnlyGameManager : public QF::Core::Managers::GameManager
{
protected:
    void OnCreated() override
    {
        QF::Core::Managers::SingletonManager<QF::Core::Managers::GameManager>::OnCreated();
    }
};

// The ad manager in a scene with the wallet, analytics, the daily challenges and the ad-break popup, over the
// simulated ad service. Ad settings: all on, no debugger, 30 s first delay, 60 s cooldown, no ad-free day,
// and the player on day 0 with no ticket.
class AdManagerTest : public ManagerSceneTest
{
protected:
    using AdManager = QF::Core::Managers::AdManager;
    using AdBreakPopup = QF::Game::UI::Popups::AdBreak::UIPopupAdBreak;
    using ChallengeManager = QF::Game::Components::Challenges::DailyChallengeManager;
    using Sim = Platform::Ads::SimulatedAdMediation;
    using eAdViewResult = Platform::Ads::eAdViewResult;

    static constexpr float kFirstDelay = 30.0f;
    static constexpr float kCooldown = 60.0f;
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        // No-ads is the shop's to compute; the tests decide it.
        s_NoAds = false;
        Db::CalculatorRegistry::Global().Register<bool>("CalculateNoAdsActive",
                                                        [](const Db::CalculatorContext&) { return s_NoAds; });
        // So is the hotel's income per minute (the ad break's reward); none by default.
        s_IncomePerMinute = 0;
        Db::CalculatorRegistry::Global().Register<Db::Value>(
            "CalculateOfflineEarningRewardPerMinute",
            [](const Db::CalculatorContext&) { return Db::Value(Db::BigInteger(s_IncomePerMinute)); });
        Db::GameDatabase::ResetInstance();
        Db::GameDatabase::Instance();

        const auto settings = DB_AdSettings::E_Default();
        settings->SetAdsEnabled(true);
        settings->SetInterstitialEnabled(true);
        settings->SetBannerEnabled(true);
        settings->SetMediationDebuggerEnabled(false);
        settings->SetFirstInterstitialDelay(kFirstDelay);
        settings->SetCooldownInterstitialTime(kCooldown);
        settings->SetAdFreeDays(0);
        DB_PlayerProgress::E_Default()->SetFirstLoginTime(QF::Core::Utilities::LocalNow());
    }

    void TearDown() override
    {
        s_NoAds = false; // the stand-in calculator outlives the test
        ManagerSceneTest::TearDown();
    }

    // Builds the scene, with what `_more` adds to it; the presenter answers `_result` after `_showFrames`
    // frames.
    void BuildScene(eAdViewResult _result = eAdViewResult::Completed, int _showFrames = 1,
                    std::function<void()> _more = {})
    {
        auto presenter = std::make_unique<Platform::Ads::HeadlessAdPresenter>();
        presenter->SetDefault(_result);
        presenter->SetFrames(_showFrames);
        Simulation().SetPresenter(std::move(presenter));
        Build(
            "AdScene",
            [more = std::move(_more)]
            {
                Engine::GameObject::Create("Game")->AddComponent<StateOnlyGameManager>();
                Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
                Engine::GameObject* wallet = Engine::GameObject::Create("Wallet");
                wallet->AddComponent<QF::Core::Managers::WalletManager>();
                QF::Core::Managers::WalletManager::CreateBalances(*wallet);
                Engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
                Engine::GameObject::Create("AdBreak")->AddComponent<AdBreakPopup>();
                Engine::GameObject::Create("Ads")->AddComponent<AdManager>();
                if (more)
                    more();
            });
        ASSERT_NE(AdManager::Instance(), nullptr);
        Balance(DB_Currency::E_SkipIt()).SetBalance(0);
    }

    // Both start-up calls, as the start-up sequence makes them, then one frame for the first answers.
    void StartAds()
    {
        Engine::Task<void> step = Ads().DOInitialization();
        for (int frame = 0; frame < 10 && !step.IsDone(); ++frame)
            RunFrame();
        ASSERT_TRUE(step.IsDone());
        Ads().CompleteInit();
        RunFrame();
    }

    static void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            RunFrame();
    }
    static void Seconds(double _seconds) { Frames(static_cast<int>(_seconds * kFramesPerSecond + 0.5)); }

    static AdManager& Ads() { return *AdManager::Instance(); }
    static Sim& Simulation() { return *Platform::Ads::AdMediation::Simulation(); }
    static AdBreakPopup& Popup() { return *AdBreakPopup::Instance(); }
    static QF::Core::Data::Local::Wallet::CurrencyBalance&
    Balance(const std::shared_ptr<DB_Currency>& _currency)
    {
        return *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(_currency);
    }
    static void SetGameState(QF::Core::Managers::GameManager::eGameState _state)
    {
        QF::Core::Managers::GameManager::Instance()->GameState = _state;
    }

    // Today's one challenge: watch 5 ads.
    static std::shared_ptr<DB_DailyChallenge> WatchAdsChallenge()
    {
        auto challenge = DB_DailyChallenge::NewEntity();
        challenge->SetType(DB_DailyChallengeType::E_WatchAds());
        challenge->SetRequiredAmount(5);
        challenge->SetCompletedAmount(0);
        ChallengeManager::Instance()->Challenges = DB_DailyChallenge::List{challenge};
        return challenge;
    }

    // The recorded ad-service events, by name, optionally of one format.
    static std::vector<std::string> AdEvents(const std::string& _format = {})
    {
        std::vector<std::string> names;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records(Sim::kServiceName))
            if (_format.empty() || record.Fields.value("format", "") == _format)
                names.push_back(record.Event);
        return names;
    }
    static int CountAdEvents(const std::string& _event, const std::string& _format = {})
    {
        int count = 0;
        for (const std::string& name : AdEvents(_format))
            count += name == _event ? 1 : 0;
        return count;
    }

    static inline bool s_NoAds = false;
    static inline long s_IncomePerMinute = 0;
};
