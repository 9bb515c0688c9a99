#pragma once

#include "support/EventsTestSupport.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/world/Camera.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Engine
{
inline std::ostream& operator<<(std::ostream& _os, const Vector3& _v)
{
    return _os << "(" << _v.x << ", " << _v.y << ", " << _v.z << ")";
}
inline std::ostream& operator<<(std::ostream& _os, const Vector2& _v)
{
    return _os << "(" << _v.x << ", " << _v.y << ")";
}
} // namespace Engine

namespace WorldTest
{

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 960;
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

inline ::testing::AssertionResult Near(Vector3 _actual, Vector3 _expected, float _tolerance = 1e-3f)
{
    if (Vector3::Distance(_actual, _expected) <= _tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << _actual << " is not within " << _tolerance << " of " << _expected;
}

inline ::testing::AssertionResult Near(Vector2 _actual, Vector2 _expected, float _tolerance = 1e-2f)
{
    if ((_actual - _expected).magnitude() <= _tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << _actual << " is not within " << _tolerance << " of " << _expected;
}

// A camera object placed at `_position` turned by `_euler` degrees.
inline Engine::Camera& MakeCamera(const std::string& _name, Vector3 _position, Vector3 _euler,
                                  bool _orthographic)
{
    Engine::GameObject* object = Engine::GameObject::Create(_name);
    object->transform().localPosition = _position;
    object->transform().localRotation = Quaternion::Euler(_euler);
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(_orthographic);
    return *camera;
}

// An orthographic camera 20 above the origin looking straight down: screen right is world +x, screen up is
// world +z, and one world unit spans kScreenHeight / 10 pixels.
inline Engine::Camera& MakeTopDownCamera()
{
    Engine::Camera& camera = MakeCamera("TopDown", {0, 20, 0}, {90, 0, 0}, true);
    camera.SetOrthographicSize(5.0f);
    return camera;
}

// A clean engine on the standard 540×960 screen.
class WorldFixture : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    }
};

} // namespace WorldTest
