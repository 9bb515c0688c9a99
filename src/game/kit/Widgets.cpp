/*
 * Assembles buttons, toggles, sliders, progress displays and badges on nodes that the caller has
 * already placed. A control's component goes on the node, its visuals go into a child recorded as
 * the component's Container, and the parts it drives are then wired to those visuals; ProgressRing
 * has no control and puts its images straight under the node. Both button builders share
 * DressContainer, and ProgressBar is a restricted Slider. ExtendTouchTarget and ButtonLabel work
 * from the recorded container, so they need a dressed button.
 */
#include "game/kit/Widgets.h"

#include "game/kit/ButtonLook.h"
#include "game/kit/Style.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Layout/Group/UILayoutGroupHorizontalOrVertical.h"
#include "core/ui/Slider/UISlider.h"
#include "core/ui/Toggle/UIToggle.h"

#include <platform/audio/SynthesizedSounds.h>

#include <engine/GameObject.h>
#include <engine/fx/AnimationCurve.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/LocalScaleStep.h>
#include <engine/fx/SoundStep.h>
#include <engine/fx/Tween.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

namespace QF::Game::Kit
{
namespace
{

namespace Components = QF::UI::Core::Components;

constexpr const char* kContainerName = "Container";
// ButtonLabel finds the label by this name, so DressButton has to create it under the same one.
constexpr const char* kLabelName = "Label";
constexpr float kBadgeSize = 64.0f;
constexpr float kKnobSize = 96.0f;

// The container every control shows its visuals in.
Node AddContainer(Components::Element::UIElement& _element, const Node& _node)
{
    Node container = _node.Child(kContainerName);
    _element.Container = &container.Object();
    return container;
}

// Tints that turn `_face` into `_pressed` while held (the tint multiplies the face colour).
Components::Element::UIColorBlock PressTint(Engine::UI::Color _face, Engine::UI::Color _pressed)
{
    Components::Element::UIColorBlock colors = Components::Element::UIColorBlock::defaultColorBlock;
    // A multiplying tint reaches the pressed colour through pressed / face per channel: kPrimary's
    // green goes from 133 to 107, a factor of about 0.80. A zero face channel would divide by zero
    // and stays zero under any factor, so it gets 1.
    const auto ratio = [](float _to, float _from) { return _from > 0.0f ? _to / _from : 1.0f; };
    colors.m_PressedColor = {ratio(_pressed.r, _face.r), ratio(_pressed.g, _face.g),
                             ratio(_pressed.b, _face.b), 1};
    // A button that cannot be pressed is greyed by its look, not faded by the tint.
    colors.m_DisabledColor = {1, 1, 1, 1};
    return colors;
}

Engine::UI::Color Darker(Engine::UI::Color _color)
{
    if (_color == Style::kPrimary)
        return Style::kPrimaryPressed;
    constexpr float kShade = 0.82f;
    return {_color.r * kShade, _color.g * kShade, _color.b * kShade, _color.a};
}

// The button's container; the press scales the container about its middle, so the button's own rectangle
// stays where its caller placed it.
Node DressContainer(Components::Button::UIButton& _button, Node _node, Engine::UI::Color _face)
{
    _button.ShowOnEnable = true;
    _button.SetColors(PressTint(_face, Darker(_face)));
    Node container = AddContainer(_button, _node);
    _button.FbClick = &AddPressPlayer(container.Object());
    return container;
}

} // namespace

Engine::FeedbackPlayer& AddPressPlayer(Engine::GameObject& _object)
{
    auto& player = *_object.AddComponent<Engine::FeedbackPlayer>();
    player.InitializationMode = Engine::eInitializationMode::Script;
    auto& scale = player.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_object;
    scale.From = Engine::Vector3::one();
    scale.To = Engine::Vector3{Style::kPressScale, Style::kPressScale, 1};
    // Down to the press scale at the middle, back to 1 at the end.
    scale.Curve =
        Engine::Tween::FromCurve(Engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}));
    // Curve times are shares of this duration: the 0.94 scale is reached at 0.04 s of the 0.08 s.
    scale.SetFeedbackDuration(Style::kPressSeconds);
    AddSound(player, Platform::SoundKeys::kClick, Style::kClickVolume);
    return player;
}

Engine::SoundStep& AddSound(Engine::FeedbackPlayer& _player, std::string_view _key, float _volume,
                            float _cooldown, bool _backward)
{
    auto& sound = _player.AddFeedback<Engine::SoundStep>();
    sound.Clip = std::string(_key);
    sound.Volume = _volume;
    sound.Timing.CooldownDuration = _cooldown;
    sound.PlayBackward = _backward;
    return sound;
}

void DressButton(Components::Button::UIButton& _button, Node _node, const std::string& _label,
                 Engine::UI::Color _face)
{
    Node container = DressContainer(_button, _node, _face);
    Node face = container.Child("Face");
    Engine::UI::Image& faceImage = face.Image("ui/button", _face, true);
    _button.SetTargetGraphic(&faceImage);
    // TextOn picks the text colour by the face: white on kPrimary, dark on kSecondary. The side
    // insets keep the label 24 units off the edges.
    Engine::UI::Text& label = container.Child(kLabelName)
                                  .Stretch(Style::kSpacing, 0, Style::kSpacing, 0)
                                  .Label(_label, Style::kBodyText, Style::TextOn(_face),
                                         Engine::UI::eTextAnchor::MiddleCenter, true);
    auto& look = _node.Add<ButtonLook>();
    look.Button = &_button;
    look.Face = &faceImage;
    look.FaceColor = _face;
    look.Label = &label;
}

void DressIconButton(Components::Button::UIButton& _button, Node _node, const std::string& _icon,
                     Engine::UI::Color _face)
{
    Node container = DressContainer(_button, _node, _face);
    // There is no ButtonLook here, and PressTint's disabled tint is white, so this face keeps its
    // colour when the button is not interactable.
    _button.SetTargetGraphic(&container.Child("Face").Image("ui/circle", _face, true));
    // sizeDelta equals the size only while the node's anchors coincide, as after Centered or At; a
    // stretched node would give the wrong icon size. A 150 unit button gets a 90 unit icon.
    const Engine::Vector2 size = _node.Rect().sizeDelta();
    container.Child("Icon").Centered(size * Style::kIconShare).Icon(_icon);
}

Components::Button::UIButton& Button(Node _node, const std::string& _label, Engine::UI::Color _face)
{
    auto& button = _node.Add<Components::Button::UIButton>();
    DressButton(button, _node, _label, _face);
    return button;
}

Components::Button::UIButton& IconButton(Node _node, const std::string& _icon, Engine::UI::Color _face)
{
    auto& button = _node.Add<Components::Button::UIButton>();
    DressIconButton(button, _node, _icon, _face);
    return button;
}

void ExtendTouchTarget(const Components::Button::UIButton& _button, float _side)
{
    Engine::GameObject* container = _button.Container.Get();
    if (container == nullptr)
        return;
    const Node hit = Node(*container->GetComponent<Engine::UI::RectTransform>()).Child("TouchTarget");
    // Zero alpha hides the square, while the raycast flag still lets it take hits. Placement calls
    // are not const, so they go through a copy of the node that points at the same rectangle.
    Node(hit).Centered({_side, _side}).Image("ui/white", Style::Hex(0xFFFFFF, 0.0f), true);
    hit.Object().transform().SetAsFirstSibling();
}

// Looks among the container's direct children only; null for an undressed button and for an icon
// button, which has no label.
Engine::UI::Text* ButtonLabel(const Components::Button::UIButton& _button)
{
    const Engine::GameObject* container = _button.Container.Get();
    if (container == nullptr)
        return nullptr;
    for (const auto& child : container->children())
        if (child->name == kLabelName)
            return child->GetComponent<Engine::UI::Text>();
    return nullptr;
}

Components::Toggle::UIToggle& Toggle(Node _node, bool _isOn)
{
    auto& toggle = _node.Add<Components::Toggle::UIToggle>();
    toggle.ShowOnEnable = true;
    toggle.toggleTransition = Components::Toggle::UIToggle::ToggleTransition::Fade;
    Node container = AddContainer(toggle, _node);
    toggle.SetTargetGraphic(&container.Child("Track").Image("ui/button", Style::kPanelBorder, true));
    Node on = container.Child("On");
    toggle.graphic = &on.Image("ui/button", Style::kPrimary);
    on.Child("Check").Centered({72, 72}).Icon("icon/check");
    // Set last, once the graphic is assigned, and without notifying, so that building the toggle
    // does not pass for a change by the player.
    toggle.SetIsOnWithoutNotify(_isOn);
    return toggle;
}

Components::Slider::UISlider& Slider(Node _node, float _min, float _max, float _value)
{
    auto& slider = _node.Add<Components::Slider::UISlider>();
    slider.ShowOnEnable = true;
    Node container = AddContainer(slider, _node);
    container.Child("Track").Image("ui/bar", Style::kPanelBorder, true);
    Node fill = container.Child("FillArea").Child("Fill");
    fill.Image("ui/bar_fill", Style::kPrimary);
    slider.SetFillRect(&fill.Rect());
    Node knob = container.Child("HandleArea").Child("Knob");
    const float height = _node.Rect().sizeDelta().y;
    // The knob still stretches with its parent's height, so the y value is an addition to that
    // height: a slider 40 units high gets 56, and 40 + 56 makes the knob's 96. This needs a node
    // of fixed height.
    knob.Rect().SetSizeDelta({kKnobSize, kKnobSize - height});
    slider.SetTargetGraphic(&knob.Icon("ui/knob"));
    slider.SetHandleRect(&knob.Rect());
    // The limits come before the value, which would otherwise be clamped to the range in force at
    // that moment.
    slider.SetMinValue(_min);
    slider.SetMaxValue(_max);
    slider.SetValueWithoutNotify(_value);
    return slider;
}

Components::Slider::UISlider& ProgressBar(Node _node, float _max)
{
    auto& bar = Slider(_node, 0.0f, _max, 0.0f);
    // The handle's parent is HandleArea, so the whole handle branch is hidden while the fill
    // stays.
    bar.handleRect()->gameObject().parent()->SetActive(false);
    // Shown as it is, never greyed: the bar only reports.
    bar.SetTransition(Components::Element::UISelectable::Transition::None);
    bar.SetInteractable(false);
    return bar;
}

Engine::UI::Image& ProgressRing(Node _node, Engine::UI::Color _back, Engine::UI::Color _fill, float _inset)
{
    _node.Child("Back").Stretch().Icon("ui/circle", _back);
    Engine::UI::Image& sweep =
        _node.Child("Fill").Stretch(_inset, _inset, _inset, _inset).Icon("ui/circle", _fill);
    // The fill settings act only on a Filled image; an amount of 0.25 then draws the quarter from
    // the top to the right.
    sweep.SetType(Engine::UI::eImageType::Filled);
    sweep.SetFillMethod(Engine::UI::eFillMethod::Radial360);
    sweep.SetFillOrigin(Engine::UI::eOrigin360::Top);
    sweep.SetFillClockwise(true);
    sweep.SetFillAmount(0.0f);
    _node.Child("Rim").Stretch().Icon("ui/ring", Style::kPanelBorder);
    return sweep;
}

Components::Alert::UIAlert& Badge(Node _owner)
{
    // Centred a little inside the owner's top-right corner.
    Node node = _owner.Child("Badge").At({1, 1}, {kBadgeSize, kBadgeSize});
    // At leaves the pivot on the corner; moving it to the middle lets the badge scale about its
    // centre. With the position then set to -16, -16, the 64 unit disc reaches 16 units past the
    // owner's top and right edges.
    node.Pivot({0.5f, 0.5f});
    node.Rect().SetAnchoredPosition({-kBadgeSize / 4, -kBadgeSize / 4});
    auto& badge = node.Add<Components::Alert::UIAlert>();
    Node container = AddContainer(badge, node);
    container.Child("Disc").Icon("ui/circle", Style::kBadge);
    container.Child("Mark").Label("!", Style::kSmallText, Style::kTextOnDark,
                                  Engine::UI::eTextAnchor::MiddleCenter, true);
    badge.FbToggle = &AddPopInPlayer(node.Object());
    return badge;
}

Engine::FeedbackPlayer& AddPopInPlayer(Engine::GameObject& _object)
{
    auto& pop = *_object.AddComponent<Engine::FeedbackPlayer>();
    auto& scale = pop.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_object;
    scale.From = Engine::Vector3{0, 0, 1};
    scale.To = Engine::Vector3::one();
    scale.Curve = Engine::Tween::FromEase(Engine::eEase::OutBack);
    scale.SetFeedbackDuration(Style::kBadgeShowSeconds);
    return pop;
}

void PackChildren(QF::Core::UI::Components::Layout::Group::UILayoutGroupHorizontalOrVertical& _group,
                  float _spacing, Engine::UI::eTextAnchor _alignment)
{
    _group.SetSpacing(_spacing);
    _group.SetChildAlignment(_alignment);
    // The group only positions: it neither resizes children nor shares spare room among them. Two
    // children of 100 units set 24 apart take 224 units however wide the group is.
    _group.SetChildControlWidth(false);
    _group.SetChildControlHeight(false);
    _group.SetChildForceExpandWidth(false);
    _group.SetChildForceExpandHeight(false);
}

} // namespace QF::Game::Kit
