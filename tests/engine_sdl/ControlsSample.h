#pragma once

#include "engine/Event.h"
#include "engine/ui/DrawList.h"

#include <array>
#include <memory>

namespace Engine
{
class GameObject;
class FeedbackPlayer;
} // namespace Engine

namespace Engine::UI
{
class Text;
}

namespace QF::UI::Core::Components
{
namespace Alert
{
class UIAlert;
}
namespace Button
{
class UIButton;
}
namespace Slider
{
class UISlider;
}
namespace Toggle
{
class UIToggle;
class UIToggleGroup;
} // namespace Toggle
} // namespace QF::UI::Core::Components

namespace EngineSdlTests
{

// The game's own controls on a window panel in the house look: a primary button with its press animation and
// a badge, a group of three toggles of which one is on, and a slider with its value. Built for the 540x960
// screen (the canvas at half the 1080x1920 reference); the constants are screen pixels with a bottom-left
// origin.
struct ControlsSample
{
    // The palette.
    static constexpr Engine::UI::Color kPanel{0xFF / 255.0f, 0xF6 / 255.0f, 0xE8 / 255.0f, 1};
    static constexpr Engine::UI::Color kPanelBorder{0xE0 / 255.0f, 0xC9 / 255.0f, 0xA6 / 255.0f, 1};
    static constexpr Engine::UI::Color kShadow{0, 0, 0, 0x40 / 255.0f};
    static constexpr Engine::UI::Color kHeader{0x2F / 255.0f, 0x6F / 255.0f, 0xB2 / 255.0f, 1};
    static constexpr Engine::UI::Color kPrimary{0x3C / 255.0f, 0xB3 / 255.0f, 0x71 / 255.0f, 1};
    static constexpr Engine::UI::Color kPrimaryPressed{0x2E / 255.0f, 0x8B / 255.0f, 0x57 / 255.0f, 1};
    static constexpr Engine::UI::Color kSecondary{0xF0 / 255.0f, 0xA0 / 255.0f, 0x30 / 255.0f, 1};
    static constexpr Engine::UI::Color kBadge{0xE5 / 255.0f, 0x39 / 255.0f, 0x35 / 255.0f, 1};
    static constexpr Engine::UI::Color kTextOnLight{0x3A / 255.0f, 0x2E / 255.0f, 0x22 / 255.0f, 1};
    static constexpr Engine::UI::Color kTextOnDark{1, 1, 1, 1};

    // Buttons scale to 0.94 on a press and back over 0.08 s.
    static constexpr float kPressScale = 0.94f;
    static constexpr float kPressSeconds = 0.08f;

    static constexpr Engine::UI::Rect kPanelRect{40, 300, 460, 580};
    static constexpr Engine::UI::Rect kButtonRect{70, 680, 240, 80};
    static constexpr Engine::UI::Rect kBadgeRect{286, 736, 40, 40};
    static constexpr std::array<Engine::UI::Rect, 3> kToggleRects{
        {{70, 540, 120, 64}, {210, 540, 120, 64}, {350, 540, 120, 64}}};
    static constexpr int kToggleOn = 1;
    static constexpr Engine::UI::Rect kSliderRect{70, 400, 400, 40};
    static constexpr float kSliderValue = 0.6f;

    Engine::GameObject* canvas = nullptr;
    QF::UI::Core::Components::Button::UIButton* button = nullptr;
    QF::UI::Core::Components::Alert::UIAlert* badge = nullptr;
    QF::UI::Core::Components::Toggle::UIToggleGroup* group = nullptr;
    std::array<QF::UI::Core::Components::Toggle::UIToggle*, 3> toggles{};
    QF::UI::Core::Components::Slider::UISlider* slider = nullptr;
    Engine::UI::Text* sliderLabel = nullptr;
    // Clicks of the button.
    std::shared_ptr<int> clicks = std::make_shared<int>(0);
    Engine::Connections connections;

    // Builds the canvas (with an event system and the input module) as a scene build; the controls show
    // themselves when enabled and the badge animates in over 0.2 s.
    static ControlsSample Build();
};

} // namespace EngineSdlTests
