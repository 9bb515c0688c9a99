/*
 * Builds the widgets of the missions popup and of the panel beside the mission button, and stores
 * pointers to them in the components that drive them. BuildMissionsPopup creates the window, an
 * empty parent for the lines and one hidden template line. BuildMissionButtonContainer extends an
 * existing button with a title, a progress bar and five animation players. Nothing here reads
 * mission data; texts, amounts and icons get only starting values. Sizes are derived from shared
 * style constants, so a changed constant moves the neighbouring parts along.
 */
#include "game/missions/MissionWindows.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/missions/UIButtonMission.h"
#include "game/missions/UIPopupMissionItem.h"
#include "game/missions/UIPopupMissions.h"

#include <engine/GameObject.h>
#include <engine/fx/AnimationCurve.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/LocalScaleStep.h>
#include <engine/fx/Tween.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <string>

namespace QF::Game::Components::Missions::UI
{
namespace
{

namespace Style = Kit::Style;
using Engine::UI::eTextAnchor;

// ---- popup (canvas units at the reference resolution)
constexpr float kLineWidth = 920.0f;
// Lines placed kLineSpacing apart therefore leave a gap of Style::kSpacing between them.
constexpr float kLineHeight = UIPopupMissions::kLineSpacing - Style::kSpacing;
// Wide enough for a line with padding on both sides, and high enough for the header, a gap,
// kMaxVisibleLines lines at their full spacing and the padding.
constexpr Engine::Vector2 kPanelSize{kLineWidth + 2 * Style::kPadding,
                                     Style::kHeaderHeight + Style::kSpacing + Style::kPadding +
                                         UIPopupMissions::kMaxVisibleLines* UIPopupMissions::kLineSpacing};
constexpr float kStageIcon = 150.0f;
constexpr float kRewardIcon = 60.0f;
constexpr float kLineButtonWidth = 220.0f;
constexpr float kLineButtonHeight = Style::kTouchTarget;
constexpr float kBarHeight = 48.0f;
constexpr Engine::UI::Color kCollectedFill = Style::kStar;

// ---- heads-up container
constexpr Engine::Vector2 kContainerSize{420.0f, 130.0f};
constexpr float kContainerInset = 14.0f;
constexpr float kContainerBarHeight = 30.0f;
constexpr float kBumpScale = 1.15f;
constexpr float kBumpSeconds = 0.25f;
// Completion swells further and longer than a single step, 1.25 over 0.4 seconds against 1.15 over
// 0.25.
constexpr float kCompletedBumpScale = 1.25f;
constexpr float kCompletedBumpSeconds = 0.4f;
constexpr float kClaimedFromScale = 0.6f;

// A player of its own on a child of `_owner`, so that several can sit on one button.
Engine::FeedbackPlayer& PlayerOn(Kit::Node _owner, const std::string& _name)
{
    return _owner.Child(_name).Add<Engine::FeedbackPlayer>();
}

// `_target` scales up to `_scale` and back over `_seconds`.
void AddBump(Engine::FeedbackPlayer& _player, Engine::GameObject& _target, float _scale, float _seconds)
{
    auto& scale = _player.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_target;
    scale.From = Engine::Vector3::one();
    scale.To = Engine::Vector3{_scale, _scale, 1};
    // The curve is 0 at the start, 1 at the middle and 0 at the end, so the target finishes at its
    // normal size. A step bump of 0.25 seconds peaks at 1.15 after 0.125 seconds.
    scale.Curve =
        Engine::Tween::FromCurve(Engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}));
    scale.SetFeedbackDuration(_seconds);
}

// `_target` scales from `_from` to `_to` over `_seconds` with `_ease`.
void AddScale(Engine::FeedbackPlayer& _player, Engine::GameObject& _target, Engine::Vector3 _from,
              Engine::Vector3 _to, float _seconds, Engine::eEase _ease)
{
    // Unlike a bump, this leaves the target at _to when it ends.
    auto& scale = _player.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_target;
    scale.From = _from;
    scale.To = _to;
    scale.Curve = Engine::Tween::FromEase(_ease);
    scale.SetFeedbackDuration(_seconds);
}

// Looks at direct children only and stops at the first one named "Icon". Gives null when there is
// no such child or when it carries no image, so the caller has to test.
Engine::UI::Image* FindIcon(const Kit::Node& _container)
{
    for (const auto& child : _container.Object().children())
        if (child->name == "Icon")
            return child->GetComponent<Engine::UI::Image>();
    return nullptr;
}

// Builds one complete mission line and wires its parts into the item component. The stage icon
// takes the left, title and progress the middle, and reward and button the right. The parts hang
// under an inner container, which the item can handle apart from the row itself.
UIPopupMissionItem& BuildLineTemplate(Kit::Node _content)
{
    Kit::Node row = _content.Child("MissionItemTemplate").At({0.5f, 1}, {kLineWidth, kLineHeight});
    auto& item = row.Add<UIPopupMissionItem>();
    Kit::Node container = row.Child("Container");
    item.Container = &container.Object();
    // The player sits on the row and not on the container it works with, so switching the
    // container off leaves the player's object alone.
    item.FbToggle = &Kit::AddWindowPlayer(row, container, nullptr);
    container.Child("Face").Image("ui/panel", Style::kWhite);
    container.Child("Border").Image("ui/frame", Style::kPanelBorder);

    item.imgMission = &container.Child("Stage")
                           .At({0, 0.5f}, {kStageIcon, kStageIcon}, {Style::kSpacing, 0})
                           .Icon("icon/chapter1-stage1");

    // Reserves the button column with a gap on each side. Of the 920 units of a line, the middle
    // keeps 920 - 150 - 220 = 550, less four gaps.
    const float right = kLineButtonWidth + 2 * Style::kSpacing;
    Kit::Node middle = container.Child("Middle").Stretch(kStageIcon + 2 * Style::kSpacing, Style::kSpacing,
                                                         right, Style::kSpacing);
    // The lower inset is the bar's height plus half a gap, which keeps the title clear of the bar
    // below.
    item.txtTitle = &middle.Child("Title")
                         .Stretch(0, kBarHeight + Style::kSpacing / 2, 0, 0)
                         .Label("", Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    Kit::Node bar = middle.Child("Progress").Bottom(kBarHeight);
    item.sliderProgress = &Kit::ProgressBar(bar, 1.0f);
    // A child of the bar, so the count lies over it and moves with it.
    item.txtProgress = &bar.Child("Count").Label("0/0", Style::kSmallText, Style::kTextOnLight,
                                                 eTextAnchor::MiddleCenter, true);

    // As wide as the buttons and set to the same right margin, so the reward and the button below
    // form one column.
    Kit::Node reward = container.Child("Reward").At({1, 1}, {kLineButtonWidth, kRewardIcon},
                                                    {-Style::kSpacing, -Style::kSpacing});
    item.imgRewardIcon = &reward.Child("Icon").At({0, 0.5f}, {kRewardIcon, kRewardIcon}).Icon("icon/gem");
    item.txtRewardAmount =
        &reward.Child("Amount")
             .Stretch(kRewardIcon + Style::kSpacing / 2, 0, 0, 0)
             .Label("0", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    auto& bump = PlayerOn(row, "CollectRewardFB");
    // Only the reward icon swells; the amount beside it stays still.
    AddBump(bump, item.imgRewardIcon->gameObject(), kCompletedBumpScale, kCompletedBumpSeconds);
    item.fbCollectReward = &bump;

    // Collect and Go share this size and offset and cover the same rectangle, so no more than one
    // of them should be on at a time.
    const Engine::Vector2 buttonSize{kLineButtonWidth, kLineButtonHeight};
    const Engine::Vector2 buttonOffset{-Style::kSpacing, Style::kSpacing};
    item.btnCollect = &Kit::Button(container.Child("btnMissionCollect").At({1, 0}, buttonSize, buttonOffset),
                                   "Collect", Style::kPrimary);
    item.btnGo = &Kit::Button(container.Child("btnMissionGo").At({1, 0}, buttonSize, buttonOffset), "Go",
                              Style::kSecondary);
    // A square centred in the buttons' rectangle: half of the width left over is added to the
    // right margin. With a height of 100 the shift would be (220 - 100) / 2 = 60, leaving 60 on
    // either side.
    item.imgCompleted =
        &container.Child("Completed")
             .At({1, 0}, {kLineButtonHeight, kLineButtonHeight},
                 {-Style::kSpacing - (kLineButtonWidth - kLineButtonHeight) / 2, Style::kSpacing})
             .Icon("icon/check", Style::kPrimary);
    // Starts hidden because it occupies the same place as the buttons.
    item.imgCompleted->gameObject().SetActive(false);
    // Only hands the colour to the item; the bar built above keeps its own fill for now.
    item.sliderCompletedColor = kCollectedFill;
    // The row is hidden once its parts are wired; the returned component stays reachable through
    // the popup.
    row.Active(false);
    return item;
}

} // namespace

UIPopupMissions& BuildMissionsPopup(Kit::Node _canvas)
{
    Kit::PopupFrame frame;
    // MakePopup fills in the frame, so its Content may be used only after this call.
    auto& popup = Kit::MakePopup<UIPopupMissions>(_canvas, "UIPopupMissions", "Missions", kPanelSize, &frame);
    Kit::Node lines = frame.Content.Child("Lines");
    popup.itemContainer = &lines.Rect();
    // The template is placed beside the line parent and not in it, so emptying that parent does
    // not remove the template.
    popup.missionItemTemplate = &BuildLineTemplate(frame.Content);
    return popup;
}

// Expects the button's icon to be in _buttonContainer already, since it is looked up and not
// created here.
void BuildMissionButtonContainer(UIButtonMission& _button, Kit::Node _buttonContainer)
{
    _button.m_MissionIcon = FindIcon(_buttonContainer);

    // Left of the button, collapsing toward it.
    Kit::Node panel =
        _buttonContainer.Child("MissionContainer").At({0, 0.5f}, kContainerSize, {-Style::kSpacing / 2, 0});
    // With the pivot on its right edge, the panel lies wholly to the left of the button container
    // and narrows toward that edge. A centred pivot would push half of it over the button.
    panel.Pivot({1, 0.5f});
    _button.m_ContainerImage = &panel.Image("ui/panel", Style::kPanel, true);
    panel.Child("Border").Image("ui/frame", Style::kPanelBorder);
    // The same colour as the image was given above, so returning to the base colour restores the
    // initial look.
    _button.ContainerBaseColor = Style::kPanel;
    _button.ContainerCollectColor = Style::kSecondary;
    // The title starts 30 + 14 = 44 units above the lower edge and ends 7 below the upper one,
    // which leaves 79 of the panel's 130.
    _button.m_MissionDescriptionText =
        &panel.Child("Title")
             .Stretch(kContainerInset, kContainerBarHeight + kContainerInset, kContainerInset,
                      kContainerInset / 2)
             .Label("", Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    auto& bar = Kit::ProgressBar(
        panel.Child("Progress").Bottom(kContainerBarHeight, kContainerInset, kContainerInset), 1.0f);
    _button.sliderProgress = &bar;
    // A bar without a fill rectangle leaves m_SliderImage as it was.
    if (Engine::UI::RectTransform* fill = bar.fillRect())
        _button.m_SliderImage = fill->GetComponent<Engine::UI::Image>();

    // The five players hang from the button's own rectangle, outside the panel that two of them
    // scale to zero width.
    Kit::Node root(_button.rectTransform());
    Engine::GameObject& container = panel.Object();
    auto& show = PlayerOn(root, "ContainerShowFB");
    // Only the width grows, from 0 to 1, and OutBack carries it slightly past full size before it
    // settles.
    AddScale(show, container, {0, 1, 1}, Engine::Vector3::one(), Style::kWindowShowSeconds,
             Engine::eEase::OutBack);
    _button.m_ContainerShowFB = &show;
    auto& hide = PlayerOn(root, "ContainerHideFB");
    // Ends at zero width, the value from which the show player starts.
    AddScale(hide, container, Engine::Vector3::one(), {0, 1, 1}, Style::kWindowHideSeconds,
             Engine::eEase::InQuad);
    _button.m_ContainerHideFB = &hide;
    auto& step = PlayerOn(root, "MissionStepFB");
    // Without an icon the player is still created and stored, just with nothing to animate.
    if (_button.m_MissionIcon)
        AddBump(step, _button.m_MissionIcon->gameObject(), kBumpScale, kBumpSeconds);
    _button.m_MissionStepFB = &step;
    auto& completed = PlayerOn(root, "MissionCompletedFB");
    // Swells the whole container, including the panel built above, where a step moves only the
    // icon.
    AddBump(completed, _buttonContainer.Object(), kCompletedBumpScale, kCompletedBumpSeconds);
    _button.m_MissionCompletedFB = &completed;
    auto& claimed = PlayerOn(root, "MissionClaimedFB");
    // Jumps to 0.6 of its size and grows back to full, so the container ends as it was.
    AddScale(claimed, _buttonContainer.Object(), {kClaimedFromScale, kClaimedFromScale, 1},
             Engine::Vector3::one(), Style::kWindowShowSeconds, Engine::eEase::OutBack);
    _button.m_MissionClaimedFB = &claimed;
}

} // namespace QF::Game::Components::Missions::UI
