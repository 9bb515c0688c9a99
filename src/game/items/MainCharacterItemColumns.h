#pragma once

#include <db/Calculator.h>

#include <cstdint>

namespace QF::Game::Components::MainCharacterInventory
{

// The coded columns of MainCharacterItemInventory, computed on every read from the row's CurrentXP and
// the level steps of its character item's rarity (a blueprint row follows its product). A context whose
// row is not an inventory row gives 1 for the level and CurrentAP, 0 for the other numbers and false.

// CurrentLevel: 1 + the index of the last step reached; 1 without usable steps.
class CalculateMainCharacterItemLevel final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

// PrevLevelXP: the XP of the last step reached; 0 when none is, or without usable steps.
class CalculateMainCharacterItemPrevLevelXp final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

// NextLevelXP: the XP of the first step above CurrentXP, the last step's at the top; 0 without usable
// steps. Equal to PrevLevelXP at the top level.
class CalculateMainCharacterItemNextLevelXp final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

// SalvageXP: what the row gives when salvaged: its CurrentXP, or half its NextLevelXP (rounded down)
// while it has none.
class CalculateMainCharacterItemSalvageXp final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

// CurrentAP: the ProfitMultiplier of the step of CurrentLevel for a character item; 1 for a blueprint,
// for a row holding nothing and without usable steps.
class CalculateMainCharacterItemCurrentAP final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

// IsEquipped: whether an equipment slot wears this very row.
class CalculateMainCharacterItemEquipped final : public Db::ColumnCalculator<bool>
{
public:
    bool Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::MainCharacterInventory
