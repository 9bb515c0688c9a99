/*
 * Fills one reward row of the chapter unlock popup and later pays that same reward. SetData keeps
 * the reward and draws it; ClaimReward works only from what SetData kept, so it has to come
 * second. The table type of the reward's row, found by dynamic_cast, decides both the picture and
 * the way the amount is paid.
 */
#include "game/ui/popups/UIUnlockStageRewardItem.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/Logger.h"
#include "game/managers/RewardManager.h"

#include <DB_CharacterItem.h>
#include <DB_CompleteReward.h>
#include <DB_Currency.h>
#include <DB_LootBox.h>
#include <DB_ViewReward.h>
#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <optional>

namespace QF::Game::UI::Popups::UnlockLevel
{
namespace
{

constexpr std::string_view LOG_KEY = "UIUnlockStageRewardItem";
constexpr float kCurrencyParticleSeconds = 0.25f;

// The picture of a reward row of the tables that have one.
std::optional<Db::PictureRef> IconOf(const Db::TableRow& _row)
{
    if (const auto* currency = dynamic_cast<const DB_Currency*>(&_row))
        return currency->DefaultIcon();
    if (const auto* lootBox = dynamic_cast<const DB_LootBox*>(&_row))
        return lootBox->DefaultIcon();
    if (const auto* item = dynamic_cast<const DB_CharacterItem*>(&_row))
        return item->DefaultIcon();
    return std::nullopt;
}

} // namespace

void UIUnlockStageRewardItem::SetData(std::shared_ptr<DB_CompleteReward> _rewardData)
{
    // Stored before the null check, so a null reward replaces the old one and a later ClaimReward
    // pays nothing, while the picture and amount already on screen stay as they were.
    rewardData = std::move(_rewardData);
    if (rewardData == nullptr)
        return;
    if (const auto reward = rewardData->Reward(); reward != nullptr)
        if (const std::optional<Db::PictureRef> icon = IconOf(reward->Row()))
            if (Engine::UI::Image* image = imgItemIcon.Get())
                image->SetSprite(icon->Path);
    if (Engine::UI::Text* amount = txtAmount.Get())
        amount->SetText(Db::BigInt::ToString(rewardData->Amount()));
}

void UIUnlockStageRewardItem::ClaimReward()
{
    if (rewardData == nullptr)
        return;
    const auto reward = rewardData->Reward();
    if (reward == nullptr)
        return;
    // The handle is tested before it is dereferenced, so a row without a picture still pays, with
    // a null sender.
    Engine::GameObject* sender = imgItemIcon ? &imgItemIcon->gameObject() : nullptr;
    if (const auto* currency = dynamic_cast<const DB_Currency*>(&reward->Row()))
    {
        auto* wallet = Core::Managers::WalletManager::Instance();
        auto* balance = wallet != nullptr ? wallet->GetCurrencyBalance(currency->Name()) : nullptr;
        // Covers both a missing wallet manager and a currency it has no balance for. The method
        // returns nothing, so the log entry is the only sign that the payout did not happen.
        if (balance == nullptr)
        {
            Core::Utilities::Logger::LogError(
                LOG_KEY, fmt::format("No wallet balance of {0}: the reward \"{1}\" is not paid",
                                     currency->Name(), rewardData->name()));
            return;
        }
        balance->AddBalance(rewardData->Amount(), kSource, sender, kCurrencyParticleSeconds, false);
        return;
    }
    // Character items and loot boxes are the reward sink's.
    if (dynamic_cast<const DB_CharacterItem*>(&reward->Row()) != nullptr ||
        dynamic_cast<const DB_LootBox*>(&reward->Row()) != nullptr)
        if (auto* rewards = Managers::RewardManager::Instance())
            rewards->GrantReward(reward.get(), rewardData->Amount(), kSource, sender);
}

} // namespace QF::Game::UI::Popups::UnlockLevel
