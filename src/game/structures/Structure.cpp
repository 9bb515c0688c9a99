/*
 * Takes a structure from locked, through its unlocker chest, to unlocked, and runs its timed
 * skill. Lasting state such as locked, pack spawned and in use sits in the bound database row,
 * while m_Running holds the skill in progress. UseSkill applies the effect, records what it
 * changed and starts the progress routine; when the time is up, the routine takes the effect back
 * and starts the cooldown. Disabling the component midway takes the effect back as well, but
 * starts no cooldown. Call Initialize once the row is bound, as it does nothing without one.
 */
#include "game/structures/Structure.h"

#include "game/ObjectPicker.h"
#include "game/SelectableObject.h"
#include "game/chapter/ChapterController.h"
#include "game/characters/PlaneManager.h"
#include "game/controllers/CameraController.h"
#include "game/floors/ObjectUnlockerChest.h"
#include "game/floors/OptionalLooks.h"
#include "game/floors/PlayerState.h"
#include "game/floors/ProgressReports.h"
#include "game/floors/Station.h"
#include "game/floors/Tip.h"
#include "game/kit/ObjectTemplates.h"
#include "game/stages/StageController.h"
#include "game/structures/StructureManager.h"
#include "game/structures/UIStructureWindow.h"

#include <DB_CentralAirport.h>
#include <DB_DailyChallengeType.h>
#include <DB_PlaneType.h>
#include <DB_StructureType.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/Transform.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/world/Outline.h>
#include <engine/world/ParticleSystem.h>
#include <engine/world/VirtualCamera.h>

#include <string>

namespace QF::Game::Components::Stations::Production
{
namespace
{

using Characters::Planes::PlaneManager;
using Structures::StructureManager;

// Compares by id, so two separate objects for the same row count as equal. A null on either side
// gives false, even when both are null.
bool SameRow(const std::shared_ptr<DB_StructureType>& _type, const std::shared_ptr<DB_StructureType>& _named)
{
    return _type != nullptr && _named != nullptr && _type->Id() == _named->Id();
}

// Extra speed is stored on the plane type; this makes the planes pick it up and sets their trail.
// Call it after the value has changed, not before.
void RefreshWorkers(bool _isBoosted)
{
    if (PlaneManager* planes = PlaneManager::Instance())
    {
        planes->OnUpdateWorkersSpeed();
        planes->OnUpdateWorkersTrail(_isBoosted);
    }
}

} // namespace

void Structure::OnEnabled()
{
    // The tap target below the body is bound to the selection, as a scene file would bind it.
    Engine::GameObject* body = container.Get();
    // The search includes inactive children, because the body of a locked structure is switched
    // off.
    if (auto* selectable = body != nullptr ? body->GetComponentInChildren<SelectableObject>(true) : nullptr)
    {
        m_Connections += selectable->OnSelect.Connect([this] { OnSelect(); });
        m_Connections += selectable->OnDeselect.Connect([this] { OnDeselect(); });
    }
}

void Structure::OnDisabled()
{
    // The timer stops with the component: its skill is wound up here, without a cooldown.
    if (!m_Running)
        return;
    TakeBack();
    // UseSkill refuses to start while this flag is set, so leaving it on would block the skill
    // after the component is enabled again.
    if (BoundRow() != nullptr)
        SetIsUsing(false);
    SetActive(ProgressCircle, false);
    if (Engine::ParticleSystem* fx = m_ActiveFX.Get())
        fx->Stop();
}

// Shows the structure as its row describes it. Unlocked: model and body are shown. Locked with the
// pack spawned: the model is prepared and the chest is placed, but the body stays hidden. Locked
// without a pack: just hidden.
void Structure::Initialize()
{
    const auto row = BoundRow();
    if (row == nullptr)
        return;
    if (!row->IsLocked() || row->IsPackSpawned())
        CreateStructureModel();
    if (UI::UIStructureWindow* window = structureWindow.Get())
    {
        window->Initialize();
        window->Hide({}, {}, false);
    }
    SetActive(ProgressCircle, false);
    if (!row->IsLocked())
    {
        OnUnlock();
        return;
    }
    // The chest is placed again from the row's flag, unless this structure already holds one; a
    // second call must not add another.
    if (row->IsPackSpawned() && !unlockerChest)
        OnShowUnlockerPack();
    OnLock();
}

// Zero without a row, which makes the progress loop end before its first frame.
float Structure::GetStructureDuration() const
{
    const auto row = BoundRow();
    return row != nullptr ? StructureManager::GetStructureDuration(*row) : 0.0f;
}

float Structure::GetStructureCooldown() const
{
    const auto row = BoundRow();
    return row != nullptr ? StructureManager::GetStructureCooldown(*row) : 0.0f;
}

void Structure::CreateStructureModel()
{
    const auto row = BoundRow();
    Engine::GameObject* parent = modelContainer.Get();
    if (row == nullptr || parent == nullptr)
        return;
    const Db::ObjectTemplateRef normal = row->Model();
    const Db::ObjectTemplateRef upgraded = row->UpgradeModel();
    // Both templates must be named, even though just one of them is used; otherwise the current
    // model is left as it is.
    if (normal.Path.empty() || upgraded.Path.empty())
        return;
    // A second call (the choice popup after the stage start) replaces the model.
    if (Engine::GameObject* old = m_Model.Get())
        Engine::GameObject::Destroy(old);
    Engine::GameObject* model =
        Kit::ObjectTemplates::Instantiate(row->HasUpgrade() ? upgraded : normal, parent);
    if (model == nullptr)
        return;
    model->transform().localPosition = Engine::Vector3::zero();
    model->transform().localRotation = Engine::Quaternion::identity();
    m_Model = model;
    // The outline sits on the container and not on the model, so it outlives a replaced model and
    // is reused instead of added twice.
    auto* outline = parent->GetComponent<Engine::Outline>();
    if (outline == nullptr)
        outline = parent->AddComponent<Engine::Outline>();
    outline->OutlineWidth = kOutlineWidth;
    outline->OutlineColor = kOutlineColor;
}

// For a chest that is new: it marks the row first, so that the next Initialize places the chest
// again. Initialize itself goes straight to OnShowUnlockerPack, as the mark is already there.
void Structure::ShowUnlockerPack()
{
    if (BoundRow() != nullptr)
        SetIsPackSpawned(true);
    OnShowUnlockerPack();
}

void Structure::OnShowUnlockerPack()
{
    // Beside the structure rather than at the scene root, so that it goes with the chapter scene.
    const Engine::GameObject* body = container.Get();
    unlockerChest = ObjectUnlockerChest::PlaceBeside(*this, body != nullptr ? body->transform().position()
                                                                            : transform().position());
    // Opening the chest leads to Unlock, which drops this connection again.
    if (ObjectUnlockerChest* found = unlockerChest.Get())
        m_ChestConnection = found->ActionChestUnlocked.Connect([this] { Unlock(); });
}

// The row is changed first and the player state saved last, so the save comes after the unlock.
// The model is built before OnUnlock switches the body on, so the show feedback has something to
// show.
void Structure::Unlock()
{
    if (BoundRow() != nullptr)
        SetIsLocked(false);
    m_ChestConnection.Disconnect();
    // A chest placed in this session has no model under it yet (the choice popup builds one when taken).
    if (!m_Model)
        CreateStructureModel();
    OnUnlock();
    SavePlayerState();
}

void Structure::OnLock()
{
    SetActive(container, false);
}

void Structure::OnUnlock()
{
    SetActive(container, true);
    Play(ShowFB);
}

// Returns true once the skill has been started. A missing row, a skill already in use or an
// unknown structure type gives false before anything has been changed, so the daily challenge
// counts real uses alone.
bool Structure::UseSkill()
{
    const auto row = BoundRow();
    if (row == nullptr || row->IsUsing() || m_Running)
        return false;
    const auto type = row->StructureType();
    RunningSkill skill;
    if (SameRow(type, DB_StructureType::E_CollectAllTip()))
        skill.Action = eAction::CollectAllTip;
    else if (SameRow(type, DB_StructureType::E_IncreaseSpeed()))
        skill.Action = eAction::IncreaseSpeed;
    else if (SameRow(type, DB_StructureType::E_IncreaseProfit()))
        skill.Action = eAction::IncreaseProfit;
    else
        return false;

    CompleteChallengeStep(DB_DailyChallengeType::E_UseStructure());
    switch (skill.Action)
    {
    case eAction::CollectAllTip:
        CollectAllTip();
        break;
    case eAction::IncreaseSpeed:
        IncreaseSpeed(skill);
        break;
    case eAction::IncreaseProfit:
        IncreaseProfit(skill);
        break;
    }
    // Must be set before the routine starts: with a duration of zero the routine ends inside
    // StartRoutine, and TakeBack would find nothing to undo. It also comes after the effect, which
    // fills in `skill`.
    m_Running = skill;
    if (ObjectPicker* picker = ObjectPicker::Instance())
        picker->ClearSelection();
    StartRoutine(ProgressCircleAsync(GetDisableCancellationToken()));
    // Only while the skill runs: a skill of no length has already ended.
    if (m_IsUseSkillFX && m_Running)
        if (Engine::ParticleSystem* fx = m_ActiveFX.Get())
            fx->Play();
    return true;
}

// Works at once and leaves nothing to take back. It goes through the active stations of the
// chapter's stages and picks the first tip found under each tip point; stations without a point or
// a tip are skipped.
void Structure::CollectAllTip()
{
    const auto* chapter = Chapter::ChapterController::Instance();
    if (chapter == nullptr)
        return;
    for (const auto& stage : chapter->m_ListStageController)
    {
        const Stages::Upgrade::StageController* controller = stage.Get();
        if (controller == nullptr)
            continue;
        for (Station* station : controller->GetActiveStation())
        {
            Engine::GameObject* point = station->TipPoint.Get();
            if (Tip* tip = point != nullptr ? point->GetComponentInChildren<Tip>() : nullptr)
                tip->PickTip();
        }
    }
}

void Structure::IncreaseSpeed(RunningSkill& _skill)
{
    const auto type = EffectPlaneType();
    const std::optional<float> value = EffectValue();
    _effectedPlaneType = {};
    if (type != nullptr && value)
    {
        type->SetExtraSpeed(type->ExtraSpeed() + *value);
        _effectedPlaneType = type->Id();
        _skill.Value = *value;
    }
    RefreshWorkers(true);
}

// Remembers the ids of the floors that were raised. Locked floors are passed over, so one that is
// unlocked while the skill runs gets no bonus and loses none at the end.
void Structure::IncreaseProfit(RunningSkill& _skill)
{
    _effectedFloors.clear();
    const std::optional<float> value = EffectValue();
    if (!value)
        return;
    _skill.Value = *value;
    for (const auto& floor : FillEffectFloor())
        if (floor != nullptr && !floor->IsLocked())
        {
            floor->SetExtraPricePerMil(floor->ExtraPricePerMil() + *value);
            _effectedFloors.push_back(floor->Id());
        }
}

// Counts the duration down frame by frame, then ends the skill. The token is cancelled when the
// component is disabled; the code after the loop is then not reached, and OnDisabled does the
// clearing up.
Engine::Task<void> Structure::ProgressCircleAsync(Engine::CancellationToken _token)
{
    if (BoundRow() != nullptr)
        SetIsUsing(true);
    const float duration = GetStructureDuration();
    float remaining = duration;
    SetActive(ProgressCircle, true);
    if (Engine::UI::Image* ring = ProgressSlider.Get())
        ring->SetFillAmount(1.0f);
    SetButtonText(kActiveText);
    while (remaining > 0.0f)
    {
        remaining -= Engine::Time::deltaTime();
        // Percent of the time left: 15 of 30 seconds give 50, so the ring is filled to 0.5 and
        // takes the gradient's colour at 0.5.
        const float percent = duration > 0.0f ? remaining / duration * 100.0f : 0.0f;
        orderProgress = percent;
        if (Engine::UI::Image* ring = ProgressSlider.Get())
        {
            ring->SetFillAmount(percent * 0.01f);
            ring->SetColor(gradient.Evaluate(percent * 0.01f));
        }
        co_await Engine::Scheduler::WaitForEndOfFrame(_token);
    }
    SetActive(ProgressCircle, false);
    if (BoundRow() != nullptr)
        SetIsUsing(false);
    OnDeActiveSkill();
}

// Undoes the running skill by subtracting the recorded amount instead of restoring an old value,
// so other changes made in the meantime are kept. m_Running is cleared first, which makes a second
// call do nothing.
void Structure::TakeBack()
{
    if (!m_Running)
        return;
    const RunningSkill skill = *m_Running;
    m_Running.reset();
    switch (skill.Action)
    {
    case eAction::CollectAllTip:
        break;
    case eAction::IncreaseProfit:
        // Only the floors that received it at the start, by the amount they received.
        for (const Db::DatabaseId& id : _effectedFloors)
            if (const auto floor = DB_CentralAirport::GetEntity(id))
                floor->SetExtraPricePerMil(floor->ExtraPricePerMil() - skill.Value);
        _effectedFloors.clear();
        break;
    case eAction::IncreaseSpeed:
        // The type raised at the start, even when EffectPlaneType has changed since.
        if (const auto type =
                _effectedPlaneType.IsEmpty() ? nullptr : DB_PlaneType::GetEntity(_effectedPlaneType))
            type->SetExtraSpeed(type->ExtraSpeed() - skill.Value);
        _effectedPlaneType = {};
        RefreshWorkers(false);
        break;
    }
}

// The normal end of a skill: the effect goes first, then the cooldown starts. Without a row there
// is nothing to start it on, so an error is logged, but the effect is still taken back and the
// particles stopped.
void Structure::OnDeActiveSkill()
{
    TakeBack();
    if (const auto row = BoundRow())
    {
        if (StructureManager* manager = StructureManager::Instance())
            manager->StructureCooldownActive(*row);
    }
    else
        Engine::Debug::LogError(std::string(kNoStructureRow));
    if (m_IsUseSkillFX)
        if (Engine::ParticleSystem* fx = m_ActiveFX.Get())
            fx->Stop();
}

void Structure::OnSelect()
{
    if (UI::UIStructureWindow* window = structureWindow.Get())
        window->Show(true);
    Play(fbSelectStation);
}

void Structure::OnDeselect()
{
    if (UI::UIStructureWindow* window = structureWindow.Get())
        window->Hide({}, {}, false);
}

// Focus and Unfocus must name the same virtual camera and blend time, so that the second releases
// what the first took.
void Structure::Focus()
{
    if (auto* camera = Controllers::CameraController::Instance())
        camera->Focus(VirtualCamera.Get(), kFocusBlend);
}

void Structure::Unfocus()
{
    if (auto* camera = Controllers::CameraController::Instance())
        camera->UnFocus(VirtualCamera.Get(), kFocusBlend);
}

// Does nothing when there is no window or it has no button label, so the skill can run without any
// UI.
void Structure::SetButtonText(std::string_view _text) const
{
    const UI::UIStructureWindow* window = structureWindow.Get();
    if (Engine::UI::Text* label = window != nullptr ? window->buttonText.Get() : nullptr)
        label->SetText(std::string(_text));
}

} // namespace QF::Game::Components::Stations::Production
