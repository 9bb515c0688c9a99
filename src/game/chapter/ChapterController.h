#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Object.h>

#include <vector>

namespace QF::Game::Components::Stages::Upgrade
{
class StageController;
}

namespace QF::Game::Components::Chapter
{

// Stand-in until the worker simulation is built.
// The chapter scene's list of stage controllers; nothing to start yet.
class ChapterController : public Core::Managers::SingletonManager<ChapterController>
{
public:
    using StageController = Stages::Upgrade::StageController;

    // Position i is stage i of the chapter (scene data).
    std::vector<Engine::Handle<StageController>> m_ListStageController;

    void Initialize() { ++m_InitializeCount; }
    void UnlockWindowControl() { ++m_UnlockWindowControlCount; }
    int InitializeCount() const { return m_InitializeCount; }
    int UnlockWindowControlCount() const { return m_UnlockWindowControlCount; }

private:
    int m_InitializeCount = 0;
    int m_UnlockWindowControlCount = 0;
};

} // namespace QF::Game::Components::Chapter
