/*
 * Turns the left mouse button and touches into one list of fingers, raises down, update and up
 * events for them, and offers helpers for filtering, centres and pinches. Several components may
 * be enabled, but only the one enabled last is current: it alone updates its fingers and serves
 * the static queries. Its frame hook runs UpdateFingers, which reads the sources, refreshes the
 * finger records, rebuilds the pointer view and then raises the events. The event lists are shared
 * by all components, so listeners stay subscribed when the current one changes.
 */
#include "engine/world/Gestures.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/world/Physics.h"

#include <algorithm>

namespace Engine
{
namespace
{

// The mouse uses the same index as a touch with id 0; ReadSources keeps the two from claiming the
// finger together.
constexpr int kMouseFinger = 0;
constexpr int kLeftButton = 0;

// Enabled gesture components, oldest first; the last one is current.
std::vector<Gestures*>& Enabled()
{
    static std::vector<Gestures*> components;
    return components;
}

struct FingerEvents
{
    UI::UIEvent<Finger&> down;
    UI::UIEvent<Finger&> update;
    UI::UIEvent<Finger&> up;
};

FingerEvents& Events()
{
    static FingerEvents events;
    return events;
}

// The member pointer picks the present or the previous position, so both frames share one
// calculation.
Vector2 AverageOf(const std::vector<Finger*>& _fingers, Vector2 Finger::*_position)
{
    if (_fingers.empty())
        return {};
    Vector2 sum;
    for (const Finger* finger : _fingers)
        sum = sum + finger->*_position;
    return sum * (1.0f / static_cast<float>(_fingers.size()));
}

// The mean distance from the centre: fingers at x 100 and x 300 have their centre at 200 and a
// spread of 100.
float SpreadOf(const std::vector<Finger*>& _fingers, Vector2 Finger::*_position)
{
    if (_fingers.empty())
        return 0.0f;
    const Vector2 centre = AverageOf(_fingers, _position);
    float sum = 0.0f;
    for (const Finger* finger : _fingers)
        sum += (finger->*_position - centre).magnitude();
    return sum / static_cast<float>(_fingers.size());
}

// Last over current spread (or the inverse); 1 when it means nothing.
float SpreadRatio(const std::vector<Finger*>& _fingers, bool _lastOverCurrent)
{
    // One finger is its own centre and has no spread to compare.
    if (_fingers.size() < 2)
        return 1.0f;
    const float current = SpreadOf(_fingers, &Finger::screenPosition);
    const float last = SpreadOf(_fingers, &Finger::lastScreenPosition);
    // Fingers on the same point have zero spread; this avoids dividing by it.
    if (current <= 0.0f || last <= 0.0f)
        return 1.0f;
    return _lastOverCurrent ? last / current : current / last;
}

} // namespace

Gestures::Gestures() : m_GuiLayerMask(Physics::LayerBit(Layers::UI)) {}

Gestures::Gestures(const Gestures& _other) : Component(_other), m_GuiLayerMask(_other.m_GuiLayerMask) {}

Gestures::~Gestures()
{
    std::erase(Enabled(), this);
}

Gestures* Gestures::current()
{
    const auto& components = Enabled();
    return components.empty() ? nullptr : components.back();
}

void Gestures::OnEnabled()
{
    // Drops fingers left from before the last disable. The view points into the finger list, so
    // both are emptied together.
    m_Fingers.clear();
    m_View.clear();
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    m_HookId = FrameLoop::AddHook(eFramePhase::SceneOperations,
                                  [this]
                                  {
                                      // Each enabled component has a hook, but only the current
                                      // one may act, or events would be raised more than once per
                                      // frame.
                                      if (current() == this)
                                          UpdateFingers();
                                  });
}

void Gestures::OnDisabled()
{
    FrameLoop::RemoveHook(m_HookId);
    m_HookId = 0;
    // Fingers held now are forgotten without an up event (the list is emptied at the next enable, so a
    // listener that disables this component keeps a valid finger).
    std::erase(Enabled(), this);
}

const std::vector<Finger*>& Gestures::fingers()
{
    // Gives callers a valid empty list to refer to when no component is enabled.
    static const std::vector<Finger*> none;
    const Gestures* gestures = current();
    return gestures != nullptr ? gestures->m_View : none;
}

std::vector<Finger*> Gestures::GetFingers(const FingerFilter& _filter)
{
    std::vector<Finger*> result;
    for (Finger* finger : fingers())
    {
        // A finger in its up frame is still listed but no longer set, so it is skipped here.
        if (!finger->set || (_filter.ignoreStartedOverGui && finger->startedOverGui) ||
            (_filter.ignoreIsOverGui && finger->isOverGui))
            continue;
        result.push_back(finger);
    }
    // The count must match exactly: with 2 required, three fingers give an empty result, as does
    // one. Zero or less turns the check off.
    if (_filter.requiredFingerCount > 0 && static_cast<int>(result.size()) != _filter.requiredFingerCount)
        result.clear();
    return result;
}

UI::UIEvent<Finger&>& Gestures::OnFingerDown()
{
    return Events().down;
}
UI::UIEvent<Finger&>& Gestures::OnFingerUpdate()
{
    return Events().update;
}
UI::UIEvent<Finger&>& Gestures::OnFingerUp()
{
    return Events().up;
}

bool Gestures::PointOverGui(Vector2 _screen)
{
    const Gestures* gestures = current();
    return PointOverLayers(_screen,
                           gestures != nullptr ? gestures->m_GuiLayerMask : Physics::LayerBit(Layers::UI));
}

// Looks through all the hits and not just the first, so an object on a wanted layer counts even
// when another lies over it. Without an event system the answer is false.
bool Gestures::PointOverLayers(Vector2 _screen, std::uint32_t _layerMask)
{
    UI::EventSystem* system = UI::EventSystem::current();
    if (system == nullptr)
        return false;
    UI::PointerEventData pointer(system);
    pointer.position = _screen;
    std::vector<UI::RaycastResult> results;
    system->RaycastAll(pointer, results);
    return std::any_of(results.begin(), results.end(),
                       [_layerMask](const UI::RaycastResult& _hit)
                       {
                           const GameObject* object = _hit.gameObject.Get();
                           return object != nullptr && (Physics::LayerBit(object->layer()) & _layerMask) != 0;
                       });
}

Vector2 Gestures::GetScreenCenter(const std::vector<Finger*>& _fingers)
{
    return AverageOf(_fingers, &Finger::screenPosition);
}

Vector2 Gestures::GetLastScreenCenter(const std::vector<Finger*>& _fingers)
{
    return AverageOf(_fingers, &Finger::lastScreenPosition);
}

Vector2 Gestures::GetScreenDelta(const std::vector<Finger*>& _fingers)
{
    return GetScreenCenter(_fingers) - GetLastScreenCenter(_fingers);
}

float Gestures::GetScreenSpread(const std::vector<Finger*>& _fingers)
{
    return SpreadOf(_fingers, &Finger::screenPosition);
}

float Gestures::GetLastScreenSpread(const std::vector<Finger*>& _fingers)
{
    return SpreadOf(_fingers, &Finger::lastScreenPosition);
}

float Gestures::GetPinchRatio(const std::vector<Finger*>& _fingers)
{
    // Spread growing from 100 to 200 gives 0.5 here and 2 from GetPinchScale.
    return SpreadRatio(_fingers, true);
}

float Gestures::GetPinchScale(const std::vector<Finger*>& _fingers)
{
    return SpreadRatio(_fingers, false);
}

std::vector<Gestures::Source> Gestures::ReadSources()
{
    std::vector<Source> sources;
    // The down state counts as held as well, so a press that is already released when read still
    // yields a finger for this frame.
    const bool mouseHeld = Input::GetMouseButton(kLeftButton) || Input::GetMouseButtonDown(kLeftButton);
    // The release frame still belongs to the mouse. Otherwise a touch with id 0 could keep the
    // finger set and hide its up event.
    const bool mouseOwnsFinger = mouseHeld || Input::GetMouseButtonUp(kLeftButton);
    if (mouseHeld)
        sources.push_back({kMouseFinger, Input::mousePosition()});
    for (int i = 0; i < Input::touchCount(); ++i)
    {
        const Touch touch = Input::GetTouch(i);
        // An ended touch is left out, so its finger stays unset and UpdateFingers can report it as
        // up.
        if (touch.phase == eTouchPhase::Ended || touch.phase == eTouchPhase::Canceled)
            continue;
        if (touch.fingerId == kMouseFinger && mouseOwnsFinger)
            continue;
        sources.push_back({touch.fingerId, touch.position});
    }
    return sources;
}

Finger& Gestures::FindOrAdd(int _index, Vector2 _position)
{
    for (auto& finger : m_Fingers)
        if (finger->index == _index)
            return *finger;
    // Each finger has its own allocation, so pointers in the view and references held by callers
    // survive growth of the list.
    auto added = std::make_unique<Finger>();
    added->index = _index;
    // All three positions start equal, so a new finger shows no movement in its first frame.
    added->startScreenPosition = added->lastScreenPosition = added->screenPosition = _position;
    m_Fingers.push_back(std::move(added));
    return *m_Fingers.back();
}

void Gestures::RebuildView()
{
    m_View.clear();
    for (auto& finger : m_Fingers)
        m_View.push_back(finger.get());
}

// The order matters: lifted fingers go first, the present state becomes the previous one, and only
// then are the sources read. A finger without a source stays in the list for one frame with set
// false, which is when its up event is raised.
void Gestures::UpdateFingers()
{
    // Fingers that came up last frame leave; the others start the frame as not held.
    std::erase_if(m_Fingers, [](const auto& _finger) { return !_finger->set; });
    for (auto& finger : m_Fingers)
    {
        finger->lastSet = finger->set;
        // A finger lifted this frame gets no new position, so its last and present positions are
        // equal and its delta is zero.
        finger->lastScreenPosition = finger->screenPosition;
        finger->set = false;
    }
    for (const Source& source : ReadSources())
    {
        Finger& finger = FindOrAdd(source.index, source.position);
        finger.set = true;
        finger.screenPosition = source.position;
    }
    for (auto& finger : m_Fingers)
    {
        if (!finger->set)
            continue;
        finger->isOverGui = PointOverGui(finger->screenPosition);
        // Where the finger started is fixed in its down frame; age grows from the frame after
        // that, in unscaled time so a pause does not stop it.
        if (finger->down())
            finger->startedOverGui = finger->isOverGui;
        else
            finger->age += Time::unscaledDeltaTime();
    }
    // Rebuilt before any event, so listeners that query the fingers see this frame's complete
    // list.
    RebuildView();

    // A listener may disable this component: the events stop there.
    for (std::size_t i = 0; i < m_View.size(); ++i)
    {
        Finger* finger = m_View[i];
        if (finger->down() && current() == this)
            Events().down.Invoke(*finger);
        if (finger->set && current() == this)
            Events().update.Invoke(*finger);
        if (finger->up() && current() == this)
            Events().up.Invoke(*finger);
    }
}

} // namespace Engine
