#pragma once

#include "ShopTestSupport.h"
#include "support/RunningGameTest.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Frame/UIFrame.h"
#include "game/shop/ShopManager.h"
#include "game/shop/UIScreenInAppMessages.h"

#include <DB_LootBox.h>
#include <DB_MainCharacterLootBoxInventory.h>
#include <DB_PurchasedShopItem.h>
#include <DB_ShopItem.h>
#include <engine/ui/Text.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/store/PurchaseStore.h>
#include <platform/store/SimulatedPurchaseStore.h>

#include <memory>
#include <string>
#include <vector>

// The running game past its first conversation, with the shop's purchases started as their callers start
// them (a routine of the shop manager) and what they leave read back: the message on screen, records,
// balances, analytics.
class ShopPurchaseTest : public RunningGameTest
{
protected:
    using ShopManager = QF::Game::Components::Shop::ShopManager;
    using Messages = QF::Game::Components::Shop::UI::InAppMessages::UIScreenInAppMessages;
    using CurrencyBalance = QF::Core::Data::Local::Wallet::CurrencyBalance;

    // What the test sets before the game starts (services settings, a store of its own).
    virtual void BeforeStart() {}

    void SetUp() override
    {
        RunningGameTest::SetUp();
        BeforeStart();
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(FinishConversation());
    }

    static ShopManager& Shop() { return *ShopManager::Instance(); }
    static std::shared_ptr<DB_ShopItem> Item(const std::string& _name)
    {
        return DB_ShopItem::GetEntity(_name);
    }
    static CurrencyBalance& Balance(const std::string& _currency)
    {
        return *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(_currency);
    }
    static Platform::Store::SimulatedPurchaseStore& Store()
    {
        return *Platform::Store::PurchaseStore::Simulation();
    }

    // Starts a purchase of `_item`; its callbacks count in Succeeded and Failed.
    void Buy(const std::shared_ptr<DB_ShopItem>& _item,
             QF::Game::UI::Screens::Shop::UIButtonShopItemBase* _button = nullptr)
    {
        Shop().StartRoutine(Shop().DOPurchase(
            _item, _button, [this] { ++Succeeded; }, [this] { ++Failed; }));
    }

    static int LootBoxes(const std::string& _box)
    {
        return static_cast<int>(DB_MainCharacterLootBoxInventory::FindEntities(
                                    [&](const DB_MainCharacterLootBoxInventory& _row)
                                    { return _row.LootBox() && _row.LootBox()->Name() == _box; })
                                    .size());
    }

    // The message on screen: "none", "loading", "success" or "fail: <reason>".
    static std::string Shown()
    {
        const Messages& screen = *Messages::Instance();
        if (!screen.IsVisible())
            return "none";
        if (screen.messageFail->IsVisible())
            return "fail: " + screen.txtFailReason->text();
        if (screen.messageSuccess->IsVisible())
            return "success";
        if (screen.loadingMessage->IsVisible())
            return "loading";
        return "screen only";
    }

    // Analytics records of `_service` and `_event` whose fields hold `_text`.
    static int Analytics(const std::string& _service, const std::string& _event, const std::string& _text)
    {
        int count = 0;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records(_service))
            if (record.Event == _event && record.Fields.dump().find(_text) != std::string::npos)
                ++count;
        return count;
    }

    int Succeeded = 0;
    int Failed = 0;
};
