/*
 * Steers the chapter's view with coroutines that switch the player's drag-pan off, wait or
 * animate, and then hand the view back. Two routines share this pattern: one raises a virtual
 * camera's priority for a while, the other slides the drag-pan point onto a target. Both hold a
 * ViewRestore guard across their waits, so an early end also gives control back. Objects are kept
 * as handles and looked up again after a wait, because they may be destroyed in between. A
 * separate routine plays the due story conversation and advances the saved counter that selects
 * the next one.
 */
#include "game/controllers/CameraController.h"

#include "core/data/PlayerDataSo.h"
#include "core/managers/LevelManager.h"
#include "game/helpers/CameraPinchHelper.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <DB_GameCamera.h>
#include <DB_PlayerProgress.h>
#include <DB_PlayerSettings.h>
#include <engine/GameObject.h>
#include <engine/IdentifiedObject.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/world/CameraBrain.h>
#include <engine/world/DragPan.h>
#include <engine/world/Rotations.h>
#include <engine/world/VirtualCamera.h>

#include <algorithm>
#include <array>

namespace QF::Game::Controllers
{
namespace
{

// A story conversation due at chapter start: conversation `Conversation` plays at stage `StageIndex` of
// chapter `ChapterIndex` while the player setting ConversationIndex reads `ConversationIndex`. Conversation 2
// is never started, so the third chapter's row waits for 2 (the count after conversations 0 and 1).
struct ConversationGate
{
    int ChapterIndex;
    int StageIndex;
    int ConversationIndex;
    int Conversation;
};

// If nothing else changes the counter, it walks through the rows: conversation 0 raises it from 0
// to 1, conversation 1 to 2, and conversation 3 to 3, after which no row matches. The rows name
// different chapters, so a finished conversation does not make the next one due in the same
// chapter.
constexpr std::array<ConversationGate, 3> kConversationGates = {{
    {0, 0, 0, 0},
    {1, 0, 1, 1},
    {2, 0, 2, 3},
}};

// A missing row counts as not due. The null checks must stay in front, since the later conditions
// read through both pointers.
bool IsDue(const ConversationGate& _gate)
{
    const auto progress = DB_PlayerProgress::E_Default();
    const auto settings = DB_PlayerSettings::E_Default();
    return progress != nullptr && settings != nullptr && !UI::Gameplay::UIPopupConversation::IsStoryHeld() &&
           progress->CurrentChapterIndex() == _gate.ChapterIndex &&
           progress->CurrentStageIndex() == _gate.StageIndex &&
           settings->ConversationIndex() == _gate.ConversationIndex;
}

// Hands the view back to the player when a focus or move routine ends early, whether a cancelled wait threw
// or the routine's frame was destroyed.
class ViewRestore
{
public:
    // The drag-pan handle is copied from the controller, so the destructor can still switch the
    // pan on when the controller itself is already gone.
    ViewRestore(CameraController& _controller, Engine::VirtualCamera* _focused)
        : m_Controller(&_controller), m_DragCamera(_controller.DragCamera), m_Focused(_focused)
    {
    }
    // A copy would restore the view a second time, possibly while the routine is still running.
    ViewRestore(const ViewRestore&) = delete;
    ViewRestore& operator=(const ViewRestore&) = delete;
    ~ViewRestore()
    {
        if (!m_Armed)
            return;
        // Each object is looked up on its own at this moment, so one that has been destroyed does
        // not keep the others from being restored.
        if (Engine::VirtualCamera* focused = m_Focused.Get())
            focused->SetPriority(CameraController::kUnfocusPriority);
        if (Engine::DragPan* drag = m_DragCamera.Get())
            drag->SetEnabled(true);
        if (CameraController* controller = m_Controller.Get())
            controller->isMovingCamera = false;
    }

    // The routine reached its end by itself.
    void Disarm() { m_Armed = false; }

private:
    Engine::Handle<CameraController> m_Controller;
    Engine::Handle<Engine::DragPan> m_DragCamera;
    Engine::Handle<Engine::VirtualCamera> m_Focused;
    bool m_Armed = true;
};

} // namespace

void CameraController::OnEnabled()
{
    if (auto* level = Core::Managers::LevelManager::Instance())
        m_Connections += level->OnNextStageUnlocked.Connect([this] { OnNextStageUnlocked(); });
}

void CameraController::OnStarted()
{
    const auto row = DB_GameCamera::E_MainCamera();
    Engine::IdentifiedObject* object = row != nullptr ? row->Camera() : nullptr;
    brain = object != nullptr ? object->GetComponent<Engine::CameraBrain>() : nullptr;
}

void CameraController::SetDragCameraEnabled(bool _enabled) const
{
    if (Engine::DragPan* drag = DragCamera.Get())
        drag->SetEnabled(_enabled);
}

void CameraController::Focus(Engine::VirtualCamera* _virtualCamera, float _blendValue)
{
    // Priority and blend time are set independently: without a camera the blend time still
    // changes, and without a rig the priority still does.
    if (_virtualCamera != nullptr)
        _virtualCamera->SetPriority(kFocusPriority);
    if (Engine::CameraBrain* rig = brain.Get())
        rig->SetDefaultBlendTime(_blendValue);
}

void CameraController::UnFocus(Engine::VirtualCamera* _virtualCamera, float _blendValue)
{
    if (_virtualCamera != nullptr)
        _virtualCamera->SetPriority(kUnfocusPriority);
    if (Engine::CameraBrain* rig = brain.Get())
        rig->SetDefaultBlendTime(_blendValue);
}

Engine::Task<void> CameraController::DelayedFocus(Engine::VirtualCamera* _virtualCamera, float _blendValue,
                                                  float _delay, Action _action)
{
    // The raw pointer may dangle after the wait, so the camera is reached through this handle from
    // then on.
    const Engine::Handle<Engine::VirtualCamera> focused(_virtualCamera);
    SetDragCameraEnabled(false);
    Focus(_virtualCamera, _blendValue);
    ViewRestore restore(*this, _virtualCamera);
    co_await Engine::Scheduler::WaitForSeconds(_delay, GetDisableCancellationToken());
    // Not cancelled: the controller is still enabled.
    restore.Disarm();
    // With a delay of 2 and a blend of 0.5, the camera is released after 2 seconds and the action
    // runs at once, as the half-second blend back begins rather than when it ends.
    UnFocus(focused.Get(), _blendValue);
    if (_action)
        _action();
    SetDragCameraEnabled(true);
}

Engine::Task<void> CameraController::MoveFocusCamera(Engine::GameObject* _target, float _blendValue,
                                                     float _delay, Action _action)
{
    const Engine::Handle<Engine::GameObject> target(_target);
    isMovingCamera = true;
    SetDragCameraEnabled(false);
    // No virtual camera is focused here, so the guard has only the drag-pan and isMovingCamera to
    // restore.
    ViewRestore restore(*this, nullptr);
    co_await Engine::Scheduler::WaitForSeconds(_delay, GetDisableCancellationToken());

    Engine::DragPan* drag = DragCamera.Get();
    if (drag != nullptr && target)
    {
        // The start pose is taken after the delay and then stays fixed, because each frame
        // interpolates from it rather than from the previous frame's pose.
        const Engine::Vector3 startPosition = drag->transform().position();
        const Engine::Quaternion startRotation = drag->transform().rotation();
        float elapsed = 0.0f;
        // A blend time of zero or less skips the loop, which also keeps the division below from
        // dividing by zero.
        while (elapsed < _blendValue)
        {
            if (GetDisableCancellationToken().IsCancellationRequested() && isMovingCamera)
                break;
            elapsed += Engine::Time::deltaTime();
            // With a blend of 0.5, an elapsed time of 0.25 gives 0.5, halfway. A long frame that
            // brings it to 0.6 would give 1.2, which the clamp cuts to 1 so that the point does
            // not overshoot.
            const float f = std::clamp(elapsed / _blendValue, 0.0f, 1.0f);
            // Both objects are looked up again each frame, since either may have been destroyed
            // while the routine was suspended.
            drag = DragCamera.Get();
            const Engine::GameObject* goal = target.Get();
            if (drag == nullptr || goal == nullptr)
                break;
            // The target is read every frame, so a moving one is followed.
            drag->transform().SetPosition(startPosition + (goal->transform().position() - startPosition) * f);
            drag->transform().SetRotation(Engine::Slerp(startRotation, goal->transform().rotation(), f));
            co_await Engine::Scheduler::NextFrame();
        }
        // The target may have moved during the last suspended frame, so its present pose is read
        // once more for the landing.
        drag = DragCamera.Get();
        if (const Engine::GameObject* goal = target.Get(); drag != nullptr && goal != nullptr)
        {
            drag->transform().SetPosition(goal->transform().position());
            drag->transform().SetRotation(goal->transform().rotation());
        }
    }
    // This point is also reached when the drag-pan or the target no longer exists: the slide is
    // dropped, but the action still runs.
    restore.Disarm();
    if (_action)
        _action();
    SetDragCameraEnabled(true);
    isMovingCamera = false;
}

Engine::Task<void> CameraController::StartCameraFunction()
{
    for (const ConversationGate& gate : kConversationGates)
    {
        if (!IsDue(gate))
            continue;
        // Without a popup the counter stays as it is, so the conversation remains due for a later
        // call.
        auto* popup = UI::Gameplay::UIPopupConversation::Instance();
        if (popup == nullptr)
            break;
        // A chapter unloaded meanwhile frees this routine with its controller: the conversation plays again
        // at the next load.
        co_await popup->StartConversation(gate.Conversation);
        // The counter advances only once the conversation has finished, and before the save, so
        // that the file records it as played.
        if (const auto settings = DB_PlayerSettings::E_Default())
            settings->SetConversationIndex(settings->ConversationIndex() + 1);
        if (auto* data = Core::Data::PlayerDataSo::Instance())
            data->SaveToFile("");
    }
    co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
}

void CameraController::UpdateStageCameraZoomSettings()
{
    Helpers::CameraPinchHelper* pinch = m_CameraPinchHelper.Get();
    const int stage = DB_PlayerProgress::E_Default()->CurrentStageIndex();
    // A stage without an entry leaves the previous bounds in place: with three entries, stage 2
    // takes the third and stage 3 changes nothing.
    if (pinch == nullptr || stage < 0 || stage >= static_cast<int>(m_CameraBounds.size()))
        return;
    pinch->clampMin = m_CameraBounds[static_cast<std::size_t>(stage)].x;
    pinch->clampMax = m_CameraBounds[static_cast<std::size_t>(stage)].y;
}

} // namespace QF::Game::Controllers
