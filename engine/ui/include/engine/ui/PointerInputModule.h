#pragma once

#include "engine/Math.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine::UI
{

// How a pointer tracks hover: the mouse hovers between presses; a finger enters at its press and exits at
// its release; other mouse buttons share the left button's hover and send none themselves.
enum class eHoverKind
{
    Mouse,
    Touch,
    None,
};

// The pointer state machine shared by input modules: per-pointer data, ray casts, and the press, move,
// drag and scroll rules. Subclasses read a device and call the Process* steps.
//
// - Press: InitializePotentialDrag to the nearest drag handler up from the hit, PointerDown to the nearest
//   down handler (bubbling); the press target is that handler, or the click handler when none handles down.
// - Drag: once the pointer has moved the drag threshold from the press position (or at once when
//   useDragThreshold is off), BeginDrag then Drag every moving frame. A drag handler other than the press
//   target cancels the press: it gets PointerUp and no click follows. Any drag ends click eligibility.
// - Release: PointerUp to the press target; PointerClick to the click handler found at the press when the
//   release is over that same handler and the press is still eligible; Drop under the pointer and EndDrag
//   when a drag ran. By then pointerPress is already cleared (lastPress holds the target).
// - A handler may stop the module (disable or destroy the event system): the pass ends there, and every
//   press, drag and hover still open is ended once.
class PointerInputModule : public BaseInputModule
{
public:
    static constexpr double kDoubleClickSeconds = 0.3;

    bool IsPointerOverGameObject(int _pointerId) const override;
    void DeactivateModule() override;

    // The tracked pointer with that id, or nullptr.
    const PointerEventData* GetPointerData(int _pointerId) const;

    // The topmost valid hit.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& _results);
    static bool ShouldStartDrag(Vector2 _pressPosition, Vector2 _currentPosition, float _threshold,
                                bool _useDragThreshold);

protected:
    PointerInputModule() = default;
    PointerInputModule(const PointerInputModule& _other);

    // Start of a pass: drops data retired by the previous one.
    void BeginPass() { m_Retired.clear(); }
    // The pointer's data, created on first use (then `_created` is true).
    PointerEventData& GetOrCreatePointerData(int _pointerId, bool& _created);
    void RemovePointerData(int _pointerId);

    // Moves the pointer to `_position` (no delta on a press or a new pointer) and casts the ray under it.
    void UpdatePointer(PointerEventData& _pointer, Vector2 _position, bool _resetDelta);
    void ProcessPress(PointerEventData& _pointer, bool _pressed, bool _released, eHoverKind _hover);
    void ProcessMove(PointerEventData& _pointer);
    void ProcessDrag(PointerEventData& _pointer);
    void ProcessScroll(PointerEventData& _pointer);

    // Sends exits to the hovered objects that are not above `_newEnter` and enters from `_newEnter` up to
    // the first object the two chains share.
    void HandlePointerExitAndEnter(PointerEventData& _pointer, GameObject* _newEnter);
    // A press on something that does not take the selection clears it.
    void DeselectIfSelectionChanged(GameObject* _currentOverGo, BaseEventData& _eventData);

    // Ends every press, drag and hover without clicks (the module stops, or a device switch). Pointer data
    // handed out earlier stays readable until the next pass; a pass that sees releaseCount() change while it
    // runs must stop sending events.
    void ReleaseAllPointers();
    std::uint64_t releaseCount() const { return m_ReleaseCount; }

    void OnDisabled() override;

private:
    void Press(PointerEventData& _pointer, GameObject* _currentOverGo, eHoverKind _hover);
    void Release(PointerEventData& _pointer, GameObject* _currentOverGo, eHoverKind _hover);
    void CancelPress(PointerEventData& _pointer);

    std::map<int, std::unique_ptr<PointerEventData>> m_Pointers;
    // Data released during a pass, kept alive until the next one.
    std::vector<std::unique_ptr<PointerEventData>> m_Retired;
    std::vector<RaycastResult> m_RaycastCache;
    std::uint64_t m_ReleaseCount = 0;
};

} // namespace Engine::UI
