#pragma once

#include <db/Fwd.h>

#include <functional>
#include <string_view>
#include <vector>

class DB_Stage;

namespace QF::Game::Components::Stages
{

// A used stage upgrade card as the income and speed columns read it.
struct UpgradeCard
{
    Db::RowPtr Type;     // its StageUpgradeType row, or none
    Db::RowList Objects; // the rows it targets; empty when none
    float Value = 0.0f;
};

// Which card types count.
using CardTypeTest = std::function<bool(const Db::RowPtr& _type)>;
// The type row itself (by row id); nothing passes when _type is none.
CardTypeTest IsTypeRow(Db::RowPtr _type);
// Any row with the row name of _type; nothing passes when _type is none.
CardTypeTest HasNameOfType(Db::RowPtr _type);

// Appends the cards of the stage's StageUpgrade list, in list order, that are used and whose type passes.
void AppendUsedCards(const DB_Stage& _stage, const CardTypeTest& _isType, std::vector<UpgradeCard>& _cards);
// The same for every stage of the stage's chapter, in stage order. Returns false, appending nothing, when
// the stage has no chapter or the chapter has no stage list.
bool AppendUsedChapterCards(const DB_Stage& _stage, const CardTypeTest& _isType,
                            std::vector<UpgradeCard>& _cards);

// True when one of the card's targets is _row (same row id).
bool TargetsRow(const UpgradeCard& _card, const Db::TableRow& _row);
// The smallest of _seconds and the Value of every card that targets a row named _name.
float FastestSeconds(const std::vector<UpgradeCard>& _cards, std::string_view _name, float _seconds);

} // namespace QF::Game::Components::Stages
