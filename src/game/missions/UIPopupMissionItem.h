#pragma once

#include "core/ui/Frame/UIFrame.h"

#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>
#include <engine/ui/DrawList.h>

#include <memory>
#include <string_view>

class DB_MissionData;

namespace Engine
{
class CancellationToken;
class FeedbackPlayer;
} // namespace Engine
namespace Engine::UI
{
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
namespace QF::UI::Core::Components::Button
{
class UIButton;
}
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::Components::Missions::UI
{

// One mission in the missions popup: its stage's picture, title, progress and reward, a Collect button while
// it is complete and uncollected, a Go button while it is open (it shows the mission's stage), and the
// completed mark once collected. The popup places it with slides of its anchored position; a new slide stops
// the one running, and a slide ends with its line.
class UIPopupMissionItem : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    static constexpr std::string_view kSource = "Mission_Collect_Reward";
    static constexpr float kRewardParticleSeconds = 0.25f;

    // Scene settings.
    Engine::Handle<Engine::UI::Text> txtTitle;
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> sliderProgress;
    Engine::Handle<Engine::UI::Text> txtProgress;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> btnCollect;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> btnGo;
    Engine::Handle<Engine::UI::Text> txtRewardAmount;
    // The reward's picture; its object is where the paid currency's flight starts.
    Engine::Handle<Engine::UI::Image> imgRewardIcon;
    Engine::Handle<Engine::UI::Image> imgMission;
    Engine::Handle<Engine::UI::Image> imgCompleted;
    Engine::Handle<Engine::FeedbackPlayer> fbCollectReward;
    // The slider's fill once the reward is collected.
    Engine::UI::Color sliderCompletedColor{1, 1, 1, 1};

    const std::shared_ptr<DB_MissionData>& MissionData() const { return missionData; }

    // Binds the line to `_missionData` and shows it.
    void Initialize(std::shared_ptr<DB_MissionData> _missionData);
    // Brings the texts, pictures, buttons and marks into line with the row; nothing without one.
    void UpdateItem();
    // Collect: pays the reward into the balance of its currency, marks it collected and raises the manager's
    // claim. A currency the wallet does not hold pays nothing and leaves the mission collectable (logged).
    void OnClickBtnCollectReward();
    // Go: hides the popup, then the camera shows the first floor of the mission's stage (a warning, and
    // nothing else, when that stage has no controller or no floor in the chapter).
    void OnClickBtnGo();
    // Lays the popup's lines out again.
    void CompleteAction();

    // Slides the anchored position from where it is (or from `_start`) to `_target` over `_duration`
    // seconds of game time, evenly.
    void MoveTo(Engine::Vector2 _target, float _duration);
    void MoveTo(Engine::Vector2 _start, Engine::Vector2 _target, float _duration);

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    Engine::Task<void> DOMoveTo(Engine::Vector2 _start, Engine::Vector2 _target, float _duration,
                                Engine::CancellationToken _token);

    std::shared_ptr<DB_MissionData> missionData;
    Engine::Handle<Engine::UI::RectTransform> rectTransform;
    Engine::RoutineSlot m_Slide;
};

} // namespace QF::Game::Components::Missions::UI
