/*
 * Turns polled touch, mouse, wheel and keyboard state into UI events. Each `Process` pass sends
 * the update event to the selected object, handles touches, falls back to the mouse if there were
 * none, and then sends move, submit and cancel events. Mouse input can be replayed as a simulated
 * touch, which then takes the ordinary touch path. Event handlers may cause pointers to be
 * released during a pass, so `releaseCount()` is compared with its starting value and a change
 * ends the pass early.
 */
#include "engine/ui/InputModule.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

#include <initializer_list>

namespace Engine::UI
{
namespace
{

constexpr int kSimulatedFinger = 0;
constexpr int kMouseButtons = 3;
// Indexed by mouse button number, as is `kMouseButtonKinds`: 0 is left, 1 right, 2 middle. Both
// arrays must keep the same order.
constexpr int kMouseIds[kMouseButtons] = {PointerEventData::kMouseLeftId, PointerEventData::kMouseRightId,
                                          PointerEventData::kMouseMiddleId};
constexpr eInputButton kMouseButtonKinds[kMouseButtons] = {eInputButton::Left, eInputButton::Right,
                                                           eInputButton::Middle};

Vector2& PendingWheel()
{
    // One accumulator serves all module instances and holds wheel movement until a pass uses or
    // drops it.
    static Vector2 wheel;
    return wheel;
}

bool AnyKeyDown(std::initializer_list<int> _keys)
{
    for (int key : _keys)
        if (Input::GetKeyDown(key))
            return true;
    return false;
}

bool HasRealTouch(int _fingerId)
{
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == _fingerId)
            return true;
    return false;
}

// Opposite keys held together cancel out: 1 - 1 gives 0.
float KeyAxis(int _positive, int _negative)
{
    return (Input::GetKey(_positive) ? 1.0f : 0.0f) - (Input::GetKey(_negative) ? 1.0f : 0.0f);
}

} // namespace

InputModule::InputModule(const InputModule& _other)
    : PointerInputModule(_other), m_SimulateTouch(_other.m_SimulateTouch)
{
}

void InputModule::FeedScrollWheel(Vector2 _delta)
{
    PendingWheel() = PendingWheel() + _delta;
}

void InputModule::SetSimulateTouchWithMouse(bool _simulate)
{
    if (m_SimulateTouch == _simulate)
        return;
    m_SimulateTouch = _simulate;
    // Pointers from the old mode must not carry a press into the new one. A simulated touch still
    // down is then reported as canceled, so that it does not stay held with nobody left to end it.
    ReleaseAllPointers();
    if (m_SimulatedTouchDown)
        Input::SetTouch({kSimulatedFinger, Input::mousePosition(), {}, eTouchPhase::Canceled});
    m_SimulatedTouchDown = false;
    m_SimulatedTouchEnding = false;
}

void InputModule::ActivateModule()
{
    // Wheel movement gathered before activation is dropped instead of scrolling on the first pass.
    PendingWheel() = {};
    EventSystem* system = eventSystem();
    if (system == nullptr)
        return;
    // The current selection is kept, with the configured first object used only when nothing is
    // selected.
    GameObject* toSelect = system->currentSelectedGameObject();
    if (toSelect == nullptr)
        toSelect = system->firstSelectedGameObject();
    system->SetSelectedGameObject(toSelect);
}

void InputModule::Process()
{
    EventSystem* system = eventSystem();
    if (system == nullptr)
        return;
    BeginPass();
    const std::uint64_t releases = releaseCount();

    // A handler that uses the update event holds back both move and submit; a used move holds back
    // submit.
    bool used = SendUpdateEventToSelectedObject();
    // Must come before the touch pass, which then picks up the simulated touch in the same frame.
    if (m_SimulateTouch)
        SimulateTouch();
    const bool touched = ProcessTouchEvents();
    if (releases != releaseCount())
        return;
    // In a frame with touches the mouse is skipped and its wheel movement discarded. While touch
    // is simulated, the mouse pass handles scrolling only, or a click would be processed twice.
    if (touched)
        PendingWheel() = {};
    else
        ProcessMouseEvent(!m_SimulateTouch);
    if (releases != releaseCount() || !system->sendNavigationEvents())
        return;
    if (!used)
        used = SendMoveEventToSelectedObject();
    if (!used)
        SendSubmitEventToSelectedObject();
}

// Writes one touch phase per call: Began on the press, then Moved or Stationary while held, and
// Ended on release.
void InputModule::SimulateTouch()
{
    const Vector2 position = Input::mousePosition();
    if (!m_SimulatedTouchDown)
    {
        // A real finger with the same id takes precedence, as both would write to the same touch.
        if (!Input::GetMouseButtonDown(0) || HasRealTouch(kSimulatedFinger))
            return;
        Input::SetTouch({kSimulatedFinger, position, {}, eTouchPhase::Began});
        m_SimulatedTouchDown = true;
        // Pressed and released within one frame: the touch ends next frame.
        m_SimulatedTouchEnding = !Input::GetMouseButton(0);
        m_SimulatedLast = position;
        return;
    }
    // Movement is measured from the previous call: from (10, 5) to (13, 5) gives (3, 0) and Moved,
    // while an unchanged position gives Stationary.
    const Vector2 delta = position - m_SimulatedLast;
    m_SimulatedLast = position;
    if (m_SimulatedTouchEnding || !Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
    {
        Input::SetTouch({kSimulatedFinger, position, delta, eTouchPhase::Ended});
        m_SimulatedTouchDown = false;
        m_SimulatedTouchEnding = false;
        return;
    }
    const bool moved = delta.x != 0.0f || delta.y != 0.0f;
    Input::SetTouch(
        {kSimulatedFinger, position, delta, moved ? eTouchPhase::Moved : eTouchPhase::Stationary});
}

bool InputModule::ProcessTouchEvents()
{
    // After each step that can run handlers the count is checked again, because a release means
    // `pointer` must no longer be used. Returning true still reports the frame as a touch frame.
    const std::uint64_t releases = releaseCount();
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i)
    {
        const Touch touch = Input::GetTouch(i);
        const bool pressed = touch.phase == eTouchPhase::Began;
        const bool released = touch.phase == eTouchPhase::Ended || touch.phase == eTouchPhase::Canceled;
        bool created = false;
        PointerEventData& pointer = GetOrCreatePointerData(touch.fingerId, created);
        UpdatePointer(pointer, touch.position, pressed || created);
        pointer.button = eInputButton::Left;
        // Cleared before `ProcessPress`, so the release of a canceled touch does not count as a
        // click.
        if (touch.phase == eTouchPhase::Canceled)
            pointer.eligibleForClick = false;

        ProcessPress(pointer, pressed, released, eHoverKind::Touch);
        if (releases != releaseCount())
            return true;
        if (released)
        {
            // A lifted finger's pointer is dropped, so a later touch with this id starts with
            // fresh data.
            RemovePointerData(touch.fingerId);
            continue;
        }
        ProcessMove(pointer);
        if (releases == releaseCount())
            ProcessDrag(pointer);
        if (releases != releaseCount())
            return true;
    }
    return count > 0;
}

void InputModule::ProcessMouseEvent(bool _pointers)
{
    const Vector2 wheel = PendingWheel();
    // Taken and cleared before any return, so the same wheel movement is not applied twice.
    PendingWheel() = {};
    const bool scrolled = wheel.x != 0.0f || wheel.y != 0.0f;
    if (!_pointers && !scrolled)
        return;

    const std::uint64_t releases = releaseCount();
    bool created = false;
    // The left pointer is updated even for a scroll alone, because `ProcessScroll` needs its
    // position and hit.
    PointerEventData& left = GetOrCreatePointerData(PointerEventData::kMouseLeftId, created);
    UpdatePointer(left, Input::mousePosition(), created);
    left.button = eInputButton::Left;

    if (_pointers)
    {
        for (int button = 0; button < kMouseButtons && releases == releaseCount(); ++button)
        {
            PointerEventData& pointer =
                button == 0 ? left : GetOrCreatePointerData(kMouseIds[button], created);
            if (button != 0)
            {
                // The other buttons share the left button's position, hit and hover.
                pointer.Reset();
                pointer.position = left.position;
                pointer.delta = left.delta;
                pointer.scrollDelta = {};
                pointer.pointerCurrentRaycast = left.pointerCurrentRaycast;
                pointer.pointerEnter = left.pointerEnter;
                pointer.button = kMouseButtonKinds[button];
            }
            // Only the left button handles hover and movement, so three buttons sharing one
            // position do not repeat those events.
            ProcessPress(pointer, Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button),
                         button == 0 ? eHoverKind::Mouse : eHoverKind::None);
            if (button == 0 && releases == releaseCount())
                ProcessMove(pointer);
            if (releases == releaseCount())
                ProcessDrag(pointer);
        }
    }
    // Scrolling comes last and is dropped if a button handler caused a release.
    if (releases != releaseCount())
        return;
    left.scrollDelta = wheel;
    ProcessScroll(left);
}

bool InputModule::SendUpdateEventToSelectedObject()
{
    EventSystem* system = eventSystem();
    GameObject* selected = system->currentSelectedGameObject();
    if (selected == nullptr)
        return false;
    BaseEventData data(system);
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.used();
}

// Sends a move on a fresh key press, then repeats it while the key is held. The first repeat waits
// `kRepeatDelaySeconds`, later ones `1 / kMovesPerSecond`. Letting go resets the count, so the
// next press gets the long wait again.
bool InputModule::SendMoveEventToSelectedObject()
{
    const Vector2 move{KeyAxis(kKeyRight, kKeyLeft), KeyAxis(kKeyUp, kKeyDown)};
    if (move.x == 0.0f && move.y == 0.0f)
    {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    const double now = Time::unscaledTime();
    // A positive dot product means less than 90 degrees between the moves: right then up-right
    // gives 1 and continues the run, right then left gives -1 and restarts it.
    const bool similarDirection = move.x * m_LastMoveVector.x + move.y * m_LastMoveVector.y > 0.0f;
    if (!AnyKeyDown({kKeyRight, kKeyLeft, kKeyUp, kKeyDown}))
    {
        const bool firstRepeat = similarDirection && m_ConsecutiveMoveCount == 1;
        const double wait = firstRepeat ? kRepeatDelaySeconds : 1.0 / kMovesPerSecond;
        if (now < m_PreviousActionTime + wait)
            return false;
    }

    EventSystem* system = eventSystem();
    AxisEventData axis(system);
    axis.moveVector = move;
    axis.moveDir = AxisEventData::DetermineMoveDirection(move.x, move.y);
    if (axis.moveDir == eMoveDirection::None)
    {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    ExecuteEvents::Execute(system->currentSelectedGameObject(), axis, &IMoveHandler::OnMove);
    // After a change of direction the count goes to 0 and then 1, which selects the long delay for
    // the next repeat.
    if (!similarDirection)
        m_ConsecutiveMoveCount = 0;
    ++m_ConsecutiveMoveCount;
    m_PreviousActionTime = now;
    m_LastMoveVector = move;
    return axis.used();
}

bool InputModule::SendSubmitEventToSelectedObject()
{
    EventSystem* system = eventSystem();
    GameObject* selected = system->currentSelectedGameObject();
    if (selected == nullptr)
        return false;
    BaseEventData data(system);
    // Submit and cancel share one event object, so use by either handler makes the result true.
    if (AnyKeyDown({kKeyReturn, kKeyKeypadEnter, kKeySpace}))
        ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    if (AnyKeyDown({kKeyEscape}))
        ExecuteEvents::Execute(selected, data, &ICancelHandler::OnCancel);
    return data.used();
}

} // namespace Engine::UI
