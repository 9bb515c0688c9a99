/*
 * Builds a small interface scene with a button and its badge, three grouped toggles and a volume
 * slider, and hands back pointers to them. Build registers a scene callback and loads the scene.
 * The callback makes the event system and the canvas, then BuildPanel lays out the window and
 * calls one builder for each kind of control. These builders all write into the same
 * ControlsSample, so its pointers are usable only after the load. Positions come from the screen
 * pixel constants of the header, taken relative to the parent's lower left corner and scaled by
 * kUnitsPerPixel where they are set by hand.
 */
#include "ControlsSample.h"

#include "SampleParts.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "core/ui/Toggle/UIToggle.h"
#include "core/ui/Toggle/UIToggleGroup.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/fx/CanvasGroupAlphaStep.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/LocalScaleStep.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <cmath>

namespace EngineSdlTests
{
namespace
{

using namespace Engine;
using namespace Engine::UI;
namespace Components = QF::UI::Core::Components;

constexpr int kTitleSize = 32; // 64 px at the reference
constexpr int kBodySize = 22;  // 44 px
constexpr int kSmallSize = 17; // 34 px
constexpr const char* kBold = "DejaVuSans-Bold";
constexpr float kBadgeShowSeconds = 0.2f;
constexpr float kToggleFadeSeconds = 0.1f;
constexpr float kKnobSize = 60; // 120 px: a touch target

// A control's visuals go under its container, so that a hidden control shows nothing and takes no hit.
template <class T> T& AddControl(RectTransform& _rect)
{
    // The builders dereference Container as soon as this returns, so it has to be set here.
    T& control = *_rect.gameObject().AddComponent<T>();
    control.Container = &Fill("Container", _rect.gameObject()).gameObject();
    control.ShowOnEnable = true;
    return control;
}

// The press: the scale dips to 0.94 at the middle of 0.08 s and is back at 1 at its end.
FeedbackPlayer& AddPressPlayer(GameObject& _object)
{
    auto& player = *_object.AddComponent<FeedbackPlayer>();
    player.InitializationMode = eInitializationMode::Script;
    auto& scale = player.AddFeedback<LocalScaleStep>();
    scale.From = Vector3::one();
    scale.To = Vector3{ControlsSample::kPressScale, ControlsSample::kPressScale, 1};
    // The curve gives the share of the way from From to To. It runs 0, 1, 0, so the scale starts
    // and ends at From: halfway, at 0.04 s, it is 1 + (0.94 - 1) * 1 = 0.94.
    scale.Curve = Tween::FromCurve(AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}));
    scale.SetFeedbackDuration(ControlsSample::kPressSeconds);
    return player;
}

// The badge pops in: scale 0 → 1 with an overshoot.
FeedbackPlayer& AddBadgeShowPlayer(GameObject& _object)
{
    auto& player = *_object.AddComponent<FeedbackPlayer>();
    auto& scale = player.AddFeedback<LocalScaleStep>();
    // Only x and y grow. z is 1 at both ends, so the depth scale does not change.
    scale.From = Vector3{0, 0, 1};
    scale.To = Vector3::one();
    scale.Curve = Tween::FromEase(eEase::OutBack);
    scale.SetFeedbackDuration(kBadgeShowSeconds);
    return player;
}

// Fades the object's CanvasGroup, which the caller adds first. A player runs one way only, so a
// toggle needs two of them with the ends swapped.
FeedbackPlayer& AddFadePlayer(GameObject& _object, float _from, float _to)
{
    auto& player = *_object.AddComponent<FeedbackPlayer>();
    auto& alpha = player.AddFeedback<CanvasGroupAlphaStep>();
    alpha.From = _from;
    alpha.To = _to;
    alpha.SetFeedbackDuration(kToggleFadeSeconds);
    return player;
}

// The tint of each state chosen so that the primary colour pressed is the palette's pressed green.
Components::Element::UIColorBlock PrimaryColors()
{
    Components::Element::UIColorBlock colors = Components::Element::UIColorBlock::defaultColorBlock;
    const Color& up = ControlsSample::kPrimary;
    const Color& down = ControlsSample::kPrimaryPressed;
    // The tint multiplies the image colour, so the wanted colour is divided by the base colour.
    // Red: 46 / 60 = 0.767, and 60 * 0.767 gives 46 again. This needs a primary colour without a
    // zero channel. A pressed colour darker than the primary keeps every factor below 1. The other
    // states keep their default tints.
    colors.m_PressedColor = {down.r / up.r, down.g / up.g, down.b / up.b, 1};
    return colors;
}

Components::Button::UIButton& BuildButton(GameObject& _panel, ControlsSample& _sample)
{
    const Vector2 origin = ControlsSample::kPanelRect.min();
    RectTransform& rect = Place("ButtonCollect", _panel, ControlsSample::kButtonRect, origin);
    auto& button = AddControl<Components::Button::UIButton>(rect);
    button.SetColors(PrimaryColors());
    // The player sits on the button's own object, above the container, so the press scales the
    // face, the label and the badge together.
    button.FbClick = &AddPressPlayer(rect.gameObject());
    // Scale about the middle of the button.
    rect.SetPivot({0.5f, 0.5f});
    // The anchored position places the pivot, so after the pivot moves to the middle the position
    // must be that of the centre, or the button would shift by half its size. In pixels: (190,
    // 720) - (40, 300) = (150, 420).
    rect.SetAnchoredPosition({(ControlsSample::kButtonRect.center().x - origin.x) * kUnitsPerPixel,
                              (ControlsSample::kButtonRect.center().y - origin.y) * kUnitsPerPixel});

    GameObject& container = *button.Container;
    AddImage(Fill("Background", container), "ui/button", ControlsSample::kPrimary);
    AddText(Fill("Label", container), "Collect", kBodySize, ControlsSample::kTextOnLight,
            eTextAnchor::MiddleCenter, kBold);

    // The badge sits on the button's top-right corner.
    RectTransform& badgeRect =
        Place("Badge", container, ControlsSample::kBadgeRect, ControlsSample::kButtonRect.min());
    // Centred like the button, so the pop grows from the middle of the badge. Its centre lies at
    // (306, 756) - (70, 680) = (236, 76) inside the 240 by 80 button. Being in the container, the
    // badge is hidden along with the button.
    badgeRect.SetPivot({0.5f, 0.5f});
    badgeRect.SetAnchoredPosition(
        {(ControlsSample::kBadgeRect.center().x - ControlsSample::kButtonRect.x) * kUnitsPerPixel,
         (ControlsSample::kBadgeRect.center().y - ControlsSample::kButtonRect.y) * kUnitsPerPixel});
    // Set up by hand and not with AddControl: ShowOnEnable is not set here, because Build shows
    // the badge itself once the scene is loaded.
    auto& badge = *badgeRect.gameObject().AddComponent<Components::Alert::UIAlert>();
    badge.Container = &Fill("Container", badgeRect.gameObject()).gameObject();
    badge.FbToggle = &AddBadgeShowPlayer(badgeRect.gameObject());
    // The disc reaches x 326 while the button ends at 310. It takes no raycasts, so it does not
    // add to the area that can be hit.
    AddImage(Fill("Disc", *badge.Container), "ui/circle", ControlsSample::kBadge, eImageType::Simple)
        .SetRaycastTarget(false);
    AddText(Fill("Mark", *badge.Container), "!", kBodySize, ControlsSample::kTextOnDark,
            eTextAnchor::MiddleCenter, kBold);
    _sample.badge = &badge;

    // The handler holds its own share of the counter and no reference to the sample, because the
    // sample is returned by value and may move while the button goes on counting.
    _sample.connections += button.OnClickedEvent.Connect([clicks = _sample.clicks] { ++*clicks; });
    _sample.button = &button;
    return button;
}

void BuildToggles(GameObject& _panel, ControlsSample& _sample)
{
    const Vector2 origin = ControlsSample::kPanelRect.min();
    // The group is an object of its own without any image. The toggles are its siblings and join
    // it through SetGroup.
    auto& group = *Fill("SpeedGroup", _panel).gameObject().AddComponent<Components::Toggle::UIToggleGroup>();
    _sample.group = &group;
    const char* labels[] = {"1x", "2x", "4x"};
    // The index ties together the label, the rectangle and the slot in the sample, so all three
    // lists must have the same length and order.
    for (int i = 0; i < 3; ++i)
    {
        RectTransform& rect =
            Place(fmt::format("Toggle{0}", labels[i]), _panel, ControlsSample::kToggleRects[i], origin);
        auto& toggle = AddControl<Components::Toggle::UIToggle>(rect);
        // State and group before the players: joining plays the look of the state.
        toggle.SetIsOnWithoutNotify(i == ControlsSample::kToggleOn);
        toggle.SetGroup(&group);
        GameObject& container = *toggle.Container;
        // The off look. It stays in place under the amber face and shows through as that face
        // fades out.
        AddImage(Fill("Background", container), "ui/button", ControlsSample::kPanelBorder);
        // The on look fades the amber face in and out.
        RectTransform& face = Fill("On", container);
        AddImage(face, "ui/button", ControlsSample::kSecondary);
        auto& faceGroup = *face.gameObject().AddComponent<CanvasGroup>();
        // The alpha is set by hand since no player was there to apply the starting state. Toggle 1
        // starts on with alpha 1, the others with 0. The players then take over from these values.
        faceGroup.SetAlpha(i == ControlsSample::kToggleOn ? 1.0f : 0.0f);
        toggle.FbOn = &AddFadePlayer(face.gameObject(), 0, 1);
        toggle.FbOff = &AddFadePlayer(face.gameObject(), 1, 0);
        AddText(Fill("Label", container), labels[i], kBodySize, ControlsSample::kTextOnLight,
                eTextAnchor::MiddleCenter, kBold);
        _sample.toggles[i] = &toggle;
    }
}

void BuildSlider(GameObject& _panel, ControlsSample& _sample)
{
    const Vector2 origin = ControlsSample::kPanelRect.min();
    RectTransform& rect = Place("SliderVolume", _panel, ControlsSample::kSliderRect, origin);
    auto& slider = AddControl<Components::Slider::UISlider>(rect);
    GameObject& container = *slider.Container;
    AddImage(Fill("Track", container), "ui/bar", ControlsSample::kPanelBorder);

    RectTransform& fillArea = Fill("FillArea", container);
    RectTransform& fill = Fill("Fill", fillArea.gameObject());
    AddImage(fill, "ui/bar_fill", ControlsSample::kPrimary).SetRaycastTarget(false);
    slider.SetFillRect(&fill);

    RectTransform& handleArea = Fill("HandleArea", container);
    RectTransform& handle = RectTransform::CreateObject("Knob", &handleArea.gameObject());
    // The width is the full 60 pixels, but the height is only the excess over the slider, 60 - 40
    // = 20. With anchors that span the height of the handle area this adds up to a knob of 60 by
    // 60.
    handle.SetSizeDelta(
        {kKnobSize * kUnitsPerPixel, (kKnobSize - ControlsSample::kSliderRect.height) * kUnitsPerPixel});
    AddImage(handle, "ui/knob", {1, 1, 1, 1}, eImageType::Simple);
    slider.SetHandleRect(&handle);
    // Nothing listens to the slider yet, so the label gets its first text from the direct call to
    // show below.
    slider.SetValueWithoutNotify(ControlsSample::kSliderValue);

    // Starts at y 440 + 16 = 456, the same height as the Volume caption. The two share a line
    // because the caption is aligned left and the value right.
    const Rect labelRect{ControlsSample::kSliderRect.x, ControlsSample::kSliderRect.yMax() + 16,
                         ControlsSample::kSliderRect.width, 30};
    Text& label = AddText(Place("VolumeLabel", _panel, labelRect, origin), "", kBodySize,
                          ControlsSample::kTextOnLight, eTextAnchor::MiddleRight, kBold);
    // Captures the Text component itself, which must live as long as the connection. Rounding to
    // the nearest percent makes 0.796 read 80 % where a plain cast would give 79.
    const auto show = [&label](float _value)
    { label.SetText(fmt::format("{0} %", static_cast<int>(std::lround(_value * 100.0f)))); };
    show(ControlsSample::kSliderValue);
    _sample.sliderLabel = &label;
    _sample.connections += slider.onValueChanged().Connect(show);
    _sample.slider = &slider;
}

void BuildPanel(ControlsSample& _sample)
{
    const Rect panel = ControlsSample::kPanelRect;
    // Created before the panel so that it lies beneath it, and placed 3 pixels lower so that a
    // strip shows at the bottom edge. The shadow, the panel, its border and the header take no
    // raycasts, which leaves the pointer to the controls.
    AddImage(Place("PanelShadow", *_sample.canvas, {panel.x, panel.y - 3, panel.width, panel.height}),
             "ui/panel", ControlsSample::kShadow)
        .SetRaycastTarget(false);
    RectTransform& panelRect = Place("Panel", *_sample.canvas, panel);
    AddImage(panelRect, "ui/panel", ControlsSample::kPanel).SetRaycastTarget(false);
    AddImage(Fill("Border", panelRect.gameObject()), "ui/frame", ControlsSample::kPanelBorder)
        .SetRaycastTarget(false);
    GameObject& content = panelRect.gameObject();
    const Vector2 origin = panel.min();

    // A band with a margin of 12 pixels at the top and the sides: x 52 to 488 and y 808 to 868 on
    // the screen.
    RectTransform& header =
        Place("Header", content, {panel.x + 12, panel.yMax() - 72, panel.width - 24, 60}, origin);
    AddImage(header, "ui/panel", ControlsSample::kHeader).SetRaycastTarget(false);
    AddText(Fill("Title", header.gameObject()), "Controls", kTitleSize, ControlsSample::kTextOnDark,
            eTextAnchor::MiddleCenter, kBold);

    // The captions line up with the left edge of the button, whichever control they belong to.
    // Only the height differs, and it is derived from the control's rectangle so that it follows
    // when that moves.
    const auto caption = [&](const char* _name, const char* _text, float _y)
    {
        AddText(Place(_name, content, {ControlsSample::kButtonRect.x, _y, 400, 30}, origin), _text,
                kSmallSize, ControlsSample::kTextOnLight, eTextAnchor::MiddleLeft);
    };
    caption("CaptionButton", "Tap to collect", ControlsSample::kButtonRect.yMax() + 12);
    caption("CaptionSpeed", "Speed", ControlsSample::kToggleRects[0].yMax() + 12);
    caption("CaptionVolume", "Volume", ControlsSample::kSliderRect.yMax() + 16);
    caption("Hint", "Drag the knob or use the arrow keys", ControlsSample::kSliderRect.y - 60);

    BuildButton(content, _sample);
    BuildToggles(content, _sample);
    BuildSlider(content, _sample);
}

} // namespace

ControlsSample ControlsSample::Build()
{
    ControlsSample sample;
    // The callback fills the local sample by reference, so it may run only while Build is running.
    // LoadScene below has to run it before returning, as the badge pointer is used right after.
    SceneManager::RegisterScene("ControlsSample",
                                [&](Scene&)
                                {
                                    GameObject* events = GameObject::Create("EventSystem");
                                    events->AddComponent<EventSystem>();
                                    events->AddComponent<InputModule>();

                                    RectTransform& root = RectTransform::CreateObject("ControlsCanvas");
                                    sample.canvas = &root.gameObject();
                                    sample.canvas->AddComponent<Canvas>();
                                    sample.canvas->AddComponent<CanvasScaler>();
                                    sample.canvas->AddComponent<GraphicRaycaster>();
                                    BuildPanel(sample);
                                });
    SceneManager::LoadScene("ControlsSample");
    sample.badge->Show(true);
    return sample;
}

} // namespace EngineSdlTests
