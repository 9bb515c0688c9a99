/*
 * Drives UI input from the frame loop. The system enabled last is the current one, and only that
 * one acts in Tick: it updates its active input modules, takes the first of them, switches over if
 * that differs from the one in use, and lets it process. RaycastAll gathers the hits of the
 * enabled raycasters and sorts them nearest first. SetSelectedGameObject moves the selection and
 * tells the old and the new object about it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

namespace Engine::UI
{
namespace
{

// Enabled event systems, oldest first; the last one is current.
std::vector<EventSystem*>& Enabled()
{
    static std::vector<EventSystem*> systems;
    return systems;
}

// Sort key of a hit: larger keys are nearer the viewer. Distance and index count the other way.
auto SortKey(const RaycastResult& _result)
{
    const BaseRaycaster* module = _result.module.Get();
    // Compared from left to right, so a field only counts when those before it are equal: sorting
    // order 1 with depth 0 beats order 0 with depth 9. A hit whose module is gone falls to the
    // end.
    return std::make_tuple(module != nullptr ? module->sortOrderPriority() : INT_MIN,
                           module != nullptr ? module->renderOrderPriority() : INT_MIN,
                           module != nullptr ? module->eventCameraDepth() : 0.0f, _result.sortingLayer,
                           _result.sortingOrder, _result.depth, -_result.distance, -_result.index);
}

} // namespace

// Only the settings are copied; the selection, the current module and the frame hook stay with the
// original.
EventSystem::EventSystem(const EventSystem& _other)
    : Component(_other), m_FirstSelected(_other.m_FirstSelected), m_DragThreshold(_other.m_DragThreshold),
      m_SendNavigationEvents(_other.m_SendNavigationEvents)
{
}

EventSystem::~EventSystem()
{
    std::erase(Enabled(), this);
}

EventSystem* EventSystem::current()
{
    const auto& systems = Enabled();
    return systems.empty() ? nullptr : systems.back();
}

BaseInputModule* EventSystem::currentInputModule() const
{
    return m_CurrentModule.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* _selected, BaseEventData* _eventData)
{
    // OnDeselect and OnSelect handlers may call back into this method; such a nested change is
    // logged and dropped, so the two events stay paired.
    if (m_SelectionGuard)
    {
        Debug::LogError(fmt::format("Selection of {0} refused: another selection change is running",
                                    _selected != nullptr ? _selected->name : std::string("nothing")));
        return;
    }
    GameObject* previous = m_CurrentSelected.Get();
    if (previous == _selected)
        return;

    m_SelectionGuard = true;
    BaseEventData local(this);
    BaseEventData& data = _eventData != nullptr ? *_eventData : local;
    ExecuteEvents::Execute(previous, data, &IDeselectHandler::OnDeselect);
    // Set between the two events: the old object is still selected during OnDeselect, and the new
    // one already is during OnSelect.
    m_CurrentSelected = _selected;
    ExecuteEvents::Execute(_selected, data, &ISelectHandler::OnSelect);
    m_SelectionGuard = false;
}

void EventSystem::RaycastAll(const PointerEventData& _eventData, std::vector<RaycastResult>& _results) const
{
    _results.clear();
    // Copied: a raycaster may be enabled or disabled by what it touches.
    const std::vector<BaseRaycaster*> raycasters = BaseRaycaster::All();
    // The enabled state is tested at each raycaster's turn, so one disabled earlier in this loop
    // is left out.
    for (BaseRaycaster* raycaster : raycasters)
        if (raycaster->isActiveAndEnabled())
            raycaster->Raycast(_eventData, _results);
    std::stable_sort(_results.begin(), _results.end(),
                     [](const RaycastResult& _a, const RaycastResult& _b)
                     { return SortKey(_a) > SortKey(_b); });
}

bool EventSystem::IsPointerOverGameObject(int _pointerId) const
{
    const BaseInputModule* module = currentInputModule();
    return module != nullptr && module->IsPointerOverGameObject(_pointerId);
}

float EventSystem::DragThresholdPixels() const
{
    // At twice the reference dpi a threshold of 10 becomes 20 pixels; at or below the reference it
    // stays 10.
    const float density = std::max(1.0f, Screen::dpi() / kReferenceDpi);
    return static_cast<float>(m_DragThreshold) * density;
}

void EventSystem::Tick()
{
    if (current() != this)
        return;
    BaseInputModule* chosen = nullptr;
    for (BaseInputModule* module : gameObject().GetComponents<BaseInputModule>())
    {
        if (!module->isActiveAndEnabled())
            continue;
        // Every active module is updated, including those that are not chosen.
        module->UpdateModule();
        if (chosen == nullptr)
            chosen = module;
    }
    BaseInputModule* previous = currentInputModule();
    if (previous != chosen)
    {
        if (previous != nullptr)
            previous->DeactivateModule();
        // Set before ActivateModule, so the new module already counts as current while it starts
        // up.
        m_CurrentModule = chosen;
        if (chosen != nullptr)
            chosen->ActivateModule();
    }
    if (chosen != nullptr)
        chosen->Process();
}

void EventSystem::OnEnabled()
{
    // Removing first moves a system that is already listed to the end, where it is current, and
    // prevents a double entry.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    m_HookId = FrameLoop::AddHook(eFramePhase::SceneOperations, [this] { Tick(); });
}

void EventSystem::OnDisabled()
{
    // The hook captured `this`, so it goes before anything else is taken down.
    FrameLoop::RemoveHook(m_HookId);
    m_HookId = 0;
    if (BaseInputModule* module = currentInputModule())
        module->DeactivateModule();
    m_CurrentModule.Reset();
    std::erase(Enabled(), this);
}

} // namespace Engine::UI
