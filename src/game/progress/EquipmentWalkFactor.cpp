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

// Sum of the WalkSpeed buffs of a buff list (none: 0).
template <class TBuff>
float WalkBuffSum(const Db::OptionalTypedRowList<TBuff>& _buffs,
                  const std::shared_ptr<DB_CharacterItemBuffType>& _walk)
{
    float sum = 0.0f;
    if (_buffs)
        for (const auto& buff : *_buffs)
            if (Db::SameRow(buff->BuffType(), _walk))
                sum += buff->BuffValue();
    return sum;
}

} // namespace

float ApplyEquipmentWalkFactor(float _speed, eBuffHolder _holder)
{
    const auto walk = DB_CharacterItemBuffType::E_WalkSpeed();
    float total = 0.0f;
    DB_MainCharacterEquipment::ForEachEntity(
        [&](DB_MainCharacterEquipment& _slot)
        {
            const auto inventory = _slot.EquippedCharacterItem();
            const auto item =
                inventory ? std::dynamic_pointer_cast<DB_CharacterItem>(inventory->Item()) : nullptr;
            if (!item)
                return;
            total += _holder == eBuffHolder::MainCharacter
                         ? WalkBuffSum(item->CharacterItemCharacterBuffs(), walk)
                         : WalkBuffSum(item->CharacterItemWorkerBuffs(), walk);
            _speed *= 1.0f + total / kPercent;
        });
    return _speed;
}

} // namespace QF::Game::Components::PlayerProgress
