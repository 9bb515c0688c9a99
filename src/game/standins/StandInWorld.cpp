#include "game/standins/StandInWorld.h"

#include "core/utilities/Logger.h"
#include "game/SelectableObject.h"
#include "game/scenes/GameLayers.h"
#include "game/ui/build/Style.h"

#include <DB_Stage.h>
#include <engine/GameObject.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace QF::Game::StandIns
{
namespace
{

namespace Style = UI::Style;

constexpr std::array<std::string_view, 5> kStageLooks = {"Reception", "Room", "Restaurant", "Suite", "Bar"};
// Wide enough for any pan; from just behind the hotel to the camera, so seen from slightly above it fills
// the view below the hotel and ends a little above its foot.
constexpr float kLawnWidth = 200.0f;
constexpr float kLawnDepth = 44.0f;
constexpr float kLawnCentreZ = -14.0f;
// A box fills this share of its floor's height; the gap shows where one floor ends.
constexpr float kBoxShare = 0.9f;
// The lawn's collider is a thin slab under its face.
constexpr float kLawnThickness = 0.02f;

} // namespace

void StandInStageBox::OnEnabled()
{
    auto* selectable = GetComponent<SelectableObject>();
    if (selectable == nullptr)
        return;
    m_Connections += selectable->OnSelect.Connect(
        [this] { Core::Utilities::Logger::Log(kLogTag, fmt::format("{0} selected", gameObject().name)); });
    m_Connections += selectable->OnDeselect.Connect(
        [this] { Core::Utilities::Logger::Log(kLogTag, fmt::format("{0} deselected", gameObject().name)); });
}

float StandInWorld::Place(const std::vector<std::shared_ptr<DB_Stage>>& _stages)
{
    Engine::GameObject& world = *Engine::GameObject::Create("StandInWorld");
    for (std::size_t i = 0; i < _stages.size(); ++i)
    {
        const DB_Stage& stage = *_stages[i];
        Engine::GameObject& box = *Engine::GameObject::Create(fmt::format("{0}Box", stage.name()), &world);
        box.SetLayer(Scenes::GameLayers::World);
        box.transform().localPosition = {0, kFloorHeight * (static_cast<float>(i) + 0.5f), 0};
        box.transform().localScale = {kFloorWidth, kFloorHeight * kBoxShare, kFloorDepth};
        const Engine::UI::Color color =
            stage.IsLocked() ? Style::kDisabled : Style::StationColor(kStageLooks[i % kStageLooks.size()]);
        box.AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Box,
                                               Engine::Material{"Stage", color, true});
        box.AddComponent<Engine::BoxCollider>();
        box.AddComponent<SelectableObject>();
        box.AddComponent<StandInStageBox>();
    }

    Engine::GameObject& lawn = *Engine::GameObject::Create("Lawn", &world);
    lawn.SetLayer(Engine::Layers::Ground);
    // The quad faces -z; turned a quarter about x it faces up.
    lawn.transform().localRotation = Engine::Quaternion::Euler({90, 0, 0});
    lawn.transform().localPosition = {0, 0, kLawnCentreZ};
    lawn.transform().localScale = {kLawnWidth, kLawnDepth, 1};
    lawn.AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Quad,
                                            Engine::Material{"Lawn", Style::kGround, true});
    lawn.AddComponent<Engine::BoxCollider>()->SetSize({1, 1, kLawnThickness});
    return kFloorHeight * static_cast<float>(_stages.size());
}

} // namespace QF::Game::StandIns
