#pragma once

#include "core/singletons/SingletonComponent.h"

#include <engine/Math.h>
#include <engine/Object.h>

#include <cstdint>
#include <string_view>

namespace Engine
{
class Camera;
}

namespace QF::Game
{

class SelectableObject;

// Selects world objects by short taps. Touch 0 is polled every frame: a touch that ends less than
// tapThreshold pixels from where it began is a tap. A tap over screen or world UI belongs to the UI; any
// other tap only clears a selection when there is one, and otherwise selects the nearest selectable object
// under it (the "Ground" layer hides what lies behind it) or clears.
class ObjectPicker : public Core::Utilities::SingletonComponent<ObjectPicker>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::ObjectPicker";
    static constexpr float kDefaultTapThreshold = 20.0f;
    static constexpr std::string_view kGroundLayerName = "Ground";

    Engine::Handle<SelectableObject> selectedObject;
    // Scene settings (bit i for layer i).
    std::uint32_t uiLayerMask = 0;
    std::uint32_t worldLayerMask = 0;
    std::uint32_t worldUILayerMask = 0;
    // Screen pixels where the current touch 0 began.
    Engine::Vector2 touchStartPos;
    // Pixels a tap may travel (strictly less).
    float tapThreshold = kDefaultTapThreshold;
    Engine::Handle<Engine::Camera> m_MainCamera;

    // Makes `_object` the selection: the old one is deselected first; the same object again raises nothing.
    void SelectObject(SelectableObject* _object);
    // Deselects the selection, if any.
    void ClearSelection();

    // The steps of a tap at a screen position (pixels).
    void DetectTouch(Engine::Vector2 _screenPosition);
    bool IsPointerOverUI(Engine::Vector2 _screenPosition) const;
    bool IsPointerOverWorldUI(Engine::Vector2 _screenPosition) const;
    // Selects what the ray meets first, or clears; false only when the ray hits nothing.
    bool IsPointerOverWorldObject(Engine::Vector2 _screenPosition);

protected:
    void OnFrame() override;
};

} // namespace QF::Game
