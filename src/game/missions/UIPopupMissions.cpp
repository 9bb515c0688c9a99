/*
 * Builds the popup's mission lines and stacks the ones still to be collected. CreateItems makes
 * the lines from the chapter's list but does not place them; UpdateItems gives them slots, and
 * runs on each Show and on every step or completion while the popup is followed. missionItems
 * keeps the mission order that decides the slots, and m_ShownConnections limits the events to the
 * time between Show and Hide.
 */
#include "game/missions/UIPopupMissions.h"

#include "game/missions/MissionManager.h"
#include "game/missions/UIPopupMissionItem.h"

#include <DB_MissionData.h>
#include <DB_MissionType.h>
#include <DB_Missions.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/ui/RectTransform.h>

#include <fmt/format.h>

#include <string>

namespace QF::Game::Components::Missions::UI
{
namespace
{

constexpr std::string_view kMissingParts =
    "Missions popup: the mission data, the line template or the container is missing; no lines.";

// The mission's type as the step lines name it.
std::string TypeText(const std::shared_ptr<DB_MissionData>& _missionData)
{
    const auto type = _missionData ? _missionData->MissionType() : nullptr;
    return type ? type->name() : std::string("None");
}

} // namespace

void UIPopupMissions::Initialize()
{
    CreateItems();
}

void UIPopupMissions::CreateItems()
{
    // The old lines go before the data is checked, so a chapter without data leaves an empty popup
    // and not the previous chapter's missions.
    for (const Engine::Handle<UIPopupMissionItem>& item : missionItems)
        if (UIPopupMissionItem* live = item.Get())
            Engine::GameObject::Destroy(&live->gameObject());
    missionItems.clear();

    const MissionManager* manager = MissionManager::Instance();
    const auto& chapter = manager != nullptr ? manager->CurrentMission() : nullptr;
    const auto list = chapter ? chapter->MissionData() : std::nullopt;
    const UIPopupMissionItem* original = missionItemTemplate.Get();
    Engine::UI::RectTransform* container = itemContainer.Get();
    // A list that exists but is empty passes this test and gives no lines and no warning.
    if (!list || original == nullptr || container == nullptr)
    {
        Engine::Debug::LogWarning(kMissingParts);
        return;
    }
    for (const auto& mission : *list)
    {
        if (!mission)
            continue;
        Engine::GameObject* copy =
            Engine::GameObject::Instantiate(original->gameObject(), &container->gameObject());
        // Numbered by the lines made so far, so skipped null rows leave no gap: a row, a null and
        // a row give Mission1 and Mission2.
        copy->name = fmt::format("Mission{0}", missionItems.size() + 1);
        auto* item = copy->GetComponent<UIPopupMissionItem>();
        item->Initialize(mission);
        missionItems.emplace_back(item);
    }
}

void UIPopupMissions::UpdateItems()
{
    int slot = 0;
    for (const Engine::Handle<UIPopupMissionItem>& handle : missionItems)
    {
        UIPopupMissionItem* item = handle.Get();
        if (item == nullptr)
            continue;
        // Refreshed before the slot test, so lines without a slot are kept up to date too.
        item->UpdateItem();
        Engine::GameObject& line = item->gameObject();
        const auto& mission = item->MissionData();
        // Hidden lines take no slot. With five missions and the first collected, the second, third
        // and fourth land at y 0, -250 and -500, and the fifth stays hidden. Being inactive, it
        // takes the entry branch below once a slot is free.
        if (slot >= kMaxVisibleLines || (mission && mission->IsRewardCollected()))
        {
            line.SetActive(false);
            continue;
        }
        const Engine::Vector2 target{0.0f, -kLineSpacing * static_cast<float>(slot)};
        if (line.activeSelf())
            item->MoveTo(target, kSlideSeconds);
        else
        {
            line.SetActive(true);
            item->Show(true);
            // For slot 2 this slides from y -1000 up to -500.
            item->MoveTo({target.x, target.y - kEntryDrop}, target, kEntrySeconds);
        }
        ++slot;
    }
}

void UIPopupMissions::Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIPopup::Show(_actionStart, _actionComplete, _withFeedbacks);
    UpdateItems();
    // Cleared before connecting, so a second Show without a Hide between them does not handle each
    // event twice.
    m_ShownConnections.Clear();
    if (MissionManager* manager = MissionManager::Instance())
    {
        m_ShownConnections +=
            manager->OnMissionCompleted.Connect([this](const auto& _row) { OnMissionCompleted(_row); });
        m_ShownConnections += manager->OnMissionStepCompleted.Connect([this](const auto& _row)
                                                                      { OnMissionStepCompleted(_row); });
    }
}

void UIPopupMissions::Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIElement::Hide(_actionStart, _actionComplete, _withFeedbacks);
    // The events are dropped as soon as the hide is requested, without waiting for its complete
    // action.
    m_ShownConnections.Clear();
}

void UIPopupMissions::OnMissionStepCompleted(const std::shared_ptr<DB_MissionData>& _missionData)
{
    UpdateItems();
    Engine::Debug::LogError(fmt::format(" Mission Step Completed: {0}", TypeText(_missionData)));
}

void UIPopupMissions::OnMissionCompleted(const std::shared_ptr<DB_MissionData>& _missionData)
{
    // A completed mission keeps its slot and swaps Go for Collect; only collecting the reward
    // frees the slot.
    UpdateItems();
    Engine::Debug::LogError(fmt::format(" Mission Completed: {0}", TypeText(_missionData)));
}

void UIPopupMissions::OnDisabled()
{
    UIPopup::OnDisabled();
    // Covers a popup that is disabled without passing through Hide.
    m_ShownConnections.Clear();
}

} // namespace QF::Game::Components::Missions::UI
