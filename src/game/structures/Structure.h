#pragma once

#include "game/interfaces/IFocusable.h"

#include <MB_Structure.h>
#include <db/DatabaseId.h>
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Task.h>
#include <engine/fx/Gradient.h>

#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{
class CancellationToken;
class FeedbackPlayer;
class GameObject;
class ParticleSystem;
class VirtualCamera;
} // namespace Engine
namespace Engine::UI
{
class Image;
}

namespace QF::Game::Components
{
class ObjectUnlockerChest;
}

namespace QF::Game::Components::Stations::Production::UI
{
class UIStructureWindow;
}

namespace QF::Game::Components::Stations::Production
{

// A structure of a stage, bound to its Structure row. A locked one is not shown; an AddStructure card puts
// an unlock chest over it, and opening the chest unlocks it for good (saved at once). An unlocked one offers
// its timed skill from its world window: collect every tip pile, speed up one worker type, or raise the price
// of some floors, for the skill's duration; then a cooldown starts (StructureManager).
//
// What a skill adds (PlaneType.ExtraSpeed, CentralAirport.ExtraPricePerMil, IsUsing) is in none of the save
// slots and describes only the skills running in this process: a skill cut off by its structure being
// disabled or destroyed (a chapter unload, a cloud restore) is wound up at once, without a cooldown.
class Structure : public MB_Structure, public Interfaces::IFocusable
{
public:
    static constexpr float kFocusBlend = 2.0f;
    static constexpr float kOutlineWidth = 1.5f;
    static constexpr Engine::UI::Color kOutlineColor{0.6f, 0.3f, 0.1f, 1.0f};
    static constexpr std::string_view kActiveText = "ACTIVE";
    static constexpr std::string_view kNoStructureRow = " Structure Database is null";

    // Scene data.
    bool m_IsUseSkillFX = true;
    // The visible body: inactive while locked. The tap target (a SelectableObject) lies below it.
    Engine::Handle<Engine::GameObject> container;
    Engine::Handle<Engine::VirtualCamera> VirtualCamera;
    Engine::Handle<Engine::GameObject> modelContainer;
    Engine::Handle<Engine::ParticleSystem> m_ActiveFX;
    Engine::Handle<UI::UIStructureWindow> structureWindow;
    Engine::Handle<Engine::GameObject> ProgressCircle;
    Engine::Handle<Engine::UI::Image> ProgressSlider;
    // The ring's colour along the skill's remaining share (1 at the start, 0 at the end).
    Engine::Gradient gradient;
    Engine::Handle<Engine::FeedbackPlayer> fbSelectStation;
    Engine::Handle<Engine::FeedbackPlayer> fbUseSkill;
    Engine::Handle<Engine::FeedbackPlayer> ShowFB;

    // Run time.
    Engine::Handle<ObjectUnlockerChest> unlockerChest;
    // The running skill's remaining share, in percent.
    float orderProgress = 0.0f;
    // The worker type the running IncreaseSpeed skill raised.
    Db::DatabaseId _effectedPlaneType;
    // The floors the running IncreaseProfit skill raised.
    std::vector<Db::DatabaseId> _effectedFloors;

    // At its stage's start: the model when unlocked or its chest placed, the window set up and hidden, the
    // ring off, then the lock's look (a chest placed before comes back).
    void Initialize();
    // Seconds and minutes, by the type's name and HasUpgrade (StructureManager's rule).
    float GetStructureDuration() const;
    float GetStructureCooldown() const;
    // The model of HasUpgrade (UpgradeModel, else Model) under modelContainer, in place of one built before,
    // with the outline; nothing unless both models are set.
    void CreateStructureModel();
    // Marks the chest placed and places it.
    void ShowUnlockerPack();
    // The "UnlockerChest" template where the body stands; its opening unlocks the structure.
    void OnShowUnlockerPack();
    // Starts the skill of the structure's type; false, changing nothing, while it runs or for another type.
    bool UseSkill();
    // The window animated and the selection nod; a deselection hides the window at once.
    void OnSelect();
    void OnDeselect();
    void OnLock();
    void OnUnlock();
    void Focus() override;
    void Unfocus() override;

    // Whether a skill started by this component is running.
    bool IsSkillRunning() const { return m_Running.has_value(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    enum class eAction
    {
        CollectAllTip,
        IncreaseSpeed,
        IncreaseProfit,
    };
    // What the running skill changed: its action and the value each raised row received.
    struct RunningSkill
    {
        eAction Action = eAction::CollectAllTip;
        float Value = 0.0f;
    };

    // The chest's event: clears the lock, shows the body and saves.
    void Unlock();
    void CollectAllTip();
    void IncreaseSpeed(RunningSkill& _skill);
    void IncreaseProfit(RunningSkill& _skill);
    Engine::Task<void> ProgressCircleAsync(Engine::CancellationToken _token);
    // Takes back what the skill added; the cooldown follows only at the timer's end.
    void TakeBack();
    void OnDeActiveSkill();
    void SetButtonText(std::string_view _text) const;

    std::optional<RunningSkill> m_Running;
    Engine::Handle<Engine::GameObject> m_Model;
    Engine::Connection m_ChestConnection;
};

} // namespace QF::Game::Components::Stations::Production
