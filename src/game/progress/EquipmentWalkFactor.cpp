/*
 * Scales a speed by the walk-speed buffs of the equipped items, for either the main character or
 * the workers.
 */
#include "game/progress/EquipmentWalkFactor.h"

#include "game/items/CharacterItems.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBuffType.h>

namespace QF::Game::Components::PlayerProgress
{

namespace
{

constexpr float kPercent = 100.0f;

} // namespace

float ApplyEquipmentWalkFactor(float _speed, eBuffHolder _holder)
{
    const auto walk = DB_CharacterItemBuffType::E_WalkSpeed();
    const bool mainCharacter = _holder == eBuffHolder::MainCharacter;
    float total = 0.0f;
    MainCharacterInventory::ForEachEquippedItem(
        [&](DB_MainCharacterEquipment&, const std::shared_ptr<DB_MainCharacterItemInventory>&,
            const std::shared_ptr<DB_CharacterItem>& _item)
        {
            // The total carries over between items: two items of 10 take a speed of 100 to 110,
            // then by 1.2 to 132, not 120.
            total += MainCharacterInventory::BuffSumOf(*_item, mainCharacter, walk);
            _speed *= 1.0f + total / kPercent;
        });
    return _speed;
}

} // namespace QF::Game::Components::PlayerProgress
