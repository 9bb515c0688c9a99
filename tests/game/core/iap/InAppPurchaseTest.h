/*
 * Gives the purchase tests a scene with the managers involved and short helpers to drive them
 * frame by frame. SetUp builds the scene, StartUp runs the manager's start-up step and counts its
 * frames, and Buy and Frames then make a purchase and let its answer arrive. Results are read from
 * Outcomes, from the service recorder, from the captured log and from the table of purchased
 * items. Product prefix and store settings take effect at start-up, so they have to be set before
 * it.
 */
#pragma once

#include "support/ManagerSceneTest.h"

#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/InAppPurchaseManager.h"
#include "core/managers/WalletManager.h"
#include "game/managers/RewardManager.h"
#include "game/shop/ShopManager.h"

#include <DB_GameSettings.h>
#include <DB_InAppPurchaseCatalog.h>
#include <DB_PurchasedShopItem.h>
#include <DB_ShopItem.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceSettings.h>
#include <platform/store/PurchaseStore.h>
#include <platform/store/SimulatedPurchaseStore.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The managers the in-app purchase manager talks to, in one scene, with a fresh simulated store made from the
// settings at the first use (set "store" settings before StartUp).
class InAppPurchaseTest : public ManagerSceneTest
{
protected:
    using IAP = QF::Core::Managers::InAppPurchaseManager;
    using Shop = QF::Game::Components::Shop::ShopManager;

    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        BuildScene("IapScene");
    }

    static void BuildScene(const std::string& _name)
    {
        Build(
            _name,
            []
            {
                Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
                Engine::GameObject::Create("Ads")->AddComponent<QF::Core::Managers::AdManager>();
                Engine::GameObject* wallet = Engine::GameObject::Create("Wallet");
                wallet->AddComponent<QF::Core::Managers::WalletManager>();
                QF::Core::Managers::WalletManager::CreateBalances(*wallet);
                Engine::GameObject::Create("Rewards")->AddComponent<QF::Game::Managers::RewardManager>();
                Engine::GameObject::Create("Shop")->AddComponent<Shop>();
                Engine::GameObject::Create("IAP")->AddComponent<IAP>();
            });
    }

    static IAP& Iap() { return *IAP::Instance(); }
    // Dereferenced without a check, so the store in use must be the simulated one.
    static Platform::Store::SimulatedPurchaseStore& Store()
    {
        return *Platform::Store::PurchaseStore::Simulation();
    }
    static void SetPrefix(const std::string& _prefix)
    {
        DB_GameSettings::E_Default()->SetIAPProductIDPrefix(_prefix);
    }
    static std::shared_ptr<DB_ShopItem> Item(const std::string& _name)
    {
        return DB_ShopItem::GetEntity(_name);
    }

    // Runs the start-up step to its end; the number of frames it took, or none when it did not end in
    // `_maxFrames`.
    static std::optional<int> StartUp(int _maxFrames = 30)
    {
        Engine::Task<void> step = Iap().DOInitialization();
        for (int frame = 0; frame < _maxFrames; ++frame)
        {
            if (step.IsDone())
                return frame;
            RunFrame();
        }
        return step.IsDone() ? std::optional<int>(_maxFrames) : std::nullopt;
    }
    static Platform::SimulatedResponse Response(Platform::eSimulatedOutcome _outcome, int _latencyFrames = 1)
    {
        Platform::SimulatedResponse response;
        response.Outcome = _outcome;
        response.LatencyFrames = _latencyFrames;
        return response;
    }
    static void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            RunFrame();
    }

    // Buys like the shop's paid step: each outcome as one line, "success:<item>" or
    // "failed:<item>:<reason>:<text>".
    void Buy(const std::string& _itemName)
    {
        Iap().PurchaseProduct(
            Item(_itemName),
            [this](const std::shared_ptr<DB_ShopItem>& _item)
            { Outcomes.push_back("success:" + _item->name()); },
            [this](const std::shared_ptr<DB_ShopItem>& _item, Platform::Store::ePurchaseFailureReason _reason,
                   const std::string& _text)
            {
                Outcomes.push_back(
                    fmt::format("failed:{0}:{1}:{2}", _item ? _item->name() : "", ToString(_reason), _text));
            });
    }

    // How many analytics records carry `_text` anywhere.
    static int AnalyticsWith(const std::string& _text)
    {
        int count = 0;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records())
            if (record.Channel == Platform::eServiceChannel::Analytics &&
                record.Fields.dump().find(_text) != std::string::npos)
                ++count;
        return count;
    }
    // Level and whole line must both match; a part of a line is not enough. It tells that the line
    // occurred, not how often.
    bool Logged(Engine::LogType _type, const std::string& _line) const
    {
        for (const auto& [type, line] : m_Log.Lines)
            if (type == _type && line == _line)
                return true;
        return false;
    }
    // An item without a purchase record gives 0, the same as a record with an amount of 0.
    static std::int32_t PurchasedAmount(const std::string& _itemName)
    {
        const auto item = Item(_itemName);
        const auto record = DB_PurchasedShopItem::FindEntity([&](const DB_PurchasedShopItem& _row)
                                                             { return Db::SameRow(_row.Item(), item); });
        return record ? record->PurchasedAmount() : 0;
    }

    // One line for each callback, in order of arrival and kept for the whole test, so a later
    // purchase adds to the earlier lines.
    std::vector<std::string> Outcomes;
};
