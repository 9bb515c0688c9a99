#include "game/scenes/ChapterView.h"

#include "game/ObjectPicker.h"
#include "game/components/CameraSync.h"
#include "game/controllers/CameraController.h"
#include "game/controllers/InputController.h"
#include "game/helpers/CameraPinchHelper.h"
#include "game/helpers/GameCameras.h"
#include "game/kit/GameLayers.h"
#include "game/kit/Style.h"

#include <DB_GameCamera.h>
#include <engine/GameObject.h>
#include <engine/IdentifiedObject.h>
#include <engine/world/Camera.h>
#include <engine/world/CameraBrain.h>
#include <engine/world/CameraZoomExtension.h>
#include <engine/world/DragPan.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/Physics.h>
#include <engine/world/VirtualCamera.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace QF::Game::Scenes
{
namespace
{

namespace Style = Kit::Style;
using Engine::Physics;

// From the front, a little above: the view looks down by this many degrees.
constexpr float kViewPitchDegrees = 8.0f;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
// Far enough back that the lawn the lowest view looks down on lies in front of the camera.
constexpr float kViewDistance = 70.0f;
// Orthographic size per unit of zoom factor: at the default zoom the hotel's width fills the band between
// the HUD's side columns.
constexpr float kDefaultOrthographicSize = Style::kReferenceHeight / 2 / Style::kWorldPixelsPerUnit;
constexpr float kSizePerZoom = kDefaultOrthographicSize / Engine::CameraZoomExtension::kDefaultZoomFactor;
// The default view puts the foot of the hotel's front this far below the screen's middle (world units on the
// screen), so the hotel stands on a strip of lawn just above the HUD's bottom rows.
constexpr float kFootBelowMiddle =
    (Style::kReferenceHeight / 2 - Style::kHudBottomInset - Style::kLawnBelowHotel) /
    Style::kWorldPixelsPerUnit;
constexpr float kZoomMin = 10.0f;
constexpr float kZoomMax = 60.0f;
// Below a focus (3) and above an unfocused camera (0); the virtual camera's own default would beat a focus.
constexpr int kDefaultViewPriority = 1;
// How far the drag-pan point may leave the hotel's middle, sideways.
constexpr float kPanHalfWidth = 6.0f;
// The sky: bands from the top colour to the bottom one, far behind everything, tall enough for the widest
// zoom.
constexpr int kSkyBands = 24;
constexpr float kSkyDepth = 900.0f;
constexpr float kSkyHeight = 2.0f * kZoomMax * kSizePerZoom;
constexpr float kSkyWidth = 3.0f * kSkyHeight;

Engine::Quaternion ViewRotation()
{
    return Engine::Quaternion::Euler({kViewPitchDegrees, 0, 0});
}

void BuildSky(Engine::GameObject& _camera)
{
    Engine::GameObject& sky = *Engine::GameObject::Create("Sky", &_camera);
    sky.transform().localPosition = {0, 0, kSkyDepth};
    const float bandHeight = kSkyHeight / kSkyBands;
    for (int i = 0; i < kSkyBands; ++i)
    {
        const float t = (static_cast<float>(i) + 0.5f) / kSkyBands;
        const Engine::UI::Color color{Style::kSkyTop.r + (Style::kSkyBottom.r - Style::kSkyTop.r) * t,
                                      Style::kSkyTop.g + (Style::kSkyBottom.g - Style::kSkyTop.g) * t,
                                      Style::kSkyTop.b + (Style::kSkyBottom.b - Style::kSkyTop.b) * t, 1.0f};
        Engine::GameObject& band = *Engine::GameObject::Create(fmt::format("Band{0}", i), &sky);
        band.transform().localPosition = {0, kSkyHeight / 2 - bandHeight * (static_cast<float>(i) + 0.5f), 0};
        // A hair taller than the band, so no seam shows between two.
        band.transform().localScale = {kSkyWidth, bandHeight * 1.05f, 1};
        band.AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Quad,
                                                Engine::Material{"Sky", color, false});
    }
}

Engine::Camera& BuildCameras()
{
    Engine::GameObject& main = *Engine::GameObject::Create("MainCamera");
    main.AddComponent<Engine::IdentifiedObject>(
        Helpers::GameCameras::ObjectIdOf(DB_GameCamera::E_MainCamera().get()));
    auto& camera = *main.AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetTaggedMain(true);
    camera.SetClearColor(Style::kSkyBottom);
    camera.SetCullingMask(Physics::LayerBit(Engine::Layers::Default) |
                          Physics::LayerBit(Kit::GameLayers::World) |
                          Physics::LayerBit(Engine::Layers::Ground));
    main.AddComponent<Engine::CameraBrain>();
    main.AddComponent<Components::CameraSync>();
    BuildSky(main);

    Engine::GameObject& worldUI = *Engine::GameObject::Create("WorldUICamera", &main);
    worldUI.AddComponent<Engine::IdentifiedObject>(
        Helpers::GameCameras::ObjectIdOf(DB_GameCamera::E_WorldUICamera().get()));
    auto& worldUICamera = *worldUI.AddComponent<Engine::Camera>();
    worldUICamera.SetOrthographic(true);
    worldUICamera.SetCullingMask(Physics::LayerBit(Kit::GameLayers::WorldUI));
    worldUICamera.SetDepth(1);
    return camera;
}

} // namespace

void BuildChapterView(float _worldHeight, int _stageCount)
{
    Engine::Camera& camera = BuildCameras();

    Engine::GameObject& dragObject = *Engine::GameObject::Create("DragCamera");
    dragObject.transform().localPosition = {0, _worldHeight / 2, 0};
    auto& drag = *dragObject.AddComponent<Engine::DragPan>();
    // The plane of the hotel's front, so a drag moves the view sideways and up and down.
    drag.SetPlaneNormal(-Engine::Vector3::forward());
    drag.SetBounds({-kPanHalfWidth, 0, 0}, {kPanHalfWidth, _worldHeight, 0});

    Engine::GameObject& view = *Engine::GameObject::Create("DefaultCamera");
    view.transform().localRotation = ViewRotation();
    auto& virtualCamera = *view.AddComponent<Engine::VirtualCamera>();
    virtualCamera.SetPriority(kDefaultViewPriority);
    virtualCamera.SetFollow(&dragObject);
    // The screen's middle looks at the drag point lowered by the drop; a point of the front plane shows on
    // the screen at its height times the cosine of the pitch.
    const float drop = _worldHeight / 2 - kFootBelowMiddle / std::cos(kViewPitchDegrees * kDegreesToRadians);
    virtualCamera.SetFollowOffset(ViewRotation() * Engine::Vector3{0, 0, -kViewDistance} +
                                  Engine::Vector3{0, -drop, 0});
    auto& zoom = *view.AddComponent<Engine::CameraZoomExtension>();
    zoom.SetOrthographicSizePerZoom(kSizePerZoom);
    auto& pinch = *view.AddComponent<Helpers::CameraPinchHelper>();
    pinch.m_RigZoomExtension = &zoom;
    pinch.clamp = true;
    pinch.clampMin = kZoomMin;
    pinch.clampMax = kZoomMax;

    auto& controller =
        *Engine::GameObject::Create("CameraController")->AddComponent<Controllers::CameraController>();
    controller.DragCamera = &drag;
    controller.m_CameraPinchHelper = &pinch;
    controller.m_CameraBounds.assign(static_cast<std::size_t>(std::max(_stageCount, 0)),
                                     {kZoomMin, kZoomMax});

    auto& picker = *Engine::GameObject::Create("ObjectPicker")->AddComponent<ObjectPicker>();
    picker.uiLayerMask = Physics::LayerBit(Engine::Layers::UI);
    picker.worldUILayerMask = Physics::LayerBit(Kit::GameLayers::WorldUI);
    picker.worldLayerMask =
        Physics::LayerBit(Kit::GameLayers::World) | Physics::LayerBit(Engine::Layers::Ground);
    picker.m_MainCamera = &camera;

    auto& input =
        *Engine::GameObject::Create("InputController")->AddComponent<Controllers::InputController>();
    input.rayLayer = Physics::LayerBit(Kit::GameLayers::World);
}

} // namespace QF::Game::Scenes
