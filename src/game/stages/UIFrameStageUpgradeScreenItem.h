#pragma once

#include "game/stages/UIFrameStageUpgradeItem.h"

namespace QF::Game::Components::Stages::Upgrade::UI
{

// The game screen's card: the screen fills it with the first affordable card; it hides itself at once after
// a use.
class UIFrameStageUpgradeScreenItem : public UIFrameStageUpgradeItem
{
public:
    void OnUpgradeUsed() override { Hide({}, {}, false); }
};

} // namespace QF::Game::Components::Stages::Upgrade::UI
