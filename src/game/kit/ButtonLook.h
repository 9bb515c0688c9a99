#pragma once

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/ui/DrawList.h>

#include <optional>

namespace Engine
{
class FeedbackPlayer;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::Game::Kit
{

// How a button of the kit shows whether it can be pressed. While interactable: its face in its own colour,
// its label in the pair's text, and its pulse (when set) replayed once a Style::kBadgePulseSeconds. While
// not: the face greyed (Style::kDisabled) under dark text, and its price (when set) in white on a plate of
// the danger red, so "not enough" reads at a glance.
class ButtonLook : public Engine::Component
{
public:
    // Scene settings.
    Engine::Handle<QF::UI::Core::Components::Button::UIButton> Button;
    Engine::Handle<Engine::UI::Image> Face;
    Engine::UI::Color FaceColor;
    Engine::Handle<Engine::UI::Text> Label;
    Engine::Handle<Engine::UI::Text> Price;
    Engine::Handle<Engine::UI::Image> PricePlate;
    Engine::Handle<Engine::FeedbackPlayer> Pulse;

    // Brings the look in line with the button now (the frame hook does it when the state changes).
    void Apply();

protected:
    void OnEnabled() override;
    void OnLateFrame() override;

private:
    std::optional<bool> m_Shown;
    float m_PulseWait = 0.0f;
};

} // namespace QF::Game::Kit
