/*
 * Draws a tip pile and an unlock chest in a small room made of boxes, saves the picture and
 * samples two pixels to see that both appear in their style colours. It is compiled only where
 * HOTEL_SCREENSHOT_DIR is defined. The callback given to Load makes the camera and the objects;
 * after that the tip is filled, its canvas is tied to the camera and frames run before the picture
 * is written. The samples are taken at world positions projected through the same camera, so they
 * follow when the camera or an object is moved.
 */
#include "FloorSceneTest.h"
#include "support/Screenshot.h"

#if defined(HOTEL_SCREENSHOT_DIR)

#include "game/floors/ObjectUnlockerChest.h"
#include "game/floors/Tip.h"
#include "game/kit/ObjectTemplates.h"
#include "game/kit/Style.h"

#include <DB_SharedPrefabs.h>
#include <engine/Input.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Text.h>
#include <engine/world/Camera.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/WorldLight.h>

#include <cstdlib>
#include <string>

namespace FloorTests
{
namespace
{

using QF::Game::Components::ObjectUnlockerChest;
using QF::Game::Components::Tip;
using QF::Game::Kit::ObjectTemplates;
namespace Style = QF::Game::Kit::Style;

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
// Width, height and depth. The slab is placed 0.4 below zero, so its top lies at y 0, where the
// room, the tip and the chest stand.
constexpr Engine::Vector3 kSlabSize{10.0f, 0.4f, 3.0f};
constexpr Engine::Vector3 kWallSize{10.0f, 3.0f, 0.2f};
constexpr Engine::Vector3 kRoomSize{1.4f, 1.6f, 1.0f};
constexpr Engine::Vector3 kRoomAt{-0.9f, 0.0f, 0.2f};
// Smaller z is nearer to the camera. The room's front face is at 0.2 - 0.5 = -0.3, so the tip at
// -0.6 stands clear in front of it.
constexpr Engine::Vector3 kTipAt{-0.9f, 0.0f, -0.6f};
constexpr Engine::Vector3 kChestAt{1.0f, 0.0f, -0.4f};
constexpr Engine::UI::Color kSlabColor{0.86f, 0.72f, 0.52f, 1.0f};
constexpr Engine::UI::Color kWallColor{0.96f, 0.90f, 0.80f, 1.0f};

// A piece of a floor as the player sees it: a room with a tip pile of 13 at its tip point, and an unlock
// chest beside it.
// Each channel within a few steps: the software renderer rounds shading.
bool Near(Engine::Rgba8 _a, Engine::Rgba8 _b)
{
    // For example, 200 against 203 passes and 200 against 204 does not. Alpha is not compared.
    constexpr int kTolerance = 3;
    return std::abs(_a.r - _b.r) <= kTolerance && std::abs(_a.g - _b.g) <= kTolerance &&
           std::abs(_a.b - _b.b) <= kTolerance;
}

class FloorPictureTest : public FloorSceneTest
{
protected:
    // Fonts and screen size are set before the test loads its scene. TearDown puts the default
    // fonts back, so the switch does not carry over into later tests.
    void SetUp() override
    {
        FloorSceneTest::SetUp();
        TestScreenshot::UseRealFonts();
        Engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    }
    void TearDown() override
    {
        TestScreenshot::UseDefaultFonts();
        FloorSceneTest::TearDown();
    }

    // Places a box by the centre of its bottom face, adding half the height to y. For the slab,
    // bottom -0.4 and height 0.4 give a centre at -0.2.
    static Engine::GameObject& Box(const std::string& _name, Engine::Vector3 _bottom, Engine::Vector3 _size,
                                   Engine::UI::Color _color)
    {
        Engine::GameObject& box = *Engine::GameObject::Create(_name);
        box.transform().localPosition = _bottom + Engine::Vector3{0.0f, _size.y / 2.0f, 0.0f};
        box.transform().localScale = _size;
        box.AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Box, Engine::Material{_name, _color});
        return box;
    }

    // These point to objects of the scene and stay null until the callback of Load has made them.
    Engine::Camera* m_Camera = nullptr;
    Tip* m_Tip = nullptr;
    ObjectUnlockerChest* m_Chest = nullptr;
};

TEST_F(FloorPictureTest, ATipPileAndAnUnlockChestOnAFloor)
{
    Load({},
         [this]
         {
             Engine::GameObject& eye = *Engine::GameObject::Create("Main Camera");
             eye.transform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
             // Steps 40 units back from the point (0, 1, 0) along the view direction, which keeps
             // that point in the middle of the view whatever the tilt. The view is orthographic,
             // so the distance does not change the scale.
             eye.transform().localPosition =
                 Engine::Vector3{0.0f, 1.0f, 0.0f} - eye.transform().forward() * 40.0f;
             m_Camera = eye.AddComponent<Engine::Camera>();
             m_Camera->SetOrthographic(true);
             m_Camera->SetOrthographicSize(3.5f);
             m_Camera->SetTaggedMain(true);
             m_Camera->SetClearColor(Style::kSkyTop);

             Box("Slab", {0.0f, -kSlabSize.y, 0.0f}, kSlabSize, kSlabColor);
             Box("Wall", {0.0f, 0.0f, kSlabSize.z / 2.0f}, kWallSize, kWallColor);
             Box("Room", kRoomAt, kRoomSize, Style::StationColor("Room"));
             Engine::GameObject& tipPoint = *Engine::GameObject::Create("TipPoint");
             tipPoint.transform().localPosition = kTipAt;
             m_Tip = ObjectTemplates::Instantiate(DB_SharedPrefabs::E_Tip()->Prefab(), &tipPoint)
                         ->GetComponent<Tip>();
             Engine::GameObject* chest =
                 ObjectTemplates::Instantiate(DB_SharedPrefabs::E_UnlockerChest()->Prefab(), nullptr);
             chest->transform().localPosition = kChestAt;
             m_Chest = chest->GetComponent<ObjectUnlockerChest>();
         });
    // The three amounts add up to 13, so the text check at the end tests the running sum and not
    // just the last amount.
    for (int amount : {5, 7, 1})
        m_Tip->IncreaseAmount(amount);
    m_Tip->gameObject().GetComponentInChildren<Engine::UI::Canvas>()->SetWorldCamera(
        &m_Camera->canvasCamera());
    for (int i = 0; i < 30; ++i)
        RunFrame(); // past the chest's appearing

    std::string error;
    const auto pixels = TestScreenshot::Write("floor-tip-and-chest.png", error);
    // The result is empty when writing fails, and pixelAt reads through it, so the test has to
    // stop here.
    ASSERT_TRUE(pixels) << error;
    auto pixelAt = [&](Engine::Vector3 _world)
    {
        const Engine::Vector3 p = m_Camera->WorldToScreenPoint(_world);
        // Row 0 of the picture is its top edge, so screen y 0 falls on row 959 of a picture 960
        // high.
        return pixels->At(static_cast<int>(p.x),
                          pixels->height - 1 - static_cast<int>(p.y)); // screen y runs up
    };
    // The sampled faces are turned towards -z, so the expected colours are the style colours
    // shaded for that direction and not the plain ones.
    const auto front = -Engine::Vector3::forward();
    const Engine::Rgba8 gold = Engine::Rgba8::From(Engine::WorldLight::Shade(Style::kCash, front));
    const Engine::Rgba8 amber = Engine::Rgba8::From(Engine::WorldLight::Shade(Style::kSecondary, front));
    EXPECT_TRUE(Near(pixelAt(kTipAt + Engine::Vector3{0.0f, 0.07f, -0.15f}), gold)) << "the gold stack";
    EXPECT_TRUE(Near(pixelAt(kChestAt + Engine::Vector3{0.0f, 0.2f, -0.175f}), amber)) << "the chest";
    EXPECT_EQ(m_Tip->tipAmountText->text(), "13");
}

} // namespace
} // namespace FloorTests

#endif
