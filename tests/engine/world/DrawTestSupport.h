/*
 * Gives the drawing tests a fixture with a fixed screen size and helpers that create cameras and
 * shapes and build a draw list directly, without running a frame. Tests place objects with
 * MakeCamera and MakeShape, call Build, then look up results with ItemOf and TriangleCount. The
 * objects belong to the engine that the base fixture sets up, so the returned references are good
 * only until the object is destroyed or the test ends.
 */
#pragma once

#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/WorldDrawList.h"
#include "engine/world/WorldDrawListBuilder.h"
#include "engine/world/WorldRenderer.h"

#include <string>

namespace DrawTests
{

using namespace Engine;

inline constexpr int kScreenWidth = 400;
inline constexpr int kScreenHeight = 800;
inline constexpr UI::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A clean engine on a 400×800 screen.
class DrawTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base goes first, so the size set here is the one the test sees.
        EngineTest::SetUp();
        Screen::SetSize(kScreenWidth, kScreenHeight);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        Screen::SetSize(540, 960);
    }

    // An orthographic camera of half height 5 (80 pixels a unit on this screen), or a perspective one.
    static Camera& MakeCamera(Vector3 _position, Vector3 _euler = {}, bool _orthographic = true)
    {
        GameObject* go = GameObject::Create("Camera");
        go->transform().localPosition = _position;
        go->transform().SetLocalEulerAngles(_euler);
        Camera& camera = *go->AddComponent<Camera>();
        camera.SetOrthographic(_orthographic);
        // The view is 2 × 5 = 10 units high, so 800 / 10 = 80 pixels a unit, and 400 / 80 = 5
        // units wide: x from -2.5 to 2.5 around the camera.
        camera.SetOrthographicSize(5.0f);
        return camera;
    }

    static MeshRenderer& MakeShape(const std::string& _name, Vector3 _position,
                                   Vector3 _scale = Vector3::one(), UI::Color _color = kGrey,
                                   ePrimitiveType _type = ePrimitiveType::Box)
    {
        GameObject* go = GameObject::Create(_name);
        go->transform().localPosition = _position;
        go->transform().localScale = _scale;
        return *go->AddComponent<MeshRenderer>(_type, Material{_name, _color, true});
    }

    // The camera's view of every enabled renderer, built now.
    static WorldDrawList Build(const Camera& _camera, const std::vector<WorldBillboard>& _billboards = {})
    {
        // No cache is passed, so the result depends only on the current state. The cache test uses
        // this as its reference.
        WorldDrawList list;
        WorldDrawListBuilder::Build(WorldRenderer::ViewOf(_camera), WorldRenderer::Renderers(), _billboards,
                                    list);
        return list;
    }

    // Null means the source was not drawn. The pointer leads into the given list and must not
    // outlive it.
    static const WorldDrawItem* ItemOf(const WorldDrawList& _list, const Object& _source)
    {
        for (const WorldDrawItem& item : _list.items)
            if (item.source == _source.GetObjectId())
                return &item;
        return nullptr;
    }

    static int TriangleCount(const WorldDrawList& _list)
    {
        return static_cast<int>(_list.geometry.indices.size() / 3);
    }
};

} // namespace DrawTests
