#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <engine/Event.h>
#include <engine/Object.h>

#include <memory>
#include <string_view>
#include <vector>

class DB_MissionData;

namespace Engine::UI
{
class RectTransform;
}

namespace QF::Game::Components::Missions::UI
{

class UIPopupMissionItem;

// The chapter's missions as stacked lines: the first kMaxVisibleLines uncollected ones in list order,
// complete ones included, slot i at (0, −kLineSpacing·i). A line already in view slides to its slot; one
// coming into view slides up from kEntryDrop below it. While shown, every step and completion lays the lines
// out again.
class UIPopupMissions : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupMissions>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::Components::Missions::UI::UIPopupMissions";
    static constexpr int kMaxVisibleLines = 3;
    static constexpr float kLineSpacing = 250.0f;
    static constexpr float kEntryDrop = 500.0f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kEntrySeconds = 0.25f;

    // Scene settings: the line copied for each mission (an inactive object outside the list) and the parent
    // of the copies.
    Engine::Handle<UIPopupMissionItem> missionItemTemplate;
    Engine::Handle<Engine::UI::RectTransform> itemContainer;

    // The lines of the chapter's missions, in mission order.
    const std::vector<Engine::Handle<UIPopupMissionItem>>& MissionItems() const { return missionItems; }

    // Run by every chapter load after the mission manager's: builds the lines again.
    void Initialize() override;
    // Destroys the lines and makes one per mission of the chapter; a warning and no lines when the manager,
    // its chapter row, the row's list, the template or the container is missing.
    void CreateItems();
    // Refreshes every line and lays them out.
    void UpdateItems();

    using UIPopup::Hide;
    using UIPopup::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    void Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;

    void OnMissionStepCompleted(const std::shared_ptr<DB_MissionData>& _missionData);
    void OnMissionCompleted(const std::shared_ptr<DB_MissionData>& _missionData);

protected:
    void OnDisabled() override;

private:
    std::vector<Engine::Handle<UIPopupMissionItem>> missionItems;
    // The manager's events, followed from a Show to the next Hide.
    Engine::Connections m_ShownConnections;
};

} // namespace QF::Game::Components::Missions::UI
