/*
 * Collects used upgrade cards into plain records and answers questions about them. A caller builds
 * a type test, passes it to one of the append functions for a stage or its whole chapter, and then
 * queries the gathered vector by target row or by name. The append functions add to the vector
 * without clearing it.
 */
#include "game/stages/UsedUpgradeCards.h"

#include <DB_Chapter.h>
#include <DB_Stage.h>
#include <DB_StageUpgrade.h>
#include <DB_StageUpgradeType.h>

#include <algorithm>

namespace QF::Game::Components::Stages
{

CardTypeTest IsTypeRow(Db::RowPtr _type)
{
    // The lambda owns its row pointer, so the test can outlive the caller's variable.
    return [type = std::move(_type)](const Db::RowPtr& _cardType) { return Db::SameRow(_cardType, type); };
}

CardTypeTest HasNameOfType(Db::RowPtr _type)
{
    // Both pointers are checked before Name() is called. Unlike IsTypeRow, distinct rows sharing a
    // name pass.
    return [type = std::move(_type)](const Db::RowPtr& _cardType)
    { return type && _cardType && _cardType->Name() == type->Name(); };
}

void AppendUsedCards(const DB_Stage& _stage, const CardTypeTest& _isType, std::vector<UpgradeCard>& _cards)
{
    const auto cards = _stage.StageUpgrade();
    if (!cards)
        return;
    for (const auto& card : *cards)
    {
        if (!card || !card->IsUsed())
            continue;
        Db::RowPtr type = card->Type();
        // The test may receive a null type from an untyped card, and it must run before type is
        // moved into the record.
        if (!_isType(type))
            continue;
        _cards.push_back({std::move(type), card->FillObjects(), card->Value()});
    }
}

bool AppendUsedChapterCards(const DB_Stage& _stage, const CardTypeTest& _isType,
                            std::vector<UpgradeCard>& _cards)
{
    const auto chapter = _stage.Chapter();
    const auto stages = chapter ? chapter->Stage() : std::nullopt;
    if (!stages)
        return false;
    for (const auto& stage : *stages)
        if (stage)
            AppendUsedCards(*stage, _isType, _cards);
    // True means the list was walked, even if no card qualified.
    return true;
}

bool TargetsRow(const UpgradeCard& _card, const Db::TableRow& _row)
{
    return std::any_of(_card.Objects.begin(), _card.Objects.end(),
                       [&_row](const Db::RowPtr& _target) { return Db::SameRow(_target.get(), &_row); });
}

// _seconds acts as the ceiling: starting at 10, matching values 12, 8 and 6 give 6, while 12 alone
// leaves 10. Cards without targets never match.
float FastestSeconds(const std::vector<UpgradeCard>& _cards, std::string_view _name, float _seconds)
{
    for (const auto& card : _cards)
    {
        const bool named =
            std::any_of(card.Objects.begin(), card.Objects.end(),
                        [_name](const Db::RowPtr& _target) { return _target && _target->Name() == _name; });
        if (named && card.Value < _seconds)
            _seconds = card.Value;
    }
    return _seconds;
}

} // namespace QF::Game::Components::Stages
