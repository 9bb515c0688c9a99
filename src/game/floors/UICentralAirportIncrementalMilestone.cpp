/*
 * Holds one star's place and colours and paints it as reached or not. Setup must come before
 * SetActive, SetInactive or Complete, because they paint with the colours it stores.
 */
#include "game/floors/UICentralAirportIncrementalMilestone.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Image.h>
#include <engine/ui/LayoutElement.h>

#include <algorithm>

namespace QF::Game::Components::Stations::Production::UI
{

void UICentralAirportIncrementalMilestone::Setup(std::int32_t _milestoneIndex, std::int32_t _incrementalIndex,
                                                 const std::vector<Engine::UI::Color>& _activeColors,
                                                 Engine::UI::Color _inactiveColor)
{
    milestoneIndex = _milestoneIndex;
    incrementalIndex = _incrementalIndex;
    const std::int32_t group = _milestoneIndex / kStarsPerGroup;
    mileStoneGroupNumber = group + 1;
    // Milestone index 7 gives group 7 / 5 = 1, shown as number 2, and takes colour entry 1, or
    // entry 0 if the list has just one. An empty list is skipped, since size() - 1 would wrap
    // around, and activeColor stays as it was.
    if (!_activeColors.empty())
        activeColor = _activeColors[std::min(static_cast<std::size_t>(group), _activeColors.size() - 1)];
    inactiveColor = _inactiveColor;
}

void UICentralAirportIncrementalMilestone::Paint(Engine::UI::Color _color)
{
    if (Engine::UI::Image* star = imgStar.Get())
        star->SetColor(_color);
    // The completion effect takes the same colour, so it matches the star it bursts from.
    if (Engine::UIParticleEffect* fx = fxComplete.Get())
        fx->StartColor = _color;
}

void UICentralAirportIncrementalMilestone::SetActive()
{
    Paint(activeColor);
}

void UICentralAirportIncrementalMilestone::SetInactive()
{
    Paint(inactiveColor);
}

void UICentralAirportIncrementalMilestone::Complete()
{
    if (Engine::FeedbackPlayer* player = fbComplete.Get())
        player->PlayFeedbacks();
    SetActive();
}

void UICentralAirportIncrementalMilestone::Toggle(bool _active)
{
    if (Engine::GameObject* visible = container.Get())
        visible->SetActive(_active);
    // Hiding the container alone would leave a gap in the row, as the layout element sits on the
    // star's own object.
    if (auto* item = GetComponent<Engine::UI::LayoutElement>())
        item->SetIgnoreLayout(!_active);
}

} // namespace QF::Game::Components::Stations::Production::UI
