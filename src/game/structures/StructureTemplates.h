#pragma once

namespace QF::Game::Components::Structures
{

// Registers the structures' models: every Structure row's Model and UpgradeModel path ("prefab/structure-"
// + the structure, with "-upgraded" for the upgrade). An upgraded model is the normal one grown by a fifth,
// with a gold plinth and a gold pennant on top, so the choice shows at a glance.
void RegisterStructureTemplates();

} // namespace QF::Game::Components::Structures
