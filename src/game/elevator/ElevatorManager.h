#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Math.h>
#include <engine/Object.h>

#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace QF::Game::Components::Elevator
{

// Which elevator point serves which height, and the waiting points where idle workers rest.
class ElevatorManager : public Core::Managers::SingletonManager<ElevatorManager>
{
public:
    static constexpr std::string_view kAllBusy = "All waiting points are busy.";
    static constexpr std::string_view kNoElevatorPoint = "No elevator point found for valueY: {0}";

    // One floor: its lowest and highest height (both inclusive, world units) and where characters enter
    // and leave it.
    struct ElevatorData
    {
        Engine::Vector2 m_FloorRange;
        Engine::Handle<Engine::GameObject> m_ElevatorPoint;
    };

    // A place where an idle worker rests; busy while a worker holds it (it frees it again).
    struct WaitingPointData
    {
        explicit WaitingPointData(Engine::Handle<Engine::GameObject> _waitingPoint)
            : m_WaitingPoint(_waitingPoint)
        {
        }

        Engine::Handle<Engine::GameObject> m_WaitingPoint;
        bool m_IsBusy = false;
    };

    // Scene data: one entry per floor of the chapter, filled by the chapter scene's builder.
    std::vector<ElevatorData> m_ElevatorDataList;
    // Rebuilt by SetWaitingPoints.
    std::vector<std::shared_ptr<WaitingPointData>> m_WaitingPointDataList;

    // Every waiting point of every stage of the chapter, in stage order, all free.
    void SetWaitingPoints();
    // The free point nearest to `_characterPoint` (3D; the first listed on a tie), now busy; none, with a
    // warning, when every point is busy.
    std::shared_ptr<WaitingPointData> GetWaitingPoint(const Engine::Transform& _characterPoint);
    // The elevator point of the first floor whose range holds `_valueY`; none, with a warning, otherwise.
    Engine::GameObject* GetElevatorPoint(float _valueY) const;
};

} // namespace QF::Game::Components::Elevator
