#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

class MB_Stage;

namespace QF::Game::Components::Stages::Upgrade
{

// Stand-in until the hotel floors are built.
// A stage of a chapter scene with its row binding; nothing to set up yet.
class StageController : public Engine::Component
{
public:
    // The row binding of the stage's Stage row (scene data).
    Engine::Handle<MB_Stage> StageData;

    void Initialize() { ++m_InitializeCount; }
    int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace QF::Game::Components::Stages::Upgrade
