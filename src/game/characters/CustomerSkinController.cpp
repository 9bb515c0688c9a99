/*
 * Gives a guest a random look by showing one body and one hair style and hiding the rest. The two
 * draws are independent, so 3 bodies and 3 hair styles give 9 looks.
 */
#include "game/characters/CustomerSkinController.h"

#include <engine/GameObject.h>
#include <engine/Random.h>
#include <engine/fx/FeedbackStep.h>

namespace QF::Game::Components::Characters::Customers
{

void CustomerSkinController::SetRandomActive(const Items& _items)
{
    if (_items.empty())
        return;
    const int shown = Engine::Random::Range(0, static_cast<int>(_items.size()));
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (Engine::GameObject* item = _items[i].Get())
            item->SetActive(static_cast<int>(i) == shown);
}

void CustomerSkinController::SetRandomAppearance()
{
    SetRandomActive(bodyTypes);
    SetRandomActive(hairStyles);
}

void CustomerSkinController::OnCloned(const Engine::CloneMap& _map)
{
    // A clone's lists must lead to its own models, or it would switch those of its source.
    for (auto& body : bodyTypes)
        Engine::RemapHandle(body, _map);
    for (auto& hair : hairStyles)
        Engine::RemapHandle(hair, _map);
}

} // namespace QF::Game::Components::Characters::Customers
