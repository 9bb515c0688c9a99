/*
 * Renders a complete three-floor scene without a window and checks the picture both as a file and
 * pixel by pixel. Run() resets the engine, builds the scene, steps a fixed number of frames and
 * saves a PNG; the test does this twice and compares the bytes. It then loads the second PNG and
 * looks up pixels by projecting world points through the scene's camera. The fixture's scene and
 * camera pointers belong to the latest Run(), so they go with the second picture.
 */
#include "SdlTestSupport.h"

#include "engine_sdl/PngFile.h"
#include "engine_sdl/SdlOffscreen.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/PathAgent.h"
#include "engine/world/WorldDrawList.h"
#include "engine/world/WorldLight.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

using namespace Engine;
using EngineSdlTests::Near;
using EngineSdlTests::PixelAt;

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int kFrames = 90;
constexpr UI::Color kFloorColor{0.86f, 0.72f, 0.52f, 1.0f};
constexpr UI::Color kLabelColor{1, 1, 1, 1};
constexpr std::array<UI::Color, 3> kGuestColors{
    {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.65f, 1}, {0.55f, 0.3f, 0.8f, 1}}};
// Width, thickness and depth: a slab reaches 3 units to either side, 0.2 above and below its
// centre, and 1.5 to the front and back.
constexpr Vector3 kFloorSize{6, 0.4f, 3.0f};
constexpr float kFloorSpacing = 2.6f;
// Works out to (0, 4.3, -1.5): above the middle floor's top at 2.8, below the top floor's
// underside at 5.0, and level with the floors' front faces.
constexpr Vector3 kLabelPosition{0.0f, kFloorSpacing + 1.7f, -kFloorSize.z * 0.5f};
constexpr float kLabelScale = 0.01f; // world units per canvas unit

// Walks its agent back and forth between two points of its floor.
class Patrol final : public Component
{
public:
    Patrol(Vector3 _from, Vector3 _to) : m_Points{_from, _to} {}

protected:
    // Needs a PathAgent on the same object, which BuildScene adds before this component. The first
    // target is point 1, in step with the initial value of m_Next.
    void OnStarted() override { GetComponent<PathAgent>()->SetDestination(m_Points[1]); }
    void OnFrame() override
    {
        PathAgent& agent = *GetComponent<PathAgent>();
        if (!agent.reachedEnd())
            return;
        // Switches between 0 and 1: after the first arrival 1 - 1 = 0 sends the guest back to its
        // start, and after the next 1 - 0 = 1 sends it out again.
        m_Next = 1 - m_Next;
        agent.SetDestination(m_Points[static_cast<std::size_t>(m_Next)]);
    }

private:
    std::array<Vector3, 2> m_Points;
    // Index of the point being walked to, 0 or 1.
    int m_Next = 1;
};

// Height of a floor's upper face, counting floors from 0: floor 1 gives 2.6 + 0.2 = 2.8.
float FloorTop(int _floor)
{
    return static_cast<float>(_floor) * kFloorSpacing + kFloorSize.y * 0.5f;
}

// Plain pointers to objects created through the engine; nothing here deletes them. An index into
// guests or starts is the floor number, so both lists must grow together.
struct Scene
{
    Camera* camera = nullptr;
    std::vector<GameObject*> guests; // one a floor, bottom up
    std::vector<Vector3> starts;
};

// Three floors with a guest walking on each, a label above the middle floor, and an idle game's camera:
// orthographic, angled down and turned a little.
Scene BuildScene()
{
    Scene scene;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // The rotation comes before the position, because the position is worked out from the forward
    // direction it gives.
    cameraObject->transform().SetLocalEulerAngles({18, -25, 0});
    // Backs away 30 units from the middle floor's centre against the view direction, which keeps
    // that point in the middle of the screen. With an orthographic camera the distance does not
    // change how large things appear.
    cameraObject->transform().localPosition =
        Vector3{0, kFloorSpacing, 0} - cameraObject->transform().forward() * 30.0f;
    Camera& camera = *cameraObject->AddComponent<Camera>();
    scene.camera = &camera;
    camera.SetOrthographic(true);
    // 12 units over 960 pixels make 80 pixels a unit, so the 540 pixels of width show 6.75 units
    // and the 6-unit floors have room.
    camera.SetOrthographicSize(6.0f);
    camera.SetTaggedMain(true);

    for (int floor = 0; floor < 3; ++floor)
    {
        GameObject* slab = GameObject::Create(fmt::format("Floor{}", floor + 1));
        slab->transform().localPosition = {0, static_cast<float>(floor) * kFloorSpacing, 0};
        slab->transform().localScale = kFloorSize;
        slab->AddComponent<MeshRenderer>(ePrimitiveType::Box, Material{"Floor", kFloorColor, true});

        // The guest's centre is 0.5 above the floor's top, for example 0.2 + 0.5 = 0.7 on the
        // lowest floor.
        const float y = FloorTop(floor) + 0.5f;
        GameObject* guest = GameObject::Create(fmt::format("Guest{}", floor + 1));
        // The starting depth is 0.6, 0.3 and 0.0 from the bottom floor up, so the three paths
        // differ.
        guest->transform().localPosition = {-2.2f, y, 0.6f - 0.3f * static_cast<float>(floor)};
        guest->transform().localScale = {0.5f, 0.5f, 0.5f};
        guest->AddComponent<MeshRenderer>(
            ePrimitiveType::Capsule, Material{"Guest", kGuestColors[static_cast<std::size_t>(floor)], true});
        // 1.2, 1.6 and 2.0 from the bottom floor up.
        guest->AddComponent<PathAgent>()->SetMaxSpeed(1.2f + 0.4f * static_cast<float>(floor));
        // Both ends of the walk lie within the slab's 3 units sideways and 1.5 in depth, and no
        // guest comes further forward than z -0.4.
        guest->AddComponent<Patrol>(guest->transform().localPosition, Vector3{2.2f, y, -0.4f});
        scene.guests.push_back(guest);
        scene.starts.push_back(guest->transform().localPosition);
    }

    UI::RectTransform& label = UI::RectTransform::CreateObject("FloorLabel");
    UI::Canvas& canvas = *label.gameObject().AddComponent<UI::Canvas>();
    canvas.SetRenderMode(UI::eRenderMode::WorldSpace);
    canvas.SetWorldCamera(&camera.canvasCamera());
    // At 0.01 world units per canvas unit this is 2.2 by 0.7 units, or 176 by 56 pixels at 80
    // pixels a unit.
    label.SetSizeDelta({220, 70});
    label.transform().localPosition = kLabelPosition;
    // Sharing the camera's rotation keeps the label parallel to the screen, so its text is not
    // skewed.
    label.transform().localRotation = cameraObject->transform().localRotation;
    label.transform().localScale = {kLabelScale, kLabelScale, kLabelScale};
    UI::RectTransform& textRect = UI::RectTransform::CreateObject("Text", &label.gameObject());
    // Anchors at opposite corners with no extra size stretch the text over the whole label.
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    UI::Text& text = *textRect.gameObject().AddComponent<UI::Text>();
    text.SetText("Floor 2");
    text.SetFontSize(48);
    text.SetColor(kLabelColor);
    text.SetAlignment(UI::eTextAnchor::MiddleCenter);
    return scene;
}

// A file that cannot be opened gives an empty string, so a caller has to rule that out before
// comparing two results.
std::string ReadBytes(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WorldScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("hotel_world_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(m_Folder);
        UI::SetFontMetrics(&EngineSdlTests::Fonts());
    }
    void TearDown() override
    {
        // The scene is reset before the font metrics it was using are taken away.
        FrameLoop::Reset();
        UI::SetFontMetrics(nullptr);
        Screen::SetSize(540, 960);
        std::filesystem::remove_all(m_Folder);
    }

    // A fresh engine, the scene, its frames, then a headless screenshot of the last one.
    std::filesystem::path Run(const std::string& _name)
    {
        // Without the reset the second run would start with the first run's objects and progress,
        // and the two pictures could not be expected to match.
        FrameLoop::Reset();
        Screen::SetSize(kScreenWidth, kScreenHeight);
        m_Scene = BuildScene();
        m_Camera = m_Scene.camera;
        for (int i = 0; i < kFrames; ++i)
            FrameLoop::RunFrame(kUnitsPerHeadlessFrame);
        // Made as large as the screen, so a projected screen point can be used directly as a pixel
        // position.
        SdlOffscreen offscreen(Screen::width(), Screen::height(), EngineSdlTests::Fonts());
        EXPECT_TRUE(offscreen.IsOpen()) << offscreen.error();
        offscreen.RenderCurrentFrame();
        const std::filesystem::path path = m_Folder / _name;
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(SavePng(offscreen.Pixels(), path.string(), error)) << error;
        return path;
    }

    // The pixel under a world point.
    Rgba8 PixelOf(const RgbaImage& _image, Vector3 _world) const
    {
        const Vector3 p = m_Camera->WorldToScreenPoint(_world);
        return PixelAt(_image, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::filesystem::path m_Folder;
    Scene m_Scene;
    Camera* m_Camera = nullptr;
};

TEST_F(WorldScene, AHeadlessScreenshotShowsFloorsGuestsAndTheLabelTheSameEveryRun)
{
    const std::filesystem::path first = Run("first.png");
    const std::filesystem::path second = Run("second.png");
    const std::string bytes = ReadBytes(first);
    // Two unreadable files would compare equal, so emptiness is ruled out first.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, ReadBytes(second)) << "the same scene and frames give the same picture";

    std::string error;
    const RgbaImage image = LoadPng(second.string(), error);
    ASSERT_FALSE(image.empty()) << error;

    // The floors' tops and fronts, away from the guests' paths and the label.
    const Rgba8 top = Rgba8::From(WorldLight::Shade(kFloorColor, Vector3::up()));
    // The slabs are not rotated, so their front faces have the normal -forward whatever the
    // camera's angle.
    const Rgba8 front = Rgba8::From(WorldLight::Shade(kFloorColor, -Vector3::forward()));
    for (int floor = 0; floor < 3; ++floor)
    {
        // The slab's centre height, 0, 2.6 or 5.2, which is halfway up its front face.
        const float y = static_cast<float>(floor) * kFloorSpacing;
        EXPECT_TRUE(Near(PixelOf(image, {2.6f, FloorTop(floor), -1.2f}), top, 1))
            << "top of floor " << floor + 1;
        EXPECT_TRUE(Near(PixelOf(image, {-2.6f, FloorTop(floor), -1.2f}), top, 1))
            << "top of floor " << floor + 1;
        EXPECT_TRUE(Near(PixelOf(image, {1.5f, y, -kFloorSize.z * 0.5f}), front, 1))
            << "front of floor " << floor + 1;
        EXPECT_TRUE(Near(PixelOf(image, {-1.5f, y, -kFloorSize.z * 0.5f}), front, 1))
            << "front of floor " << floor + 1;
    }
    // Between the floors the clear colour shows.
    EXPECT_TRUE(Near(PixelOf(image, {2.9f, kFloorSpacing * 1.5f, -kFloorSize.z * 0.5f}),
                     Rgba8::From(m_Camera->clearColor()), 1))
        << "the gap between floors 2 and 3";

    // Each guest is where its agent took it, in its own colour.
    for (std::size_t floor = 0; floor < m_Scene.guests.size(); ++floor)
    {
        const GameObject& guest = *m_Scene.guests[floor];
        // Measured straight from the start, so a guest that had just come back there would fail.
        EXPECT_GT(Vector3::Distance(guest.transform().position(), m_Scene.starts[floor]), 1.0f)
            << guest.name << " walked";
        const Rgba8 pixel = PixelOf(image, guest.transform().position());
        EXPECT_FALSE(Near(pixel, top, 8)) << guest.name << " stands on the floor";
        // The expected channel comes from the unshaded colour: red for the first guest, green for
        // the second, blue for the third. On a tie both this choice and max_element take the lower
        // index.
        const Rgba8 base = Rgba8::From(kGuestColors[floor]);
        // Shading scales all channels alike: the brightest channel stays the brightest.
        const int brightest = base.r >= base.g && base.r >= base.b ? 0 : (base.g >= base.b ? 1 : 2);
        const std::array<int, 3> got{pixel.r, pixel.g, pixel.b};
        EXPECT_EQ(std::max_element(got.begin(), got.end()) - got.begin(), brightest) << guest.name;
    }

    // The label: light text pixels over its rect.
    const Vector3 centre = m_Camera->WorldToScreenPoint(kLabelPosition);
    // Counts near-white pixels in a 121 by 31 window around the label's centre, which stays inside
    // its 176 by 56 pixels. The tolerance of 40 lets in softened glyph edges as well.
    int light = 0;
    for (int dy = -15; dy <= 15; ++dy)
        for (int dx = -60; dx <= 60; ++dx)
            if (Near(PixelAt(image, static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy),
                     Rgba8::From(kLabelColor), 40))
                ++light;
    // 100 of the 3751 pixels looked at, since the strokes of the text fill just a part of the
    // area.
    EXPECT_GT(light, 100) << "the label's text";
}

} // namespace
