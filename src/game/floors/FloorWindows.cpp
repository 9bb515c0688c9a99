/*
 * Builds a floor's two world-space windows, one to unlock the floor and one to raise its level,
 * and stores both in the floor's CentralAirport. Each begins as a bubble: an anchor on the floor,
 * a canvas, a container for what appears and disappears, and in it an arrow and a panel. The
 * builders hang texts, icons and buttons on the panel and keep pointers to them in the window
 * component, which owns the later behaviour. Order counts: the bubble comes before its window
 * component, and a button is dressed before its face or look is used.
 */
#include "game/floors/FloorWindows.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Layout/Group/UILayoutGroupHorizontal.h"
#include "core/ui/Slider/UISlider.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/FloorTemplates.h"
#include "game/floors/FloorWindowBubble.h"
#include "game/floors/UIButtonCentralAirportIncrementalUpgrade.h"
#include "game/floors/UICentralAirportIncrementalMileStoneReward.h"
#include "game/floors/UICentralAirportIncrementalMilestone.h"
#include "game/floors/UICentralAirportIncrementalWindow.h"
#include "game/floors/UICentralAirportIncrementalWindowNotify.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/kit/ButtonLook.h"
#include "game/kit/ChapterLayout.h"
#include "game/kit/ClickBinding.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/kit/WorldCanvas.h"

#include <engine/GameObject.h>
#include <engine/fx/AnimationCurve.h>
#include <engine/fx/CanvasGroupAlphaStep.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/ui/LayoutElement.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/world/ParticleSystem.h>
#include <engine/world/Rotations.h>

#include <platform/audio/SynthesizedSounds.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>

namespace QF::Game::Components::Stations::Production::UI
{
namespace
{

namespace Style = Kit::Style;
namespace Production = Components::Stations::Production;
namespace Windows = Components::Stations::Production::UI;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::eTextAnchor;
using Kit::LayoutFloor;
using Kit::LayoutPoint;

// World units per canvas unit: the windows read at the size of the game screen's own text.
constexpr float kWindowScale = Style::kWorldCanvasScale;
// The bubble's tail below the panel: a square turned on its corner, half hidden behind the panel.
constexpr float kTailSide = 48.0f;
// The panel starts this far above the canvas's lower edge, so window sizes include it: the level
// window's 540 leaves a panel of 506.
constexpr float kTailHeight = 34.0f;

// The level window (its canvas, the tail included): the floor's name and level in the header, the stars, the
// progress to the next milestone, that milestone's rewards, the two figures with their captions, the button.
constexpr Vector2 kLevelWindowSize{560.0f, 540.0f};
// The rows have to fit the panel's 506: header 72, stars 48, bar 28, rewards 72 and info 96 with
// four gaps of 8 make 348, and the button's 110 makes 458. The remaining 48 serve the margins
// above the header and below the button and the gap between info and button. A taller row needs a
// taller window.
constexpr float kHeaderHeight = 72.0f;
constexpr float kStarSize = 48.0f;
constexpr float kBarHeight = 28.0f;
constexpr float kRowGap = 8.0f;
constexpr float kRewardRowHeight = 72.0f;
constexpr float kRewardCaptionWidth = 150.0f;
// Three items of 120 and the caption of 150 take 510 of the window's 560, which leaves 50 for side
// margins and the gaps between items.
constexpr Vector2 kRewardItemSize{120.0f, 64.0f};
constexpr float kRewardIcon = 48.0f;
constexpr float kInfoRowHeight = 96.0f;
// Leaves 96 - 38 = 58 for the value line, enough for its icon of 44.
constexpr float kInfoCaptionHeight = 38.0f;
constexpr float kInfoIcon = 44.0f;
constexpr float kButtonHeight = 110.0f;
constexpr float kCostIcon = 56.0f;
// The price plate of a button that cannot be afforded.
constexpr float kPricePlateInset = 14.0f;
constexpr Vector2 kNoticeSize{460.0f, 72.0f};
// At most this many rewards one milestone grants, and groups of five stars one floor fills.
constexpr int kRewardItems = 3;
constexpr std::array kStarColors = {Style::kStar, Style::kGem, Style::kTicket};

// The unlock window: shorter than a floor, so the windows of two locked floors never meet.
constexpr Vector2 kUnlockWindowSize{400.0f, 206.0f};
// The panel is 206 - 34 = 172 high. Insets of 10 above and below, this header of 56 and the row of
// 92 use 168, so just 4 units part header and row.
constexpr float kUnlockHeader = 56.0f;
constexpr float kUnlockRowHeight = 92.0f;
constexpr float kUnlockInset = 10.0f;

// A star pops up by this share when its milestone is bought; an affordable floor's buy button pulses.
constexpr float kStarPopScale = 1.4f;
constexpr float kStarPopSeconds = 0.4f;
constexpr float kPulseScale = 1.08f;
constexpr float kPulseSeconds = 1.0f;

// Coins rise from the floor after each purchase (world units and seconds).
constexpr int kMoneyBurst = 12;
// At a steady speed a coin covers 2.5 * 0.6 = 1.5 world units in its lifetime.
constexpr float kMoneySpeed = 2.5f;
constexpr float kMoneySize = 0.18f;
constexpr float kMoneyLifetime = 0.6f;
constexpr float kMoneySpread = 35.0f;

// Up to 1 + share at the middle, back at the end.
Engine::Tween UpAndBack()
{
    // The curve itself runs 0, 1, 0; the share comes from the player's To value, so a To of 1.4
    // gives scales 1, 1.4, 1. Unqualified calls in this namespace find this function before the
    // one of the same name in Components.
    return Engine::Tween::FromCurve(Engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}));
}

} // namespace

// The floor has to stand at its place in the world before this call, because the pivot is chosen
// from the anchor's world x: an anchor at x -3 gets the pivot 0.13, one at x 0 or more gets 0.87.
Bubble BuildBubble(Engine::GameObject& _floor, const std::string& _name, const LayoutPoint& _point,
                   Vector2 _size, int _sortingOrder)
{
    Bubble bubble;
    // Position and facing belong to the anchor, so the canvas can sit at its origin, and other
    // objects, such as the coins, can share the place without being part of the canvas.
    Engine::GameObject& anchor = *Engine::GameObject::Create(_name, &_floor);
    anchor.transform().localPosition = _point.Position;
    anchor.transform().localRotation = Engine::LookRotation(_point.Facing);
    bubble.Canvas =
        Kit::WorldCanvas(_name + "Canvas", anchor, _size, kWindowScale, Vector3::zero(), _sortingOrder);
    // Where its show puts it, so the badge beside a closed window stands at the bubble's foot from the start.
    bubble.Canvas.Pivot(Windows::BubblePivot(anchor.transform().position().x));
    bubble.Canvas.Add<Engine::UI::GraphicRaycaster>();
    bubble.Container = bubble.Canvas.Child("Container");

    // The arrow is a sizeless point in the container's middle, since PlaceBubble measures its
    // position from there. Giving it another parent or other anchors would shift it away from the
    // pivot.
    Kit::Node arrow = bubble.Container.Child("BubbleArrow").Centered({0, 0});
    bubble.Arrow = &arrow.Rect();
    // Half the diagonal of a 48 square is about 33.9, so with its centre 34 above the arrow's
    // point, the turned square touches that point with its lower corner.
    Kit::Node tail = arrow.Child("Tail").Centered({kTailSide, kTailSide}, {0, kTailHeight});
    tail.Rect().transform().localRotation = Engine::Quaternion::Euler({0, 0, 45});
    tail.Image("ui/white", Style::kPanelBorder);

    // Added after the arrow, so it is drawn over the tail and hides the tail's upper half. The
    // raised lower edge leaves the other half in view.
    bubble.Panel = bubble.Container.Child("Panel").Stretch(0, kTailHeight, 0, 0);
    // The lower edge goes down and the upper edge comes down by the same offset, so the shadow
    // keeps the panel's size and is merely shifted. It comes first, to lie beneath the face.
    bubble.Panel.Child("Shadow")
        .Stretch(0, -Style::kShadowOffset, 0, Style::kShadowOffset)
        .Image("ui/panel", Style::kShadow);
    bubble.Panel.Child("Face").Image("ui/panel", Style::kPanel, true);
    bubble.Panel.Child("Border").Image("ui/frame", Style::kPanelBorder);
    return bubble;
}

namespace
{

// The closed window's motion: the bubble shrinks and fades away (its container stays on).
Engine::FeedbackPlayer& AddHidePlayer(const Bubble& _bubble)
{
    // The holder hangs on the canvas, not in the container, so the player stays outside what it
    // shrinks.
    Engine::FeedbackPlayer& player = Components::AddScalePlayer(
        _bubble.Canvas.Object(), _bubble.Container.Object(), Vector3::one(), Vector3::zero(),
        Engine::Tween::FromEase(Engine::eEase::InBack), Style::kWindowHideSeconds);
    auto& fade = player.AddFeedback<Engine::CanvasGroupAlphaStep>();
    // The group is looked up once, here, so it has to be on the container before this call.
    // BuildLevelWindow therefore runs AddBubbleWindow first.
    fade.Target = _bubble.Container.Object().GetComponent<Engine::UI::CanvasGroup>();
    fade.From = 1.0f;
    fade.To = 0.0f;
    // The same duration as the shrinking, so both end together.
    fade.SetFeedbackDuration(Style::kWindowHideSeconds);
    return player;
}

// The window of type T on the bubble's canvas, shown and hidden by the bubble's motion, its arrow the
// bubble's.
template <class T> T& AddBubbleWindow(Bubble& _bubble)
{
    // Works for a T that has the fields Container, FbToggle and bubbleArrow. FbHide is left to the
    // caller, and the level window sets it itself.
    auto& window = _bubble.Canvas.Add<T>();
    window.Container = &_bubble.Container.Object();
    window.FbToggle = &Kit::AddWindowPlayer(_bubble.Canvas, _bubble.Container, &_bubble.Container);
    window.bubbleArrow = _bubble.Arrow;
    return window;
}

// A blue band across the top of the panel.
Kit::Node HeaderBand(const Kit::Node& _panel, float _height)
{
    Kit::Node header = _panel.Child("Header").Top(_height, Style::kSpacing / 2, Style::kSpacing / 2);
    header.Image("ui/panel", Style::kHeader);
    return header;
}

Engine::UI::Text& Text(const Kit::Node& _node, const std::string& _text, int _size, Engine::UI::Color _color,
                       eTextAnchor _alignment, bool _bold = true)
{
    return _node.Label(_text, _size, _color, _alignment, _bold);
}

// A column of the parent from `_from` to `_to` of its width (0..1), inset by `_left` and `_right`, full
// height.
Kit::Node Span(Kit::Node _node, float _from, float _to, float _left, float _right)
{
    // The offsets count from the anchors, so the anchors are set first. The right inset is negated
    // because the upper offset points outward: on a face 500 wide, a span from 0.42 with no left
    // inset begins at 210.
    _node.Rect().SetAnchors({_from, 0}, {_to, 1});
    _node.Rect().SetOffsetMin({_left, 0});
    _node.Rect().SetOffsetMax({-_right, 0});
    return _node;
}

// The floor as the player knows it: its row's name without the chapter's prefix ("C1_Rooms" reads "Rooms").
std::string FloorTitle(std::string_view _rowName)
{
    // Only the first underscore counts: "C1_Big_Rooms" gives "Big_Rooms", a name without one stays
    // whole, and one that ends at it gives an empty title.
    const std::size_t separator = _rowName.find('_');
    return std::string(separator == std::string_view::npos ? _rowName : _rowName.substr(separator + 1));
}

// A cost on a button face: the cash icon and the amount, over a plate of the danger red that the button's
// look shows while the cost cannot be paid.
Engine::UI::Text& CostOnFace(const Kit::Node& _node, Kit::Node _area, Engine::UI::Image*& _icon)
{
    // Built before the icon and the amount, so it lies beneath them. Its left edge starts beyond
    // the icon, so the red backs the amount alone.
    Kit::Node plate = _area.Child("PricePlate")
                          .Stretch(kCostIcon + Style::kSpacing / 2, kPricePlateInset, 0, kPricePlateInset);
    Engine::UI::Image& plateImage = plate.Image("ui/button", Style::kDanger);
    plate.Active(false);
    _icon = &_area.Child("CashIcon")
                 .At({0, 0.5f}, {kCostIcon, kCostIcon}, {Style::kSpacing / 2, 0})
                 .Icon("icon/cash");
    Engine::UI::Text& cost =
        Text(_area.Child("Cost").Stretch(kCostIcon + Style::kSpacing, 0, Style::kSpacing / 2, 0), "0",
             Style::kHudText, Style::kTextOnDark, eTextAnchor::MiddleCenter);
    // The look is searched on the button's own node, not on the area, so the button must be
    // dressed before this call. Without a look the texts are still built, but nothing would switch
    // the plate on.
    if (auto* look = _node.Object().GetComponent<Kit::ButtonLook>())
    {
        look->Price = &cost;
        look->PricePlate = &plateImage;
    }
    return cost;
}

// ---- level window

Windows::UICentralAirportIncrementalMilestone& BuildStarTemplate(const Kit::Node& _parent)
{
    // The template hangs on the panel and not in the star row, so the row's layout does not count
    // it, and it is switched off at the end of this function.
    Kit::Node node = _parent.Child("MilestoneTemplate").Centered({kStarSize, kStarSize});
    // The layout group of the row reads its children's preferred sizes, so a star needs this
    // element to keep its 48 by 48.
    auto& item = node.Add<Engine::UI::LayoutElement>();
    item.SetPreferredWidth(kStarSize);
    item.SetPreferredHeight(kStarSize);
    auto& star = node.Add<Windows::UICentralAirportIncrementalMilestone>();
    // The pop scales this inner object, from 48 units to 67.2 and back, while the outer node keeps
    // its size. The neighbours in the row stay where they are.
    Kit::Node container = node.Child("Container");
    star.container = &container.Object();
    star.imgStar = &container.Child("Star").Icon("icon/star_shape", Style::kDisabled);
    auto& fx = container.Child("Sparkles").Add<Engine::UIParticleEffect>();
    fx.BurstCount = 8;
    fx.Lifetime = kStarPopSeconds;
    fx.StartSize = {12.0f, 18.0f};
    fx.Sprite = "icon/star_shape";
    star.fxComplete = &fx;
    star.fbComplete =
        &Components::AddScalePlayer(node.Object(), container.Object(), Vector3::one(),
                                    Vector3::one() * kStarPopScale, UpAndBack(), kStarPopSeconds);
    // A milestone is the floor's level-up.
    Kit::AddSound(*star.fbComplete, Platform::SoundKeys::kLevelUp, Style::kRewardVolume);
    node.Active(false);
    return star;
}

Windows::UICentralAirportIncrementalMileStoneReward& BuildRewardItem(const Kit::Node& _row, int _index)
{
    // The index counts from 0 and the object names from 1, so the row holds Reward1 to Reward3.
    Kit::Node node = _row.Child(fmt::format("Reward{0}", _index + 1)).Centered(kRewardItemSize);
    auto& item = node.Add<Engine::UI::LayoutElement>();
    item.SetPreferredWidth(kRewardItemSize.x);
    item.SetPreferredHeight(kRewardItemSize.y);
    auto& reward = node.Add<Windows::UICentralAirportIncrementalMileStoneReward>();
    node.Child("Face").Image("ui/panel", Style::kWhite);
    reward.imgIcon = &node.Child("Icon")
                          .At({0, 0.5f}, {kRewardIcon, kRewardIcon}, {Style::kSpacing / 2, 0})
                          .Icon("icon/star");
    reward.txtAmount = &Text(node.Child("Amount").Stretch(kRewardIcon + Style::kSpacing, 0, 8, 0), "x0",
                             Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
    return reward;
}

Windows::UICentralAirportIncrementalWindowNotify& BuildNotice(const Kit::Node& _panel,
                                                              const std::string& _name,
                                                              const std::string& _text, float _above,
                                                              Engine::UI::Color _color)
{
    Kit::Node node = _panel.Child(_name).At({0.5f, 1}, kNoticeSize, {0, _above});
    // Anchored to the panel's top edge with the pivot at its own lower edge, so `_above` is the
    // clear distance between panel and notice, whatever the notice's height.
    node.Pivot({0.5f, 0});
    auto& notice = node.Add<Windows::UICentralAirportIncrementalWindowNotify>();
    Kit::Node container = node.Child("Container");
    notice.Container = &container.Object();
    container.Child("Face").Image("ui/panel", _color);
    Text(container.Child("Text"), _text, Style::kSmallText, Style::kTextOnDark, eTextAnchor::MiddleCenter);
    notice.FbToggle = &Kit::AddPopInPlayer(node.Object());
    return notice;
}

void BuildUpgradeButton(Windows::UICentralAirportIncrementalWindow& _window, const Kit::Node& _panel)
{
    Kit::Node node =
        _panel.Child("UpgradeButton").Bottom(kButtonHeight, Style::kSpacing / 2, Style::kSpacing / 2);
    auto& button = node.Add<Windows::UIButtonCentralAirportIncrementalUpgrade>();
    // The label is left empty because the caption and the cost are built separately below. This
    // call has to come first: the next step dereferences the button's Container to reach the face.
    Kit::DressButton(button, node, "", Style::kPrimary);
    const Kit::Node face(*button.Container->GetComponent<Engine::UI::RectTransform>());
    Engine::UI::Text& caption = Text(Span(face.Child("Caption"), 0, 0.42f, Style::kPadding / 2, 0), "Upgrade",
                                     Style::kBodyText, Style::kTextOnDark, eTextAnchor::MiddleLeft);
    // Starts at the same 0.42 where the caption ends; moving the split means changing both values,
    // or the two overlap.
    Kit::Node cost = Span(face.Child("CostArea"), 0.42f, 1, 0, Style::kSpacing / 2);
    // CostOnFace writes the icon into a plain pointer by reference, so it passes through this
    // local before it reaches the window's field.
    Engine::UI::Image* icon = nullptr;
    _window.upgradeCostText = &CostOnFace(node, cost, icon);
    _window.incrementalCostIconImage = icon;
    _window.upgradeBtn = &button;
    // Ready to buy: the face pulses; too dear: greyed, the cost in red.
    auto& look = *node.Object().GetComponent<Kit::ButtonLook>();
    look.Label = &caption;
    // The pulse scales the face and not the button's node, and one beat lasts half of
    // kPulseSeconds, 0.5 seconds, against a full second on the unlock button.
    look.Pulse = &Components::AddScalePlayer(node.Object(), face.Object(), Vector3::one(),
                                             Vector3::one() * kPulseScale, UpAndBack(), kPulseSeconds / 2);
    Kit::BindClick(button, _window, &Windows::UICentralAirportIncrementalWindow::OnClickUpgradeBtn);
}

// A figure of the floor with its caption above: an icon, then the value.
Engine::UI::Text& Figure(const Kit::Node& _node, const std::string& _caption, const std::string& _icon,
                         const std::string& _value)
{
    Text(_node.Child("Caption").Top(kInfoCaptionHeight), _caption, Style::kSmallText, Style::kTextOnLight,
         eTextAnchor::MiddleLeft, false);
    // Begins below the caption by leaving out exactly the caption's height at the top, so the two
    // lines cannot overlap.
    Kit::Node value = _node.Child("Value").Stretch(0, 0, 0, kInfoCaptionHeight);
    value.Child("Icon").At({0, 0.5f}, {kInfoIcon, kInfoIcon}).Icon(_icon);
    return Text(value.Child("Text").Stretch(kInfoIcon + Style::kSpacing / 2, 0, 0, 0), _value,
                Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
}

// The purchase sound on its own object on the floor, beside the bubble: it plays on while the window hides.
Engine::FeedbackPlayer& AddPurchaseSound(Engine::GameObject& _floor)
{
    // Each call makes a new object. Both window builders call this, so a floor ends up with two
    // children named "PurchaseSound", and a search by that name could not tell them apart.
    auto& player =
        *Engine::GameObject::Create("PurchaseSound", &_floor)->AddComponent<Engine::FeedbackPlayer>();
    Kit::AddSound(player, Platform::SoundKeys::kPurchase, Style::kPurchaseVolume);
    return player;
}

void BuildLevelWindow(Engine::GameObject& _floor, Production::CentralAirport& _airport,
                      const LayoutPoint& _point, const std::string& _title)
{
    Bubble bubble =
        BuildBubble(_floor, "IncrementalWindow", _point, kLevelWindowSize, Kit::kWorldWindowSortingOrder);
    auto& window = AddBubbleWindow<Windows::UICentralAirportIncrementalWindow>(bubble);
    // Has to follow AddBubbleWindow, which sets the container up for the window's motion; the fade
    // takes its canvas group from that container.
    window.FbHide = &AddHidePlayer(bubble);
    const Kit::Node& panel = bubble.Panel;

    // The header names the floor; the stage's name is no name a player knows, so it has no label.
    Kit::Node header = HeaderBand(panel, kHeaderHeight);
    Text(header.Child("FloorName").Stretch(Style::kPadding / 2, 0, 220, 0), _title, Style::kBodyText,
         Style::kTextOnDark, eTextAnchor::MiddleLeft);
    window.incrementalLevelText =
        &Text(header.Child("Level").Stretch(300, 0, Style::kPadding / 2, 0), "Level 1", Style::kBodyText,
              Style::kTextOnDark, eTextAnchor::MiddleRight);

    // `top` is the running distance from the panel's upper edge. Each row is placed at it and then
    // adds its own height and a gap, the stars 48 + 8 = 56 for example, so a new row must do the
    // same or the rows after it will cover it.
    float top = Style::kSpacing / 2 + kHeaderHeight + kRowGap;
    Kit::Node stars = panel.Child("Milestones").Top(kStarSize, top, Style::kSpacing);
    Kit::PackChildren(stars.Add<Core::UI::Components::Layout::Group::UILayoutGroupHorizontal>(),
                      Style::kSpacing / 2, eTextAnchor::MiddleCenter);
    window.mileStoneContainer = &stars.Object();
    window.mileStoneTemplate = &BuildStarTemplate(panel);
    window.activeMileStoneColors.assign(kStarColors.begin(), kStarColors.end());
    window.inactiveMileStoneColor = Style::kDisabled;
    top += kStarSize + kRowGap;

    window.progressBar =
        &Kit::ProgressBar(panel.Child("Progress").Top(kBarHeight, top, Style::kPadding), 1.0f);
    top += kBarHeight + kRowGap;

    Kit::Node rewards = panel.Child("Rewards").Top(kRewardRowHeight, top, Style::kSpacing);
    window.mileStoneRewardObject = &rewards.Object();
    Text(rewards.Child("Caption").At({0, 0.5f}, {kRewardCaptionWidth, kRewardRowHeight}), "Next milestone",
         Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
    Kit::Node items = rewards.Child("Items").Stretch(kRewardCaptionWidth, 0, 0, 0);
    Kit::PackChildren(items.Add<Core::UI::Components::Layout::Group::UILayoutGroupHorizontal>(),
                      Style::kSpacing / 2, eTextAnchor::MiddleLeft);
    // All the items are built up front, and the window keeps them in the order of their index.
    for (int i = 0; i < kRewardItems; ++i)
        window.mileStoneRewards.emplace_back(&BuildRewardItem(items, i));
    top += kRewardRowHeight + kRowGap;

    Kit::Node info = panel.Child("Info").Top(kInfoRowHeight, top, Style::kSpacing);
    window.productPriceText =
        &Figure(Span(info.Child("Price"), 0, 0.5f, 0, Style::kSpacing / 2), "Per guest", "icon/cash", "0");
    window.cooldownDuration = &Figure(Span(info.Child("Duration"), 0.5f, 1, Style::kSpacing / 2, 0),
                                      "Job time", "icon/clock", "0s");

    // Anchored to the panel's lower edge, so it does not follow `top`; the rows above have to end
    // before it.
    BuildUpgradeButton(window, panel);

    window.profitWindow =
        &BuildNotice(panel, "ProfitNotice", "Profit up!", Style::kSpacing, Style::kSecondary);
    // Stands above the profit notice so that both can show at once: that one reaches from one
    // spacing to one spacing plus 72, and this one starts a further spacing higher.
    window.newSlotWindow = &BuildNotice(panel, "NewSlotNotice", "New station open!",
                                        2 * Style::kSpacing + kNoticeSize.y, Style::kPrimary);

    // Outside the container: it shows while the window is away, at the bubble's foot.
    Kit::Node badgeAnchor =
        bubble.Canvas.Child("AlertAnchor").At({0.5f, 0}, {Style::kTouchTarget, Style::kTouchTarget});
    window.alert = &Kit::Badge(badgeAnchor);

    // The coins hang on the anchor beside the canvas, so the canvas scale does not touch their
    // world-unit sizes and they do not vanish with the container.
    auto& money = *Engine::GameObject::Create("MoneyParticle", bubble.Canvas.Object().parent())
                       ->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::Settings coins;
    coins.duration = kMoneyLifetime;
    coins.looping = false;
    coins.playOnAwake = false;
    coins.startLifetime = kMoneyLifetime;
    coins.startSpeed = kMoneySpeed;
    coins.startSize = kMoneySize;
    coins.startColor = Style::kCash;
    // With no steady emission and no looping, the burst is the only source: one play gives 12
    // coins and then ends.
    coins.emissionRate = 0.0f;
    coins.burstCount = kMoneyBurst;
    coins.spreadAngle = kMoneySpread;
    money.SetSettings(coins);
    window.m_MoneyParticle = &money;
    window.fbPurchase = &AddPurchaseSound(_floor);

    // Stored last, when the fields above are filled, so the airport does not get a half-built
    // window.
    _airport.IncrementalWindow = &window;
}

// ---- unlock window

void BuildUnlockWindow(Engine::GameObject& _floor, Production::CentralAirport& _airport,
                       const LayoutPoint& _point, const std::string& _title)
{
    Bubble bubble =
        BuildBubble(_floor, "UnlockWindow", _point, kUnlockWindowSize, Kit::kWorldUnlockWindowSortingOrder);
    auto& window = AddBubbleWindow<Windows::UICentralAirportUnlockWindow>(bubble);
    const Kit::Node& panel = bubble.Panel;

    // Built by hand and not with HeaderBand, because the tighter inset of this window is needed
    // for header and row to fit its height.
    Kit::Node header = panel.Child("Header").Top(kUnlockHeader, kUnlockInset, kUnlockInset);
    header.Image("ui/panel", Style::kHeader);
    Text(header.Child("Title").Stretch(Style::kSpacing / 2, 0, Style::kSpacing / 2, 0), "Unlock " + _title,
         Style::kBodyText, Style::kTextOnDark, eTextAnchor::MiddleCenter);

    // This row and the "LockedWithLevel" row below take the same rectangle, so only one of them
    // may be active at a time. The buy row starts active, the locked one is switched off once
    // built.
    Kit::Node buy = panel.Child("UnlockWithCurrency").Bottom(kUnlockRowHeight, kUnlockInset, kUnlockInset);
    window.unlockWithCurrencyUI = &buy.Object();
    Kit::Node buttonNode = buy.Child("UnlockButton");
    auto& button = buttonNode.Add<QF::UI::Core::Components::Button::UIButton>();
    Kit::DressButton(button, buttonNode, "", Style::kPrimary);
    const Kit::Node face(*button.Container->GetComponent<Engine::UI::RectTransform>());
    Engine::UI::Image* icon = nullptr;
    window.costText =
        &CostOnFace(buttonNode, face.Child("CostArea").Stretch(Style::kPadding, 0, Style::kPadding, 0), icon);
    window.currencyIcon = icon;
    window.unlockBtn = &button;
    // Here the pulse belongs to the window and not to the button's look, as it does on the upgrade
    // button, so the window's code has to play it.
    window.activeFeedback =
        &Components::AddScalePlayer(buttonNode.Object(), face.Object(), Vector3::one(),
                                    Vector3::one() * kPulseScale, UpAndBack(), kPulseSeconds);
    Kit::BindClick(button, window, &Windows::UICentralAirportUnlockWindow::OnClickUnlockBtn);
    window.fbPurchase = &AddPurchaseSound(_floor);

    Kit::Node locked = panel.Child("LockedWithLevel").Bottom(kUnlockRowHeight, kUnlockInset, kUnlockInset);
    window.lockedWithLevelUI = &locked.Object();
    locked.Child("Face").Image("ui/panel", Style::kDisabled);
    locked.Child("Lock").At({0, 0.5f}, {kCostIcon, kCostIcon}, {Style::kSpacing, 0}).Icon("icon/lock");
    Text(locked.Child("Caption").Stretch(kCostIcon + 2 * Style::kSpacing, 0, 120, 0), "Needs level",
         Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
    window.starLevelText =
        &Text(locked.Child("Level").At({1, 0.5f}, {110, kUnlockRowHeight}, {-Style::kSpacing, 0}), "0",
              Style::kHudText, Style::kTextOnLight, eTextAnchor::MiddleRight);
    locked.Active(false);

    _airport.UnlockWindow = &window;
}

} // namespace

// Both windows are built whatever the floor's state, and they share one title taken from the row
// name. The floor must already be placed, since each bubble reads its world x while it is being
// built.
void BuildFloorWindows(Engine::GameObject& _floor, Production::CentralAirport& _airport,
                       const LayoutFloor& _layout)
{
    const std::string title = FloorTitle(_layout.Name);
    BuildUnlockWindow(_floor, _airport, _layout.UnlockWindow, title);
    BuildLevelWindow(_floor, _airport, _layout.LevelWindow, title);
}

} // namespace QF::Game::Components::Stations::Production::UI
