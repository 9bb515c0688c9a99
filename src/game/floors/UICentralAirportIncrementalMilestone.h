#pragma once

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/ui/DrawList.h>

#include <cstdint>
#include <vector>

namespace Engine
{
class FeedbackPlayer;
class UIParticleEffect;
} // namespace Engine

namespace Engine::UI
{
class Image;
}

namespace QF::Game::Components::Stations::Production::UI
{

// One milestone star of the level window. Stars come in groups of five, each group in its own colour; the
// window shows only the group that holds the next milestone.
class UICentralAirportIncrementalMilestone : public Engine::Component
{
public:
    static constexpr std::int32_t kStarsPerGroup = 5;

    // Set on the template.
    Engine::Handle<Engine::UIParticleEffect> fxComplete;
    // The star's visible part.
    Engine::Handle<Engine::GameObject> container;
    Engine::Handle<Engine::UI::Image> imgStar;
    Engine::Handle<Engine::FeedbackPlayer> fbComplete;

    std::int32_t IncrementalIndex() const { return incrementalIndex; }
    std::int32_t MilestoneIndex() const { return milestoneIndex; }
    std::int32_t MileStoneGroupNumber() const { return mileStoneGroupNumber; }
    Engine::UI::Color ActiveColor() const { return activeColor; }
    Engine::UI::Color InactiveColor() const { return inactiveColor; }

    // `_milestoneIndex`: the star's 0-based place among the floor's milestones; `_incrementalIndex`: the
    // level row it stands for. Its group is _milestoneIndex / 5 + 1, its colour that group's entry of
    // `_activeColors` (the last entry for a group past the list).
    void Setup(std::int32_t _milestoneIndex, std::int32_t _incrementalIndex,
               const std::vector<Engine::UI::Color>& _activeColors, Engine::UI::Color _inactiveColor);
    void SetActive();
    void SetInactive();
    // Plays the completion, then shows the star reached.
    void Complete();
    // Shows or hides the star; a hidden one takes no room in the row.
    void Toggle(bool _active);

private:
    void Paint(Engine::UI::Color _color);

    std::int32_t incrementalIndex = 0;
    std::int32_t milestoneIndex = 0;
    std::int32_t mileStoneGroupNumber = 0;
    Engine::UI::Color activeColor;
    Engine::UI::Color inactiveColor;
};

} // namespace QF::Game::Components::Stations::Production::UI
