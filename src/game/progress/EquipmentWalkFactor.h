#pragma once

namespace QF::Game::Components::PlayerProgress
{

// Whose buffs of the equipped items count: the main character's or the workers'.
enum class eBuffHolder
{
    MainCharacter,
    Worker,
};

// _speed scaled by the main character's equipped walk-speed buffs. Slots are visited in table order; the
// WalkSpeed buff values of each equipped character item are added to a running total, and every slot
// holding a character item multiplies the speed by 1 + total / 100 (so later slots compound the total).
float ApplyEquipmentWalkFactor(float _speed, eBuffHolder _holder);

} // namespace QF::Game::Components::PlayerProgress
