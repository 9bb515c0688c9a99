#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Event.h>

#include <cstdint>
#include <string_view>

class DB_ViewMainCharacterInventoryItem;

namespace QF::Game::Managers
{

// Stand-in until the character items subsystem is built: adds inventory rows and nothing else.
class MainCharacterInventoryManager : public Core::Managers::SingletonManager<MainCharacterInventoryManager>
{
public:
    Engine::Event<> ActionItemAdded;

    // One MainCharacterItemInventory row holding `_item` (a character item or a blueprint) with CurrentXP
    // `_experience`; reports a character item to analytics; raises ActionItemAdded when asked.
    void AddItem(const DB_ViewMainCharacterInventoryItem& _item, std::string_view _source,
                 std::int32_t _experience, bool _triggerEvent);
};

} // namespace QF::Game::Managers
