// Stand-in until the floors are built.
// A coloured box per stage of the chapter, stacked like floors, each selectable (its selection is logged),
// on a lawn on the "Ground" layer.
#pragma once

#include <engine/Component.h>

#include <memory>
#include <vector>

class DB_Stage;

namespace QF::Game::StandIns
{

// Logs the selection of its stage box.
class StandInStageBox : public Engine::Component
{
public:
    static constexpr const char* kLogTag = "Stand-in World";

protected:
    void OnEnabled() override;
};

struct StandInWorld
{
    // A stage box's size in world units (a floor is 10 wide and 3 high).
    static constexpr float kFloorWidth = 10.0f;
    static constexpr float kFloorHeight = 3.0f;
    static constexpr float kFloorDepth = 4.0f;

    // Places the boxes, bottom up in stage order, and the lawn; returns the height of the stack.
    static float Place(const std::vector<std::shared_ptr<DB_Stage>>& _stages);
};

} // namespace QF::Game::StandIns
