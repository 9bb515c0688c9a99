#pragma once

#include "core/singletons/SingletonManager.h"

#include <cstdint>
#include <memory>
#include <vector>

class DB_MissionType;
class DB_Stage;

namespace QF::Game::Components::Missions
{

// Stand-in until the missions are built: mission steps are only recorded.
class MissionManager : public Core::Managers::SingletonManager<MissionManager>
{
public:
    struct MissionStep
    {
        std::shared_ptr<DB_Stage> Stage;
        std::shared_ptr<DB_MissionType> MissionType;
        std::int32_t Amount = 0;
    };

    // Records the step; the missions it would advance are not kept yet.
    void CompleteMissionStep(const std::shared_ptr<DB_Stage>& _stage,
                             const std::shared_ptr<DB_MissionType>& _missionType, std::int32_t _amount)
    {
        m_Steps.push_back({_stage, _missionType, _amount});
    }
    const std::vector<MissionStep>& Steps() const { return m_Steps; }

private:
    std::vector<MissionStep> m_Steps;
};

} // namespace QF::Game::Components::Missions
