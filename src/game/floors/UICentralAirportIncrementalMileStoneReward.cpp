/*
 * Fills one reward slot with an icon and an amount. Setup stores both values and then updates
 * whichever of the image and the label is set.
 */
#include "game/floors/UICentralAirportIncrementalMileStoneReward.h"

#include "core/utilities/BigIntegerExtensions.h"
#include "game/extensions/DBExtensions.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_Currency.h>
#include <DB_LootBox.h>
#include <DB_ViewReward.h>
#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

namespace QF::Game::Components::Stations::Production::UI
{
namespace
{

// The tables whose rows bring an icon to a reward item.
bool HasRewardIcon(const DB_ViewReward& _reward)
{
    // The reward can point to a row of several tables, so its real type is tested at run time; the
    // pointer form of dynamic_cast gives null on a mismatch instead of throwing.
    const Db::TableRow& row = _reward.Row();
    return dynamic_cast<const DB_Currency*>(&row) != nullptr ||
           dynamic_cast<const DB_CharacterItem*>(&row) != nullptr ||
           dynamic_cast<const DB_CharacterItemBluePrint*>(&row) != nullptr ||
           dynamic_cast<const DB_LootBox*>(&row) != nullptr;
}

} // namespace

void UICentralAirportIncrementalMileStoneReward::Setup(std::shared_ptr<DB_ViewReward> _reward,
                                                       const Db::BigInteger& _amount)
{
    reward = std::move(_reward);
    amount = _amount;
    // A null reward also leaves the sprite alone. A reused slot then still shows its previous
    // icon, while the amount below is updated regardless.
    if (Engine::UI::Image* icon = imgIcon.Get();
        icon != nullptr && reward != nullptr && HasRewardIcon(*reward))
        icon->SetSprite(Extensions::DBExtensions::GetRewardIcon(reward.get()));
    if (Engine::UI::Text* text = txtAmount.Get())
    {
        std::string label(kAmountPrefix);
        label += Core::Utilities::BigIntegerExtensions::GetPrettyValue(amount);
        text->SetText(label);
    }
}

} // namespace QF::Game::Components::Stations::Production::UI
