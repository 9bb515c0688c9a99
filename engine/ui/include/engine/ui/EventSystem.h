#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace Engine::UI
{

class BaseEventData;
class BaseInputModule;
class PointerEventData;
struct RaycastResult;

// The UI event system: the current selection, pointer ray casts over every raycaster, and the frame pass
// that runs the input module.
//
// Frame pass: the current event system runs its input module once per frame from a FrameLoop hook in the
// SceneOperations phase. That phase follows every Input-phase hook, so the backend has filled
// Engine::Input whatever order the hooks were added in, and it precedes OnFrame, so components see this
// frame's UI events in their frame hook. Only one event system is current: the one enabled last.
class EventSystem : public Component
{
public:
    static constexpr int kDefaultDragThreshold = 10; // pixels at the reference density
    static constexpr float kReferenceDpi = 160.0f;

    EventSystem() = default;
    // A clone keeps the settings, not the selection or the running module.
    EventSystem(const EventSystem& _other);
    ~EventSystem() override;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return m_CurrentSelected.Get(); }
    // Selected when the module starts running and there is no selection.
    GameObject* firstSelectedGameObject() const { return m_FirstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* _selected) { m_FirstSelected = _selected; }
    // True while SetSelectedGameObject is sending its deselect and select events.
    bool alreadySelecting() const { return m_SelectionGuard; }
    // Sends Deselect to the old selection and Select to the new one. Refused (with a warning) while a
    // selection change is already running.
    void SetSelectedGameObject(GameObject* _selected, BaseEventData* _eventData = nullptr);

    // Every hit under the pointer from every active raycaster, topmost first.
    void RaycastAll(const PointerEventData& _eventData, std::vector<RaycastResult>& _results) const;
    // Whether the pointer (mouse left by default, or a finger id) was over a UI object at the last pass.
    bool IsPointerOverGameObject(int _pointerId = -1) const;

    // Distance a press must travel before a drag begins, in pixels at 160 dpi; scaled by the screen
    // density above it (never below the value itself).
    int pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int _pixels) { m_DragThreshold = _pixels; }
    float DragThresholdPixels() const;

    // Whether arrow keys, submit and cancel reach the selection.
    bool sendNavigationEvents() const { return m_SendNavigationEvents; }
    void SetSendNavigationEvents(bool _send) { m_SendNavigationEvents = _send; }

    BaseInputModule* currentInputModule() const;

    // One frame pass (the frame hook calls it on the current event system).
    void Tick();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Handle<GameObject> m_CurrentSelected;
    Handle<GameObject> m_FirstSelected;
    Handle<BaseInputModule> m_CurrentModule;
    int m_DragThreshold = kDefaultDragThreshold;
    int m_HookId = 0;
    bool m_SendNavigationEvents = true;
    bool m_SelectionGuard = false;
};

} // namespace Engine::UI
