/*
 * Assembles three composite widgets from plain nodes: a currency bar, a staged gauge and a paged
 * view. A public builder adds the controller component to the caller's node, creates the child
 * objects for its looks and stores pointers to them in the controller, which works with those
 * parts from then on. ResourceBar and StagedSlider take their inner proportions from the node's
 * sizeDelta, so the caller has to give the node a fixed height before the call; a stretched node
 * reports only its insets there. The helpers in the unnamed namespace build the marks, dots,
 * arrows and page animation.
 */
#include "game/kit/CompositeWidgets.h"

#include "game/kit/Style.h"
#include "game/kit/Widgets.h"

#include "core/customfeedbacks/PositionAxisFeedback.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Pagination/UIPagination.h"
#include "core/ui/Pagination/UIPaginationButton.h"
#include "core/ui/Pagination/UIPaginationButtonState.h"
#include "core/ui/Pagination/UIPaginationPage.h"
#include "core/ui/ResourceBar/UIResourceBar.h"
#include "core/ui/Slider/Staged/UISliderStaged.h"
#include "core/ui/Slider/Staged/UISliderStagedMark.h"
#include "core/ui/Slider/Staged/UISliderStagedMarkState.h"

#include <DB_Currency.h>
#include <MB_Currency.h>
#include <engine/GameObject.h>
#include <engine/fx/AnimationCurve.h>
#include <engine/fx/CanvasGroupAlphaStep.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/LocalScaleStep.h>
#include <engine/fx/Tween.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <platform/audio/SynthesizedSounds.h>

#include <fmt/format.h>

#include <type_traits>

namespace QF::Game::Kit
{
namespace
{

namespace Components = QF::UI::Core::Components;
using Components::Pagination::UIPaginationButton;
using Components::Slider::Staged::UISliderStagedMark;
using Components::Slider::Staged::UISliderStagedMarkState;

// ---- resource bar
constexpr float kBandInset = 0.14f;     // of the bar's height, above and below the band
constexpr float kIconShare = 0.9f;      // of the bar's height
constexpr float kAddButtonShare = 0.8f; // of the bar's height; its touch target is Style::kTouchTarget
constexpr float kValueGap = 8.0f;       // between the number and the add button
constexpr int kBurstCount = 12;
constexpr Engine::FloatRange kBurstSpeed{450.0f, 900.0f};
constexpr Engine::FloatRange kCoinSize{56.0f, 68.0f};
constexpr float kBurstGravity = -500.0f;
constexpr float kAttractionStart = 0.3f;
constexpr float kBumpScale = 1.15f;
constexpr float kBumpSeconds = 0.15f;

// ---- staged slider
constexpr float kTrackHeight = 28.0f;
constexpr float kNextRing = 6.0f;

// ---- pagination
constexpr float kDotRow = 120.0f;
constexpr float kCurrentDot = 56.0f;
constexpr float kOtherDot = 40.0f;
constexpr float kPageSlide = 160.0f;

// The sprites of one currency: the picture on the bar and the one its burst particles use.
struct CurrencyLook
{
    const char* Icon;
    const char* Coin;
};

// Picks sprites by exact, case-sensitive row name. An unlisted name, "SkipIt" among them, falls
// through to the last pair, which is the one where the particle differs from the icon.
CurrencyLook LookOf(const std::string& _currency)
{
    if (_currency == "Cash")
        return {"icon/coin", "icon/coin"};
    if (_currency == "Gem")
        return {"icon/gem", "icon/gem"};
    if (_currency == "Star")
        return {"icon/star", "icon/star"};
    return {"icon/skip-it", "icon/skip-it-particle"};
}

// Up to `_scale` at the middle and back, over `_seconds`.
Engine::FeedbackPlayer& AddBumpPlayer(Engine::GameObject& _object, float _scale, float _seconds)
{
    auto& player = *_object.AddComponent<Engine::FeedbackPlayer>();
    auto& scale = player.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_object;
    scale.From = Engine::Vector3::one();
    scale.To = Engine::Vector3{_scale, _scale, 1};
    // The curve is 0 at the start, 1 at half time and 0 at the end, so a `_scale` of 1.15 takes
    // the object from 1 to 1.15 and back to 1. Ending on 0 is what leaves the object at its normal
    // size after the bump.
    scale.Curve =
        Engine::Tween::FromCurve(Engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}));
    scale.SetFeedbackDuration(_seconds);
    return player;
}

// A non-interactive look: its visuals under its container, shown and hidden by its owner.
template <class T> T& Look(Node _node, Node& _container)
{
    // The visuals go under a separate container instead of on the node itself, so that the owner
    // can hide them while the node and its component stay. The container is returned through
    // `_container` for the caller to fill.
    auto& look = _node.Add<T>();
    _container = _node.Child("Container");
    look.Container = &_container.Object();
    // The call compiles only for selectable types, so it is dropped for the others. A selectable
    // look would otherwise react to presses although it is only a picture.
    if constexpr (std::is_base_of_v<Components::Element::UISelectable, T>)
        look.SetTransition(Components::Element::UISelectable::Transition::None);
    return look;
}

// One of the three looks of a slider mark: a disc with a bold stage label, outlined when `_ring`
// is set. The label starts blank and is reached through TextStage.
UISliderStagedMarkState& MarkLook(Node _node, float _side, Engine::UI::Color _face, Engine::UI::Color _text,
                                  bool _ring)
{
    Node container;
    auto& look = Look<UISliderStagedMarkState>(_node, container);
    if (_ring)
    {
        // The outline is a full-size circle with a smaller disc over it. The disc loses the ring's
        // width on both sides: a side of 100 gives a disc of 100 - 12 = 88, leaving 6 units of
        // border visible all round. The ring has to be created first to lie beneath.
        container.Child("Ring").Icon("ui/circle", Style::kPanelBorder);
        container.Child("Disc")
            .Centered({_side - 2 * kNextRing, _side - 2 * kNextRing})
            .Icon("ui/circle", _face);
    }
    else
        container.Child("Disc").Icon("ui/circle", _face);
    look.TextStage = &container.Child("Stage").Label("", Style::kSmallText, _text,
                                                     Engine::UI::eTextAnchor::MiddleCenter, true);
    return look;
}

// A page dot's look. The disc has its own fixed size, smaller than the button around it, so
// changing the look leaves the touch area as it is.
Components::Pagination::UIPaginationButtonState& DotLook(Node _node, float _size, Engine::UI::Color _color)
{
    Node container;
    auto& look = Look<Components::Pagination::UIPaginationButtonState>(_node, container);
    container.Child("Disc").Centered({_size, _size}).Icon("ui/circle", _color);
    return look;
}

// A pagination button's object: shown when enabled, pressed like every button, hit on its whole rectangle.
UIPaginationButton& PaginationButton(Node _node, Node& _container)
{
    auto& button = _node.Add<UIPaginationButton>();
    button.ShowOnEnable = true;
    _container = _node.Child("Container");
    button.Container = &_container.Object();
    button.FbClick = &AddPressPlayer(_container.Object());
    // Fully transparent but still a raycast target, so touches land anywhere in the rectangle and
    // not only on the visible disc. The icons placed over it ignore raycasts and let the touch
    // through.
    button.SetTargetGraphic(&_container.Child("Hit").Image("ui/circle", Style::Hex(0xFFFFFF, 0.0f), true));
    return button;
}

// A previous or next button with a fixed face: unlike the page dots, it gets no CurrentState,
// OtherState or DisabledState.
UIPaginationButton& ArrowButton(Node _node, const char* _icon)
{
    Node container;
    auto& button = PaginationButton(_node, container);
    button.DontUpdate = true;
    container.Child("Face").Icon("ui/circle", Style::kSecondary);
    // The icon is sized from sizeDelta, so the node must already be placed with a fixed size, as
    // At does. A node that merely fills its parent has a sizeDelta of zero and would get an icon
    // of no size. The share is the one from Style, not the resource bar's constant of the same
    // name above.
    const Engine::Vector2 size = _node.Rect().sizeDelta();
    container.Child("Icon").Centered(size * Style::kIconShare).Icon(_icon);
    return button;
}

// A page's show: a fade of its container while it slides in from the right (reversed to hide).
Engine::FeedbackPlayer& AddPagePlayer(Node _page, Node _container)
{
    // The fade and the slide both act on the container, while the player sits on the page, so the
    // page's own rectangle stays put during the animation.
    auto& group = _container.Add<Engine::UI::CanvasGroup>();
    auto& player = _page.Add<Engine::FeedbackPlayer>();
    auto& fade = player.AddFeedback<Engine::CanvasGroupAlphaStep>();
    fade.Target = &group;
    fade.Curve = Engine::Tween::FromEase(Engine::eEase::OutQuad);
    fade.SetFeedbackDuration(Style::kWindowShowSeconds);
    auto& slide = player.AddFeedback<Qf::Core::CustomFeedbacks::PositionAxisFeedback>();
    slide.AnimatePositionTarget = &_container.Object();
    slide.Space = Qf::Core::CustomFeedbacks::PositionAxisFeedback::Spaces::RectTransform;
    slide.InitialPosition = {kPageSlide, 0, 0};
    slide.DestinationPosition = Engine::Vector3::zero();
    slide.AnimatePositionTween = Engine::Tween::FromEase(Engine::eEase::OutCubic);
    // Same duration as the fade, so the page reaches its resting place as it becomes opaque.
    slide.SetFeedbackDuration(Style::kWindowShowSeconds);
    return player;
}

} // namespace

Components::ResourceBar::UIResourceBar& ResourceBar(Node _node, const std::string& _currency)
{
    const CurrencyLook look = LookOf(_currency);
    auto& bar = _node.Add<Components::ResourceBar::UIResourceBar>();
    auto& data = _node.Add<MB_Currency>();
    // An unknown currency name leaves the data component unbound; the bar is still built, with the
    // fallback icon.
    if (const auto row = DB_Currency::GetEntity(_currency))
        data.BindTo(*row);
    bar.currencyData = &data;

    // For a height of 100 the band is inset by 14 and so 72 tall, the icon is 90 wide and the add
    // button 80. The number then lies between 90 from the left edge and 88 from the right, clear
    // of both.
    const float height = _node.Rect().sizeDelta().y;
    const float inset = height * kBandInset;
    // The left inset of half the height starts the band beneath the icon, so no gap shows between
    // them; the icon is created later and lies on top.
    _node.Child("Band").Stretch(height / 2, inset, 0, inset).Image("ui/bar", Style::kHeader);

    const float addSide = height * kAddButtonShare;
    const float iconSide = height * kIconShare;
    Node number = _node.Child("Value").Stretch(iconSide, 0, addSide + kValueGap, 0);
    bar.textValue =
        &number.Label("0", Style::kHudText, Style::kTextOnDark, Engine::UI::eTextAnchor::MiddleCenter, true);
    // Takes the same rectangle as the number, for display in its place. The image the bar refers
    // to is transparent and only its child sign is visible; the whole object starts hidden.
    Node infinity = _node.Child("Infinity").Stretch(iconSide, 0, addSide + kValueGap, 0);
    bar.imageInfinity = &infinity.Image("ui/white", Style::Hex(0xFFFFFF, 0.0f));
    infinity.Child("Sign").Label("\u221E", Style::kHudText, Style::kTextOnDark,
                                 Engine::UI::eTextAnchor::MiddleCenter, true);
    infinity.Active(false);

    Node icon = _node.Child("Icon").At({0, 0.5f}, {iconSide, iconSide});
    bar.imageIcon = &icon.Icon(look.Icon);
    // One player carries both the bump and the coin sound, so an arrival triggers them together.
    // The sound has a cooldown because a burst of 12 coins arrives in quick succession.
    Engine::FeedbackPlayer& arrival = AddBumpPlayer(icon.Object(), kBumpScale, kBumpSeconds);
    AddSound(arrival, Platform::SoundKeys::kCoins, Style::kCoinsVolume, Style::kCoinsCooldownSeconds);
    bar.fbParticleFinished = &arrival;

    Node add = _node.Child("Add").At({1, 0.5f}, {addSide, addSide});
    bar.buttonAdd = &IconButton(add, "icon/plus", Style::kPrimary);
    ExtendTouchTarget(*bar.buttonAdd, Style::kTouchTarget);

    // The burst's template: copied under the top layer, where it covers the screen.
    Node particles = _node.Child("ParticleAttraction");
    auto& effect = particles.Add<Engine::UIParticleEffect>();
    effect.Sprite = look.Coin;
    effect.StartColor = Style::kWhite;
    effect.BurstCount = kBurstCount;
    effect.StartSpeed = kBurstSpeed;
    effect.StartSize = kCoinSize;
    effect.Gravity = {0, kBurstGravity};
    effect.AttractorTarget = &icon.Object();
    effect.AttractionStart = kAttractionStart;
    // Switched off after setup so that the template itself does not play in the bar.
    particles.Active(false);
    bar.particleAttraction = &effect;
    bar.particleContainer = &particles.Rect();
    return bar;
}

// Builds the marks up front and lets the slider reuse them, which is why UseCachedStages is set.
// The node's height is also the diameter of a mark.
Components::Slider::Staged::UISliderStaged& StagedSlider(Node _node, int _marks)
{
    auto& slider = _node.Add<Components::Slider::Staged::UISliderStaged>();
    slider.ShowOnEnable = true;
    slider.UseCachedStages = true;
    slider.AutoActivatePastStageMarks = true;
    // A gauge, not a control.
    slider.SetTransition(Components::Element::UISelectable::Transition::None);
    slider.SetInteractable(false);
    Node container = _node.Child("Container");
    slider.Container = &container.Object();

    const float side = _node.Rect().sizeDelta().y;
    // Centres the track vertically: a height of 100 leaves (100 - 28) / 2 = 36 above and below.
    // The side insets of half a mark put the first and last marks' centres on the track's ends
    // without overhanging the node.
    const float band = (side - kTrackHeight) / 2;
    container.Child("Track").Stretch(side / 2, band, side / 2, band).Image("ui/bar", Style::kPanelBorder);
    // The fill's parent repeats the track's insets, so a full fill covers the track exactly.
    Node fill = container.Child("FillArea").Stretch(side / 2, band, side / 2, band).Child("Fill");
    fill.Image("ui/bar_fill", Style::kPrimary);
    slider.SetFillRect(&fill.Rect());

    Node marks = container.Child("Marks").Stretch(side / 2, 0, side / 2, 0);
    slider.StageMarksContainer = &marks.Object();
    for (int i = 0; i < _marks; ++i)
    {
        // Spreads the marks evenly from 0 to 1: five marks stand at 0, 0.25, 0.5, 0.75 and 1. A
        // single mark goes in the middle, which also avoids dividing by zero.
        const float x = _marks > 1 ? static_cast<float>(i) / static_cast<float>(_marks - 1) : 0.5f;
        Node node = marks.Child(fmt::format("Mark{0}", i + 1)).At({x, 0.5f}, {side, side});
        // At has set the pivot to the anchor, which would hang the first mark to the right of its
        // point and the last to the left. Recentring puts each mark's middle on its point, so this
        // must come after At.
        node.Pivot({0.5f, 0.5f});
        auto& mark = node.Add<UISliderStagedMark>();
        mark.NextState = &MarkLook(node.Child("Next"), side, Style::kPanel, Style::kTextOnLight, true);
        mark.PastState = &MarkLook(node.Child("Past"), side, Style::kPrimary, Style::kTextOnDark, false);
        mark.CurrentState =
            &MarkLook(node.Child("Current"), side, Style::kSecondary, Style::kTextOnDark, false);
    }
    slider.SetMinValue(0);
    // Whole values coincide with marks: with five marks the maximum is 4, and value 2 falls at
    // 0.5, on the third mark. With one mark or none the maximum is 1, which keeps the range from
    // being empty.
    slider.SetMaxValue(static_cast<float>(_marks > 1 ? _marks - 1 : 1));
    return slider;
}

// Pages and dots are appended in title order, so index i means the same page in both lists; keep
// the two loops in step.
Components::Pagination::UIPagination& Pagination(Node _node, const std::vector<std::string>& _titles)
{
    auto& pagination = _node.Add<Components::Pagination::UIPagination>();
    // The bottom inset reserves the dot row plus a gap, so pages never cover the buttons.
    Node area = _node.Child("Pages").Stretch(0, kDotRow + Style::kSpacing, 0, 0);
    for (std::size_t i = 0; i < _titles.size(); ++i)
    {
        Node node = area.Child(fmt::format("Page{0}", i + 1));
        Node container;
        auto& page = Look<Components::Pagination::UIPaginationPage>(node, container);
        page.FbToggle = &AddPagePlayer(node, container);
        container.Child("Face").Image("ui/panel", Style::kPanel);
        container.Child("Border").Image("ui/frame", Style::kPanelBorder);
        container.Child("Title")
            .Top(Style::kTitleText + 2 * Style::kPadding)
            .Label(_titles[i], Style::kTitleText, Style::kTextOnLight, Engine::UI::eTextAnchor::MiddleCenter,
                   true);
        pagination.pages.emplace_back(&page);
    }

    Node row = _node.Child("Dots").Bottom(kDotRow);
    pagination.prevButton =
        &ArrowButton(row.Child("Prev").At({0, 0.5f}, {kDotRow, kDotRow}), "icon/arrow_left");
    pagination.nextButton =
        &ArrowButton(row.Child("Next").At({1, 0.5f}, {kDotRow, kDotRow}), "icon/arrow_right");
    // The index of the row's centre, fractional for an even count. Four titles give 1.5 and
    // offsets of -180, -60, 60 and 180; three give -120, 0 and 120. With no titles neither loop
    // runs.
    const float middle = (static_cast<float>(_titles.size()) - 1) / 2;
    for (std::size_t i = 0; i < _titles.size(); ++i)
    {
        const float offset = (static_cast<float>(i) - middle) * kDotRow;
        // Cells are 120 wide and touch each other, and the arrows take 120 at either end. The row
        // therefore needs (titles + 2) * 120 units, 720 for four titles, before dots and arrows
        // overlap.
        Node node = row.Child(fmt::format("Dot{0}", i + 1)).At({0.5f, 0.5f}, {kDotRow, kDotRow}, {offset, 0});
        Node container;
        auto& button = PaginationButton(node, container);
        button.CurrentState = &DotLook(container.Child("Current"), kCurrentDot, Style::kHeader);
        auto& other = DotLook(container.Child("Other"), kOtherDot, Style::kPanelBorder);
        // Seen before the first page is chosen.
        other.ShowOnEnable = true;
        button.OtherState = &other;
        button.DisabledState = &DotLook(container.Child("Disabled"), kOtherDot, Style::kDisabled);
        pagination.paginationButtons.emplace_back(&button);
    }
    return pagination;
}

} // namespace QF::Game::Kit
