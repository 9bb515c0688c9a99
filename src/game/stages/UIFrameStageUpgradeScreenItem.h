#pragma once

#include "core/ui/Frame/UIFrame.h"
#include "game/stages/StageUpgradeItemModel.h"

#include <engine/Object.h>

namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Stages::Upgrade::UI
{

// Stand-in until the stage upgrades are built: the game screen's card keeps the card it was set up with and
// writes its title.
class UIFrameStageUpgradeScreenItem : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    // Scene settings: where the card's title goes; may be empty.
    Engine::Handle<Engine::UI::Text> m_Title;

    void Initialize(StageUpgradeItemModel _model, bool _isRewarded);

    const StageUpgradeItemModel& Model() const { return m_Model; }
    bool IsRewarded() const { return m_IsRewarded; }
    int InitializeCount() const { return m_InitializeCount; }

private:
    StageUpgradeItemModel m_Model;
    bool m_IsRewarded = false;
    int m_InitializeCount = 0;
};

} // namespace QF::Game::Components::Stages::Upgrade::UI
