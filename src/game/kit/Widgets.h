#pragma once

#include "game/kit/Node.h"

#include <engine/ui/DrawList.h>

#include <string>
#include <string_view>

namespace Engine
{
class FeedbackPlayer;
class GameObject;
class SoundStep;
} // namespace Engine

namespace Engine::UI
{
class Image;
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
namespace QF::Core::UI::Components::Layout::Group
{
class UILayoutGroupHorizontalOrVertical;
}
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}
namespace QF::UI::Core::Components::Toggle
{
class UIToggle;
}

// Controls built the one way every window builds them: the visuals under the control's container (a hidden
// control shows nothing and takes no hit), shown when enabled, with the style's colours and motion. Each
// takes a node already placed by its caller.
namespace QF::Game::Kit
{

// A push button: a rounded face in `_face` (pressed: darker), a bold label, the press scale.
QF::UI::Core::Components::Button::UIButton& Button(Node _node, const std::string& _label,
                                                   Engine::UI::Color _face);
// A round icon button (close, settings …): the icon at the style's share of the button.
QF::UI::Core::Components::Button::UIButton& IconButton(Node _node, const std::string& _icon,
                                                       Engine::UI::Color _face);
// The looks of Button and IconButton on a button the caller has added to `_node` (a kind of UIButton). A
// Button's look (its ButtonLook, on `_node`) greys it while it is not interactable.
void DressButton(QF::UI::Core::Components::Button::UIButton& _button, Node _node, const std::string& _label,
                 Engine::UI::Color _face);
void DressIconButton(QF::UI::Core::Components::Button::UIButton& _button, Node _node,
                     const std::string& _icon, Engine::UI::Color _face);
// A button drawn smaller than a finger takes its presses over a `_side` square around its middle (an
// invisible hit area in its container).
void ExtendTouchTarget(const QF::UI::Core::Components::Button::UIButton& _button, float _side);
// The label of a button built above (for callers that change their text).
Engine::UI::Text* ButtonLabel(const QF::UI::Core::Components::Button::UIButton& _button);

// A switch: a track that turns green while on.
QF::UI::Core::Components::Toggle::UIToggle& Toggle(Node _node, bool _isOn);
// A horizontal slider with a fill and a knob.
QF::UI::Core::Components::Slider::UISlider& Slider(Node _node, float _min, float _max, float _value);
// A progress bar from 0 to `_max`: a slider with its fill and no knob, not for the player's hand.
QF::UI::Core::Components::Slider::UISlider& ProgressBar(Node _node, float _max);
// A round progress sweep over `_node`: a disc of `_back`, a sweep of `_fill` `_inset` inside it that fills
// clockwise from the top (empty at first), and a rim. Returns the sweep (an image filled Radial360).
Engine::UI::Image& ProgressRing(Node _node, Engine::UI::Color _back, Engine::UI::Color _fill, float _inset);
// A notification badge in the top-right corner of `_owner`: a red disc with a white "!", popping in.
QF::UI::Core::Components::Alert::UIAlert& Badge(Node _owner);

// The press: scale to Style::kPressScale and back over Style::kPressSeconds, with the click sound.
Engine::FeedbackPlayer& AddPressPlayer(Engine::GameObject& _object);
// The sound `_key` (Platform::SoundKeys) when `_player` plays; not again within `_cooldown` seconds (a
// burst of arrivals is one sound per cooldown). `_backward` off: silent when the player plays backward.
Engine::SoundStep& AddSound(Engine::FeedbackPlayer& _player, std::string_view _key, float _volume = 1.0f,
                            float _cooldown = 0.0f, bool _backward = true);
// A row or column whose children keep the sizes they were given: `_spacing` apart, placed by `_alignment`.
void PackChildren(QF::Core::UI::Components::Layout::Group::UILayoutGroupHorizontalOrVertical& _group,
                  float _spacing, Engine::UI::eTextAnchor _alignment);
// A pop-in for an element's show: its object scales from 0 to 1 with an overshoot (reversed to hide).
Engine::FeedbackPlayer& AddPopInPlayer(Engine::GameObject& _object);

} // namespace QF::Game::Kit
