/*
 * Turns touch 0 into taps and taps into selection changes. OnFrame remembers where the touch began
 * and passes a short one to DetectTouch, which rules out UI, then either clears the selection or
 * casts a ray into the world. The selection is a handle shared by these steps, and the objects
 * learn of changes through Select and Deselect.
 */
#include "game/ObjectPicker.h"

#include "game/SelectableObject.h"

#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/world/Camera.h>
#include <engine/world/Gestures.h>
#include <engine/world/Physics.h>

namespace QF::Game
{

void ObjectPicker::OnFrame()
{
    if (Engine::Input::touchCount() == 0)
        return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase == Engine::eTouchPhase::Began)
        touchStartPos = touch.position;
    else if (touch.phase == Engine::eTouchPhase::Ended &&
             (touch.position - touchStartPos).magnitude() < tapThreshold)
        DetectTouch(touch.position);
}

void ObjectPicker::DetectTouch(Engine::Vector2 _screenPosition)
{
    if (IsPointerOverUI(_screenPosition) || IsPointerOverWorldUI(_screenPosition))
        return;
    // With something selected, the tap ends here, so moving to another object takes two taps.
    if (selectedObject)
    {
        ClearSelection();
        return;
    }
    IsPointerOverWorldObject(_screenPosition);
}

bool ObjectPicker::IsPointerOverUI(Engine::Vector2 _screenPosition) const
{
    return Engine::Gestures::PointOverLayers(_screenPosition, uiLayerMask);
}

bool ObjectPicker::IsPointerOverWorldUI(Engine::Vector2 _screenPosition) const
{
    return Engine::Gestures::PointOverLayers(_screenPosition, worldUILayerMask);
}

bool ObjectPicker::IsPointerOverWorldObject(Engine::Vector2 _screenPosition)
{
    const Engine::Camera* camera = m_MainCamera.Get();
    if (camera == nullptr)
        return false;
    // Nearest first; hits at one distance keep the ray cast's order.
    const std::vector<Engine::RaycastHit> hits = Engine::Physics::RaycastAll(
        camera->ScreenPointToRay(_screenPosition), Engine::Physics::kInfinity, worldLayerMask);
    if (hits.empty())
        return false;
    const int ground = Engine::Layers::NameToLayer(kGroundLayerName);
    for (const Engine::RaycastHit& hit : hits)
    {
        Engine::GameObject* object = hit.gameObject();
        if (object == nullptr)
            continue;
        // Hits come nearest first, so stopping at the ground keeps objects behind it out of reach.
        // Other hits without a SelectableObject are passed over, and one behind them can still be
        // picked.
        if (object->layer() == ground)
            break;
        if (auto* selectable = object->GetComponent<SelectableObject>())
        {
            SelectObject(selectable);
            return true;
        }
    }
    // Reached when the ground or only unselectable objects were hit; the result is still true
    // because the ray met something.
    ClearSelection();
    return true;
}

void ObjectPicker::SelectObject(SelectableObject* _object)
{
    SelectableObject* current = selectedObject.Get();
    if (current != nullptr && current != _object)
        current->Deselect();
    if (current == _object)
        return;
    // Stored before Select runs, so OnSelect handlers already see the new object as the selection.
    selectedObject = _object;
    if (_object != nullptr)
        _object->Select();
}

void ObjectPicker::ClearSelection()
{
    SelectableObject* current = selectedObject.Get();
    if (current == nullptr)
        return;
    // The handle is reset after the event, so OnDeselect handlers still find the old object in
    // selectedObject.
    current->Deselect();
    selectedObject.Reset();
}

} // namespace QF::Game
