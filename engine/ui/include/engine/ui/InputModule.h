#pragma once

#include "engine/Math.h"
#include "engine/ui/PointerInputModule.h"

namespace Engine::UI
{

// The input module of the game: mouse, touches and keys from Engine::Input.
//
// - Touches (pointer id = finger id) take precedence: while any finger is down the mouse is not read.
//   A cancelled touch releases without a click.
// - Mouse: left, right and middle buttons are pointers -1, -2 and -3 at the one mouse position. The left
//   one hovers (enter/exit as the mouse moves); the others share its hit and send no hover events of their
//   own. Click listeners see the button in PointerEventData::button.
// - Wheel: FeedScrollWheel deltas go to the scroll handler under the mouse (PointerEventData::scrollDelta).
// - Keys: arrows send Move to the selection (again after 0.5 s held, then 10 times a second, unscaled
//   time); Return, keypad Enter and Space send Submit; Escape sends Cancel.
//
// Touch simulation (SetSimulateTouchWithMouse): on a desktop the left mouse button also writes touch 0 into
// Engine::Input (Began, Moved/Stationary, Ended), so code that polls raw touches sees taps. The UI then
// reads that touch (touch rules: enter at the press, exit at the release) and the mouse pointers stop
// (the wheel still works). The touch is written when the event system runs (after the Input phase, before
// any OnFrame), so pollers must read touches from OnFrame on. No simulated press starts while the backend
// reports a touch 0 of its own.
class InputModule : public PointerInputModule
{
public:
    // Key codes as the window backend reports them (SDL keycodes).
    static constexpr int kKeyReturn = 13;
    static constexpr int kKeyEscape = 27;
    static constexpr int kKeySpace = 32;
    static constexpr int kKeyRight = 0x4000004F;
    static constexpr int kKeyLeft = 0x40000050;
    static constexpr int kKeyDown = 0x40000051;
    static constexpr int kKeyUp = 0x40000052;
    static constexpr int kKeyKeypadEnter = 0x40000058;

    static constexpr float kRepeatDelaySeconds = 0.5f;
    static constexpr float kMovesPerSecond = 10.0f;

    InputModule() = default;
    InputModule(const InputModule& _other);

    bool simulateTouchWithMouse() const { return m_SimulateTouch; }
    void SetSimulateTouchWithMouse(bool _simulate);

    // Wheel movement from the backend (y up = away from the user), delivered at the next pass.
    static void FeedScrollWheel(Vector2 _delta);

    void Process() override;
    void ActivateModule() override;

private:
    // True when a selection handler used the event.
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    bool ProcessTouchEvents();
    void ProcessMouseEvent(bool _pointers);
    void SimulateTouch();

    bool m_SimulateTouch = false;
    bool m_SimulatedTouchDown = false;
    bool m_SimulatedTouchEnding = false;
    Vector2 m_SimulatedLast;
    Vector2 m_LastMoveVector;
    double m_PreviousActionTime = 0.0;
    int m_ConsecutiveMoveCount = 0;
};

} // namespace Engine::UI
