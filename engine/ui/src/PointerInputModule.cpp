/*
 * Turns pointer positions and button edges into down, up, click, drag, drop, scroll and hover
 * events, with one PointerEventData per pointer id. UpdatePointer has to run first, because the
 * press, move and scroll steps read the raycast it stores. Press records the targets that
 * ProcessDrag and Release use later. A handler may stop the module while an event is being sent:
 * ReleaseAllPointers then ends the presses and raises m_ReleaseCount, and Press, Release and
 * ProcessDrag compare that count with a saved value to know they must quit. Dropped pointer data
 * moves to m_Retired, because callers up the stack may still hold references to it.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{

// The nearest object that is `_a` or one of its ancestors and also `_b` or one of its ancestors.
GameObject* FindCommonRoot(GameObject* _a, GameObject* _b)
{
    // The outer walk climbs from `_a`, so the first match is the nearest shared object; null means
    // separate trees or a null argument.
    for (GameObject* a = _a; a != nullptr; a = a->parent())
        for (GameObject* b = _b; b != nullptr; b = b->parent())
            if (a == b)
                return a;
    return nullptr;
}

} // namespace

// Copies the base alone: pointer data is owned through unique_ptr, so a copy starts with no
// pointers of its own.
PointerInputModule::PointerInputModule(const PointerInputModule& _other) : BaseInputModule(_other) {}

bool PointerInputModule::IsPointerOverGameObject(int _pointerId) const
{
    const PointerEventData* pointer = GetPointerData(_pointerId);
    return pointer != nullptr && pointer->pointerEnter.Get() != nullptr;
}

void PointerInputModule::DeactivateModule()
{
    ReleaseAllPointers();
}

void PointerInputModule::OnDisabled()
{
    ReleaseAllPointers();
}

const PointerEventData* PointerInputModule::GetPointerData(int _pointerId) const
{
    auto it = m_Pointers.find(_pointerId);
    return it != m_Pointers.end() ? it->second.get() : nullptr;
}

RaycastResult PointerInputModule::FindFirstRaycast(const std::vector<RaycastResult>& _results)
{
    auto it = std::find_if(_results.begin(), _results.end(),
                           [](const RaycastResult& _r) { return _r.gameObject.Get() != nullptr; });
    return it != _results.end() ? *it : RaycastResult{};
}

bool PointerInputModule::ShouldStartDrag(Vector2 _pressPosition, Vector2 _currentPosition, float _threshold,
                                         bool _useDragThreshold)
{
    if (!_useDragThreshold)
        return true;
    const Vector2 moved = _currentPosition - _pressPosition;
    // Squared lengths spare the square root: with a threshold of 10, a move of (6, 8) gives 36 +
    // 64 = 100, which reaches 100 and starts the drag.
    return moved.x * moved.x + moved.y * moved.y >= _threshold * _threshold;
}

PointerEventData& PointerInputModule::GetOrCreatePointerData(int _pointerId, bool& _created)
{
    // operator[] adds an empty slot for an unknown id, so an empty slot means the pointer is new.
    auto& slot = m_Pointers[_pointerId];
    _created = slot == nullptr;
    if (_created)
    {
        slot = std::make_unique<PointerEventData>(eventSystem());
        slot->pointerId = _pointerId;
    }
    return *slot;
}

void PointerInputModule::RemovePointerData(int _pointerId)
{
    auto it = m_Pointers.find(_pointerId);
    if (it == m_Pointers.end())
        return;
    m_Retired.push_back(std::move(it->second));
    m_Pointers.erase(it);
}

void PointerInputModule::UpdatePointer(PointerEventData& _pointer, Vector2 _position, bool _resetDelta)
{
    _pointer.Reset();
    // Needs the old position, which is overwritten only on the next line: going from (100, 50) to
    // (104, 47) gives a delta of (4, -3).
    _pointer.delta = _resetDelta ? Vector2{} : _position - _pointer.position;
    _pointer.position = _position;
    _pointer.scrollDelta = {};
    m_RaycastCache.clear();
    if (EventSystem* system = eventSystem())
        system->RaycastAll(_pointer, m_RaycastCache);
    // With no hit an empty result is stored, so the later steps see a null object and not the
    // previous target.
    _pointer.pointerCurrentRaycast = FindFirstRaycast(m_RaycastCache);
    m_RaycastCache.clear();
}

void PointerInputModule::ProcessPress(PointerEventData& _pointer, bool _pressed, bool _released,
                                      eHoverKind _hover)
{
    // A press and a release can arrive in the same update and then run in this order, unless a
    // handler inside Press stopped the module and so ended the press already.
    const std::uint64_t releases = m_ReleaseCount;
    if (_pressed)
        Press(_pointer, _pointer.pointerCurrentRaycast.gameObject.Get(), _hover);
    if (_released && releases == m_ReleaseCount)
        Release(_pointer, _pointer.pointerCurrentRaycast.gameObject.Get(), _hover);
}

void PointerInputModule::Press(PointerEventData& _pointer, GameObject* _currentOverGo, eHoverKind _hover)
{
    const std::uint64_t releases = m_ReleaseCount;
    _pointer.eligibleForClick = true;
    _pointer.delta = {};
    _pointer.dragging = false;
    _pointer.useDragThreshold = true;
    _pointer.pressPosition = _pointer.position;
    _pointer.pointerPressRaycast = _pointer.pointerCurrentRaycast;

    DeselectIfSelectionChanged(_currentOverGo, _pointer);
    // For touch the hover begins with the press, so enter events go out before the down event;
    // Release ends that hover again.
    if (_hover == eHoverKind::Touch && _pointer.pointerEnter.Get() != _currentOverGo &&
        releases == m_ReleaseCount)
        HandlePointerExitAndEnter(_pointer, _currentOverGo);
    if (releases != m_ReleaseCount)
        return;

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy(_currentOverGo, _pointer, &IPointerDownHandler::OnPointerDown);
    // pointerPress is stored only further down, so ReleaseAllPointers could not know this object
    // and send it the up event.
    if (releases != m_ReleaseCount)
    {
        // The module stopped inside the down handler: the press ends at once.
        ExecuteEvents::Execute(pressed, _pointer, &IPointerUpHandler::OnPointerUp);
        return;
    }
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(_currentOverGo);
    // An object that handles clicks but no down event still becomes the press target, so repeated
    // clicks on it are counted.
    if (pressed == nullptr)
        pressed = click;

    const double now = Time::unscaledTime();
    // lastPress is set when a press ends, and clickTime is renewed by each press. Three quick
    // presses on one target therefore count 1, 2, 3, while another target or a longer pause starts
    // again at 1.
    const bool repeat = pressed != nullptr && pressed == _pointer.lastPress.Get() &&
                        now - _pointer.clickTime < kDoubleClickSeconds;
    _pointer.clickCount = repeat ? _pointer.clickCount + 1 : 1;
    _pointer.clickTime = now;

    _pointer.pointerPress = pressed;
    _pointer.rawPointerPress = _currentOverGo;
    _pointer.pointerClick = click;
    _pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(_currentOverGo);
    if (GameObject* drag = _pointer.pointerDrag.Get())
        ExecuteEvents::Execute(drag, _pointer, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void PointerInputModule::Release(PointerEventData& _pointer, GameObject* _currentOverGo, eHoverKind _hover)
{
    const std::uint64_t releases = m_ReleaseCount;
    GameObject* click = _pointer.pointerClick.Get();
    // A click needs the same click handler under the pointer at press and at release, and no drag
    // in between, since a started drag clears eligibleForClick.
    const bool clicks = click != nullptr && _pointer.eligibleForClick &&
                        click == ExecuteEvents::GetEventHandler<IPointerClickHandler>(_currentOverGo);
    const bool dragged = _pointer.dragging && _pointer.pointerDrag.Get() != nullptr;

    // The press is over before any handler runs, so a handler that stops the module ends nothing twice.
    GameObject* pressed = _pointer.pointerPress.Get();
    _pointer.eligibleForClick = false;
    if (pressed != nullptr)
        _pointer.lastPress = pressed;
    _pointer.pointerPress.Reset();
    _pointer.rawPointerPress.Reset();
    _pointer.pointerClick.Reset();
    ExecuteEvents::Execute(pressed, _pointer, &IPointerUpHandler::OnPointerUp);
    if (clicks && releases == m_ReleaseCount)
        ExecuteEvents::Execute(click, _pointer, &IPointerClickHandler::OnPointerClick);

    if (dragged && releases == m_ReleaseCount)
        ExecuteEvents::ExecuteHierarchy(_currentOverGo, _pointer, &IDropHandler::OnDrop);
    // pointerDrag and dragging are left set until here on purpose: if a handler above stopped the
    // module, ReleaseAllPointers has used them to send the end of the drag, and sending it again
    // below would double it.
    if (releases != m_ReleaseCount)
        return;
    GameObject* drag = _pointer.pointerDrag.Get();
    _pointer.pointerDrag.Reset();
    if (dragged)
        ExecuteEvents::Execute(drag, _pointer, &IEndDragHandler::OnEndDrag);
    _pointer.dragging = false;

    if (_hover == eHoverKind::Touch && releases == m_ReleaseCount)
        HandlePointerExitAndEnter(_pointer, nullptr);
}

// Ends a press without a click. pointerClick stays set, but Release sends no click once
// eligibleForClick is false. The target is still remembered as lastPress.
void PointerInputModule::CancelPress(PointerEventData& _pointer)
{
    ExecuteEvents::Execute(_pointer.pointerPress.Get(), _pointer, &IPointerUpHandler::OnPointerUp);
    _pointer.eligibleForClick = false;
    if (_pointer.pointerPress)
        _pointer.lastPress = _pointer.pointerPress;
    _pointer.pointerPress.Reset();
    _pointer.rawPointerPress.Reset();
}

void PointerInputModule::ProcessMove(PointerEventData& _pointer)
{
    HandlePointerExitAndEnter(_pointer, _pointer.pointerCurrentRaycast.gameObject.Get());
}

void PointerInputModule::ProcessDrag(PointerEventData& _pointer)
{
    GameObject* drag = _pointer.pointerDrag.Get();
    if (drag == nullptr || !_pointer.IsPointerMoving())
        return;
    EventSystem* system = eventSystem();
    const float threshold =
        system != nullptr ? system->DragThresholdPixels() : EventSystem::kDefaultDragThreshold;
    const std::uint64_t releases = m_ReleaseCount;
    // The threshold counts from the press position and matters for the start only; once dragging
    // is set, each later move goes straight to OnDrag.
    if (!_pointer.dragging &&
        ShouldStartDrag(_pointer.pressPosition, _pointer.position, threshold, _pointer.useDragThreshold))
    {
        ExecuteEvents::Execute(drag, _pointer, &IBeginDragHandler::OnBeginDrag);
        _pointer.dragging = true;
        _pointer.eligibleForClick = false;
    }
    if (!_pointer.dragging || releases != m_ReleaseCount)
        return;
    // The drag went to something other than the press target: that press is cancelled.
    if (_pointer.pointerPress.Get() != drag)
        CancelPress(_pointer);
    if (releases == m_ReleaseCount)
        ExecuteEvents::Execute(drag, _pointer, &IDragHandler::OnDrag);
}

void PointerInputModule::ProcessScroll(PointerEventData& _pointer)
{
    if (_pointer.IsScrolling())
        ExecuteEvents::ExecuteHierarchy(_pointer.pointerCurrentRaycast.gameObject.Get(), _pointer,
                                        &IScrollHandler::OnScroll);
}

void PointerInputModule::HandlePointerExitAndEnter(PointerEventData& _pointer, GameObject* _newEnter)
{
    GameObject* oldEnter = _pointer.pointerEnter.Get();
    // Without an old or a new target there is no shared ancestor to keep, so every object still
    // listed as hovered gets its exit event. The list is moved out first, so a handler that comes
    // back here finds it empty.
    if (_newEnter == nullptr || oldEnter == nullptr)
    {
        const std::vector<Handle<GameObject>> hovered = std::move(_pointer.hovered);
        _pointer.hovered.clear();
        for (const Handle<GameObject>& object : hovered)
            ExecuteEvents::Execute(object.Get(), _pointer, &IPointerExitHandler::OnPointerExit);
        if (_newEnter == nullptr)
        {
            _pointer.pointerEnter.Reset();
            return;
        }
        oldEnter = nullptr;
    }
    if (oldEnter == _newEnter)
        return;

    // Ancestors shared by both targets stay hovered and get no event: going from Panel/A to
    // Panel/B exits A and enters B, while Panel hears nothing. Going from A to Panel only exits A.
    GameObject* commonRoot = FindCommonRoot(oldEnter, _newEnter);
    for (GameObject* object = oldEnter; object != nullptr && object != commonRoot; object = object->parent())
    {
        ExecuteEvents::Execute(object, _pointer, &IPointerExitHandler::OnPointerExit);
        std::erase(_pointer.hovered, Handle<GameObject>(object));
    }
    _pointer.pointerEnter = _newEnter;
    for (GameObject* object = _newEnter; object != nullptr && object != commonRoot; object = object->parent())
    {
        ExecuteEvents::Execute(object, _pointer, &IPointerEnterHandler::OnPointerEnter);
        _pointer.hovered.emplace_back(object);
    }
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* _currentOverGo, BaseEventData& _eventData)
{
    EventSystem* system = eventSystem();
    if (system == nullptr)
        return;
    // Pressing inside the selected object keeps the selection; pressing on anything else clears it
    // before the down event is sent.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(_currentOverGo) != system->currentSelectedGameObject())
        system->SetSelectedGameObject(nullptr, &_eventData);
}

void PointerInputModule::ReleaseAllPointers()
{
    // Raised before any handler runs, so the steps that are waiting further up the stack see the
    // change as soon as they resume.
    ++m_ReleaseCount;
    // Taken out first: a handler may stop the module again while this runs.
    std::map<int, std::unique_ptr<PointerEventData>> pointers;
    pointers.swap(m_Pointers);
    for (auto& [id, pointer] : pointers)
    {
        pointer->eligibleForClick = false;
        if (pointer->pointerPress)
            CancelPress(*pointer);
        if (pointer->dragging)
            ExecuteEvents::Execute(pointer->pointerDrag.Get(), *pointer, &IEndDragHandler::OnEndDrag);
        pointer->dragging = false;
        pointer->pointerDrag.Reset();
        HandlePointerExitAndEnter(*pointer, nullptr);
        m_Retired.push_back(std::move(pointer));
    }
}

} // namespace Engine::UI
