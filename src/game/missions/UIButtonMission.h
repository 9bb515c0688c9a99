#pragma once

#include "core/ui/Button/UIButton.h"

#include <engine/Object.h>
#include <engine/ui/DrawList.h>

#include <memory>

class DB_MissionData;

namespace Engine
{
class FeedbackPlayer;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::Components::Missions::UI
{

// The heads-up button of the missions: the first open mission of the chapter with its stage's picture, its
// title and its progress, beside the button in a container that turns to the collect colour once the mission
// is complete. Hidden while the chapter has no open mission. Follows the mission manager's events while
// enabled (when a manager exists). A completed mission stays on the button until the next CheckVisual.
class UIButtonMission : public ::QF::UI::Core::Components::Button::UIButton
{
public:
    // Scene settings.
    Engine::Handle<Engine::UI::Image> m_MissionIcon;
    // True while the container is collapsed.
    bool m_Toggle = false;
    // A progress bar from 0 to 1.
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> sliderProgress;
    Engine::Handle<Engine::UI::Image> m_SliderImage;
    Engine::Handle<Engine::UI::Text> m_MissionDescriptionText;
    Engine::Handle<Engine::UI::Image> m_ContainerImage;
    Engine::UI::Color ContainerBaseColor{1, 1, 1, 1};
    Engine::UI::Color ContainerCollectColor{1, 1, 1, 1};
    Engine::Handle<Engine::FeedbackPlayer> m_ContainerShowFB;
    Engine::Handle<Engine::FeedbackPlayer> m_ContainerHideFB;
    Engine::Handle<Engine::FeedbackPlayer> m_MissionStepFB;
    Engine::Handle<Engine::FeedbackPlayer> m_MissionCompletedFB;
    Engine::Handle<Engine::FeedbackPlayer> m_MissionClaimedFB;

    // The mission shown; none while hidden.
    const std::shared_ptr<DB_MissionData>& FirstMission() const { return firstMission; }

    // Takes the manager's first open mission: none hides the button at once; otherwise it shows (animated)
    // with the mission's stage picture and title, its container colour and its progress.
    void CheckVisual();
    // While the container is expanded: the collect colour for a complete, uncollected mission, else the base.
    void CheckContainerColor();
    // The progress of `_missionData`, when given.
    void CheckSlider(const std::shared_ptr<DB_MissionData>& _missionData);
    // Collapses an expanded container and expands a collapsed one.
    void CheckContainer();

    void OnMissionStepCompleted(const std::shared_ptr<DB_MissionData>& _missionData);
    void OnMissionCompleted(const std::shared_ptr<DB_MissionData>& _missionData);
    void OnMissionClaimed(const std::shared_ptr<DB_MissionData>& _missionData);
    void OnMissionInitialized(const std::shared_ptr<DB_MissionData>& _missionData);

protected:
    void OnEnabled() override;

private:
    std::shared_ptr<DB_MissionData> firstMission;
};

} // namespace QF::Game::Components::Missions::UI
