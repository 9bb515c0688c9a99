/*
 * Sets up object templates by calling the floor, character and structure registrations in turn,
 * and keeps no state of its own.
 */
#include "game/GameTemplates.h"

#include "game/characters/CharacterTemplates.h"
#include "game/floors/FloorTemplates.h"
#include "game/structures/StructureTemplates.h"

namespace QF::Game
{

void RegisterGameTemplates()
{
    // One call per subsystem.
    Components::RegisterFloorTemplates();
    Components::Characters::RegisterCharacterTemplates();
    Components::Structures::RegisterStructureTemplates();
}

} // namespace QF::Game
