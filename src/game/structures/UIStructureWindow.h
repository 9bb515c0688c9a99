#pragma once

#include "core/ui/Frame/UIFrame.h"

#include <engine/Object.h>
#include <engine/Task.h>

#include <string>
#include <string_view>

namespace Engine
{
class CancellationToken;
}
namespace Engine::UI
{
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI

namespace QF::UI::Core::Components::Alert
{
class UIAlert;
}
namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::Game::Components::Stations::Production
{
class Structure;
}

namespace QF::Game::Components::Stations::Production::UI
{

// The world window over a structure: the skill's icon and description, the use button with its caption (the
// cooldown's countdown while one runs), the rewarded reset of a cooldown, the worker-type choice, and two
// badges over the structure (ready, cooling down) that lie outside the window's container. It refreshes
// itself once a second while its object is enabled, shown or hidden.
class UIStructureWindow : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    static constexpr int kRefreshMilliseconds = 1000;
    static constexpr float kHideDelaySeconds = 0.1f;
    static constexpr std::string_view kUseText = "USE";
    static constexpr std::string_view kCollectAllTipsText = "Collect All Tips";
    static constexpr std::string_view kResetPlacement = "Structure_ResetSkill";

    // Scene data.
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> activeBtn;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> selectBtn;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> freeBtn;
    Engine::Handle<Engine::UI::Text> infoText;
    Engine::Handle<Engine::UI::Text> buttonText;
    Engine::Handle<Engine::UI::Image> infoIcon;
    bool getIconFromDB = true;
    Engine::Handle<::QF::UI::Core::Components::Alert::UIAlert> structureActiveAlert;
    Engine::Handle<::QF::UI::Core::Components::Alert::UIAlert> structureDeActiveAlert;
    Engine::Handle<Engine::UI::RectTransform> bubbleArrow;

    // Run time: the structure above the window.
    Engine::Handle<Structure> structure;

    // At the stage's start: finds the structure above (an error when there is none) and sets the icon.
    void Initialize();

    using UIFrame::Show;
    // The base show, then the button, the arrow, the icon and the badges (the caption follows the loop).
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;

    // By the structure type's name: the icon (when getIconFromDB), whether the worker type can be chosen,
    // and the description; another name changes nothing.
    void UpdateIcon();
    // The use button takes presses only while no skill runs and no cooldown is active.
    void UpdateBtn();
    // "USE", or the cooldown's remaining minutes part (0 to 59) and seconds as "mm:ss"; the reset button only
    // during a cooldown.
    void UpdateButtonText();
    // Both badges away over a shown window of an unlocked structure or while the skill runs; otherwise the
    // cooldown badge during a cooldown, else the ready badge (for an unlocked structure).
    void UpdateAlert();
    // The pivot at the arrow's side by the window's world x, the arrow on it.
    void SetBubbleArrowPos();

    // Click handlers of activeBtn, freeBtn and selectBtn.
    void OnClickUnlockBtn();
    void OnClickFreeBtn();
    void OnClickPlaneSelectBtn();

    // "mm:ss" of a remaining time: its minutes part (whole hours are not shown) and its seconds, two digits
    // each.
    static std::string CountdownText(int _minutes, int _seconds);

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DOUpdateUI(Engine::CancellationToken _token);
    void FindStructure();
};

} // namespace QF::Game::Components::Stations::Production::UI
