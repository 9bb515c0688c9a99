/*
 * Records the pointer and drag callbacks that UI components receive as strings in one shared log,
 * so a test can compare their order with what it expects. A test queues input actions, steps
 * frames and then reads the log. Queued actions run in the frame loop's input phase, so nothing
 * reaches Engine::Input before the next stepped frame. The fixture puts the event system, canvas
 * and scripted input together and empties the log around each test.
 */
#pragma once

#include "EngineFixture.h"

#include "engine/Input.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EventsTest
{

using Engine::Vector2;

// Everything the recorders saw, as "<object>:<Event>(<pointer id>)".
inline std::vector<std::string>& Log()
{
    // A local static of an inline function is one object for the whole program, so recorders and
    // tests in different source files share it.
    static std::vector<std::string> log;
    return log;
}

inline void Record(const Engine::Component& _c, const char* _event, int _pointerId)
{
    // The name is read at the time of the event, so a later rename leaves old entries alone.
    // "Down" with pointer 0 on an object named A gives "A:Down(0)".
    Log().push_back(fmt::format("{}:{}({})", _c.gameObject().name, _event, _pointerId));
}

// Leaves the pointer id out, for listeners that report a result rather than a raw event, as in
// "A:Clicked".
inline void Record(const Engine::Component& _c, const char* _event)
{
    Log().push_back(fmt::format("{}:{}", _c.gameObject().name, _event));
}

// Hover, press and click events.
class PointerRecorder : public Engine::Component,
                        public Engine::UI::IPointerEnterHandler,
                        public Engine::UI::IPointerExitHandler,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler,
                        public Engine::UI::IPointerClickHandler
{
public:
    void OnPointerEnter(Engine::UI::PointerEventData& _e) override { Record(*this, "Enter", _e.pointerId); }
    void OnPointerExit(Engine::UI::PointerEventData& _e) override { Record(*this, "Exit", _e.pointerId); }
    void OnPointerDown(Engine::UI::PointerEventData& _e) override { Record(*this, "Down", _e.pointerId); }
    void OnPointerUp(Engine::UI::PointerEventData& _e) override { Record(*this, "Up", _e.pointerId); }
    void OnPointerClick(Engine::UI::PointerEventData& _e) override { Record(*this, "Click", _e.pointerId); }
};

// A click listener as buttons write them: only the left button counts.
class LeftClickListener : public Engine::Component, public Engine::UI::IPointerClickHandler
{
public:
    void OnPointerClick(Engine::UI::PointerEventData& _e) override
    {
        if (_e.button == Engine::UI::eInputButton::Left)
            Record(*this, "Clicked");
    }
};

// Drag events; its presence makes the object a drag target.
class DragRecorder : public Engine::Component,
                     public Engine::UI::IInitializePotentialDragHandler,
                     public Engine::UI::IBeginDragHandler,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IEndDragHandler,
                     public Engine::UI::IDropHandler
{
public:
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& _e) override
    {
        Record(*this, "PotentialDrag", _e.pointerId);
    }
    void OnBeginDrag(Engine::UI::PointerEventData& _e) override { Record(*this, "BeginDrag", _e.pointerId); }
    // Compares with the last entry only. Drag, Drag, Drag on one object gives a single entry, but
    // if another event is logged in between, the next drag adds a new one.
    void OnDrag(Engine::UI::PointerEventData& _e) override
    {
        // One line per drag, however many frames it moved.
        if (Log().empty() || Log().back() != fmt::format("{}:Drag({})", gameObject().name, _e.pointerId))
            Record(*this, "Drag", _e.pointerId);
    }
    void OnEndDrag(Engine::UI::PointerEventData& _e) override { Record(*this, "EndDrag", _e.pointerId); }
    void OnDrop(Engine::UI::PointerEventData& _e) override { Record(*this, "Drop", _e.pointerId); }
};

// Scripted raw input. Actions queued between frames are written into Engine::Input during the next frame's
// input phase (the frame starts by clearing the previous frame's edges).
class FakeInput
{
public:
    FakeInput()
    {
        // The hook captures this, so the object must stay at one address until the destructor
        // removes the hook; that is why copying is deleted.
        m_Hook = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input,
                                            [this]
                                            {
                                                // Runs in the order of queuing, so a move queued
                                                // before a press is applied first. An action must
                                                // not queue another one, as growing the vector would
                                                // invalidate this loop.
                                                for (auto& action : m_Pending)
                                                    action();
                                                // Each action runs once, in the first frame after it
                                                // was queued.
                                                m_Pending.clear();
                                            });
    }
    ~FakeInput() { Engine::FrameLoop::RemoveHook(m_Hook); }
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    void MouseMove(Vector2 _position)
    {
        // Captures by value because the action runs after this call has returned.
        Queue([=] { Engine::Input::SetMousePosition(_position); });
    }
    void MouseButton(int _button, bool _down)
    {
        Queue([=] { Engine::Input::SetMouseButton(_button, _down); });
    }
    // _finger indexes m_LastTouch, so it must be from 0 to 15.
    void Touch(int _finger, Vector2 _position, Engine::eTouchPhase _phase)
    {
        Queue(
            [=, this]
            {
                // The last position is read when the action runs, not when it is queued, so
                // several touches queued for one frame still chain. Began at (10, 10) then a move
                // to (10, 30) gives a delta of (0, 20).
                const Vector2 last = m_LastTouch[_finger];
                m_LastTouch[_finger] = _position;
                // A Began touch reports no movement, since the stored position belongs to the
                // finger's previous contact.
                Engine::Input::SetTouch({_finger, _position,
                                         _phase == Engine::eTouchPhase::Began ? Vector2{} : _position - last,
                                         _phase});
            });
    }
    void Key(int _key, bool _down)
    {
        Queue([=] { Engine::Input::SetKey(_key, _down); });
    }
    void Wheel(Vector2 _delta)
    {
        // Both receivers get the delta from one action, so they see it in the same frame.
        Queue(
            [=]
            {
                Engine::Input::AddMouseScrollDelta(_delta);
                Engine::UI::InputModule::FeedScrollWheel(_delta);
            });
    }

    static void Step(int _frames = 1) { StepFrames(_frames); }

private:
    void Queue(std::function<void()> _action) { m_Pending.push_back(std::move(_action)); }

    int m_Hook = 0;
    std::vector<std::function<void()>> m_Pending;
    // Last position of each finger, kept after its touch ends.
    Vector2 m_LastTouch[16];
};

// A clean engine with an event system, an input module and an overlay canvas over the default 540×960
// screen; rects are placed in screen pixels from the bottom-left corner.
class EventsFixture : public EngineTest
{
protected:
    void SetUp() override
    {
        // The frame loop is reset first, so that the input hook is added to the fresh loop.
        EngineTest::SetUp();
        // Drops anything recorded while the previous test's engine was being reset, after that
        // test's own clear.
        Log().clear();
        input = std::make_unique<FakeInput>();
        Engine::Screen::SetSize(540, 960);
        // Using the event system's own reference value keeps the ratio between the two at 1.
        Engine::Screen::SetDpi(Engine::UI::EventSystem::kReferenceDpi);
        Engine::GameObject* systemObject = Engine::GameObject::Create("EventSystem");
        eventSystem = systemObject->AddComponent<Engine::UI::EventSystem>();
        inputModule = systemObject->AddComponent<Engine::UI::InputModule>();
        Engine::UI::RectTransform& canvasRect = Engine::UI::RectTransform::CreateObject("Canvas");
        canvas = &canvasRect.gameObject();
        canvas->AddComponent<Engine::UI::Canvas>();
        canvas->AddComponent<Engine::UI::GraphicRaycaster>();
    }

    void TearDown() override
    {
        Log().clear();
        EngineTest::TearDown();
        // Released last, so the object that the hook points to is still alive during the engine
        // reset.
        input.reset();
    }

    // A rect under `_parent` covering the screen rectangle (x, y, width, height) when `_parent` is the
    // canvas, or that local rectangle from the parent's bottom-left corner otherwise.
    static Engine::UI::RectTransform& MakeRect(const std::string& _name, Engine::GameObject* _parent,
                                               float _x, float _y, float _width, float _height)
    {
        Engine::UI::RectTransform& rect = Engine::UI::RectTransform::CreateObject(_name, _parent);
        // With both anchors on the parent's corner the size delta is the full size, and with the
        // pivot at the rect's own corner the position is that corner. (100, 200, 50, 40) covers
        // (100, 200) to (150, 240).
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta({_width, _height});
        rect.SetAnchoredPosition({_x, _y});
        return rect;
    }

    // A raycast-target image with a rect as MakeRect places it.
    static Engine::GameObject& MakeImage(const std::string& _name, Engine::GameObject* _parent, float _x,
                                         float _y, float _width, float _height)
    {
        Engine::UI::RectTransform& rect = MakeRect(_name, _parent, _x, _y, _width, _height);
        rect.gameObject().AddComponent<Engine::UI::Image>();
        return rect.gameObject();
    }

    // These three are plain pointers, set anew by SetUp and not owned here; only the scripted
    // input is.
    Engine::UI::EventSystem* eventSystem = nullptr;
    Engine::UI::InputModule* inputModule = nullptr;
    Engine::GameObject* canvas = nullptr;
    std::unique_ptr<FakeInput> input;
};

} // namespace EventsTest
