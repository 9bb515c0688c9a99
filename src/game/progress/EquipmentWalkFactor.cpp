#include "game/progress/EquipmentWalkFactor.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemCharacterBuffs.h>
#include <DB_CharacterItemWorkerBuffs.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>

namespace QF::Game::Components::PlayerProgress
{

namespace
{

constexpr float kPercent = 100.0f;

// Sum of the buffs of one type in a buff list (none: 0).
template <class TBuff>
float BuffSum(const Db::OptionalTypedRowList<TBuff>& _buffs,
              const std::shared_ptr<DB_CharacterItemBuffType>& _type)
{
    float sum = 0.0f;
    if (_buffs)
        for (const auto& buff : *_buffs)
            if (Db::SameRow(buff->BuffType(), _type))
                sum += buff->BuffValue();
    return sum;
}

// Visits each equipment slot holding a character item with that item's `_buffType` sum, in table order.
template <class F>
void ForEachEquippedBuff(const std::shared_ptr<DB_CharacterItemBuffType>& _buffType, eBuffHolder _holder,
                         F&& _visit)
{
    DB_MainCharacterEquipment::ForEachEntity(
        [&](DB_MainCharacterEquipment& _slot)
        {
            const auto inventory = _slot.EquippedCharacterItem();
            const auto item =
                inventory ? std::dynamic_pointer_cast<DB_CharacterItem>(inventory->Item()) : nullptr;
            if (!item)
                return;
            _visit(_holder == eBuffHolder::MainCharacter
                       ? BuffSum(item->CharacterItemCharacterBuffs(), _buffType)
                       : BuffSum(item->CharacterItemWorkerBuffs(), _buffType));
        });
}

} // namespace

float ApplyEquipmentWalkFactor(float _speed, eBuffHolder _holder)
{
    float total = 0.0f;
    ForEachEquippedBuff(DB_CharacterItemBuffType::E_WalkSpeed(), _holder,
                        [&](float _sum)
                        {
                            total += _sum;
                            _speed *= 1.0f + total / kPercent;
                        });
    return _speed;
}

float EquippedBuffTotal(const std::shared_ptr<DB_CharacterItemBuffType>& _buffType, eBuffHolder _holder)
{
    float total = 0.0f;
    ForEachEquippedBuff(_buffType, _holder, [&](float _sum) { total += _sum; });
    return total;
}

} // namespace QF::Game::Components::PlayerProgress
