#include "game/shop/ShopManager.h"

#include "core/managers/AnalyticManager.h"
#include "core/utilities/LocalNow.h"
#include "core/utilities/Logger.h"
#include "game/managers/RewardManager.h"

#include <DB_GameSettings.h>
#include <DB_InAppPurchaseCatalog.h>
#include <DB_PlayerProgress.h>
#include <DB_PurchasedShopItem.h>
#include <DB_ShopBundle.h>
#include <DB_ShopBundleItem.h>
#include <DB_ShopItem.h>
#include <DB_ViewReward.h>

#include <fmt/format.h>

namespace QF::Game::Components::Shop
{
namespace
{

void GiveRewards(const std::shared_ptr<DB_ViewReward>& _reward, const Db::BigInteger& _amount)
{
    auto* rewards = Managers::RewardManager::Instance();
    if (rewards != nullptr && _reward)
        rewards->GrantReward(_reward.get(), _amount, fmt::format("Shop_{0}", _reward->Row().Name()), nullptr);
}

} // namespace

void ShopManager::SaveProductToDB(const std::shared_ptr<DB_ShopItem>& _shopItem)
{
    if (!_shopItem)
        return;
    auto record = DB_PurchasedShopItem::FindEntity([&](const DB_PurchasedShopItem& _row)
                                                   { return Db::SameRow(_row.Item(), _shopItem); });
    if (!record)
    {
        record = DB_PurchasedShopItem::NewEntity();
        record->SetPlayerProgress(DB_PlayerProgress::E_Default());
        record->SetItem(_shopItem);
        record->SetPurchasedTime(Core::Utilities::LocalNow());
        record->SetPurchasedAmount(record->PurchasedAmount() + 1);
        return;
    }
    if (_shopItem->PurchaseLimitReached())
        return;
    record->SetPurchasedAmount(record->PurchasedAmount() + 1);
    record->SetPurchasedTime(Core::Utilities::LocalNow());
}

void ShopManager::OnPurchaseFailed(const std::shared_ptr<DB_ShopItem>& _shopItem, std::string_view _message,
                                   const std::function<void()>& _onFail)
{
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->IAPPurchaseFailed(_shopItem, _message);
    if (_onFail)
        _onFail();
}

void ShopManager::OnRestoreSuccess(const std::string& _productDefinitionId)
{
    Core::Utilities::Logger::Log(LOG_KEY, fmt::format("Product Definition ID: {0}", _productDefinitionId));
    const auto settings = DB_GameSettings::E_Default();
    const std::string prefix = settings ? settings->IAPProductIDPrefix() : std::string();
    const auto item = DB_ShopItem::FindEntity(
        [&](const DB_ShopItem& _row)
        {
            const auto product = _row.IAPProduct();
            return product && prefix + product->DRDProductID() == _productDefinitionId;
        });
    if (item)
        OnPurchaseSuccess(item);
}

void ShopManager::OnPurchaseSuccess(const std::shared_ptr<DB_ShopItem>& _shopItem)
{
    if (!_shopItem)
        return;
    if (!_shopItem->PurchaseLimitReached())
    {
        const auto reward = _shopItem->Item();
        const auto* bundleRow = reward ? dynamic_cast<const DB_ShopBundle*>(&reward->Row()) : nullptr;
        if (bundleRow != nullptr)
        {
            const auto bundle = DB_ShopBundle::GetEntity(bundleRow->Id());
            for (const auto& content : bundle->FillShopBundleItem())
                GiveRewards(content->ShopItem(), Db::BigInteger(content->Amount()));
        }
        else
            GiveRewards(reward, _shopItem->Amount());
    }
    SaveProductToDB(_shopItem);
}

Engine::Task<void>
ShopManager::DOPurchase(std::shared_ptr<DB_ShopItem> _shopItemData,
                        QF::UI::Core::Components::Button::UIButton* /*_buttonShopItemBase*/,
                        std::function<void()> /*_onSuccess*/, std::function<void()> /*_onFail*/)
{
    m_PurchaseRequests.push_back(std::move(_shopItemData));
    co_return;
}

} // namespace QF::Game::Components::Shop
