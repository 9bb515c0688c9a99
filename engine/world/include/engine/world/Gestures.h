#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UIEvent.h"
#include "engine/world/Finger.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

// Which fingers a gesture reads.
struct FingerFilter
{
    bool ignoreStartedOverGui = true;
    bool ignoreIsOverGui = false;
    // When above 0, exactly this many fingers must pass, else the filter passes none.
    int requiredFingerCount = 0;
};

// The gesture layer: the fingers on the screen, their events, and gesture maths over a set of fingers.
//
// The Gestures component (one in the scene; the last one enabled is current) updates the finger list once
// per frame in the SceneOperations phase, after the backend has written Engine::Input and before any
// OnFrame. Fingers come from the touches; on the desktop the left mouse button is finger 0 while it is held
// (a press and release inside one frame holds it for that frame). While the mouse drives finger 0, a touch 0
// is ignored: it is the UI input module's mouse simulation of that same press.
//
// Events, per finger in list order: OnFingerDown on its down frame, OnFingerUpdate on every frame it is
// held (the down frame included), OnFingerUp on the frame it comes up.
//
// IsOverGui: the event system's ray cast at the finger hits an object on a GUI layer (guiLayerMask, by
// default the "UI" layer), so world-space labels on other layers and world colliders do not count.
class Gestures : public Component
{
public:
    Gestures();
    Gestures(const Gestures& _other);
    ~Gestures() override;

    static Gestures* current();

    std::uint32_t guiLayerMask() const { return m_GuiLayerMask; }
    void SetGuiLayerMask(std::uint32_t _mask) { m_GuiLayerMask = _mask; }

    // Listed fingers of the current component (held ones and those that came up this frame).
    static const std::vector<Finger*>& fingers();
    // Held fingers that pass the filter.
    static std::vector<Finger*> GetFingers(const FingerFilter& _filter = {});

    static UI::UIEvent<Finger&>& OnFingerDown();
    static UI::UIEvent<Finger&>& OnFingerUpdate();
    static UI::UIEvent<Finger&>& OnFingerUp();

    // Whether a UI object on the current component's GUI layers lies under the screen point.
    static bool PointOverGui(Vector2 _screen);
    // Whether the current event system's ray cast at the screen point hits an object on one of the layers
    // (bit i for layer i); false without an event system.
    static bool PointOverLayers(Vector2 _screen, std::uint32_t _layerMask);

    // ---- gesture maths
    static Vector2 GetScreenCenter(const std::vector<Finger*>& _fingers);
    static Vector2 GetLastScreenCenter(const std::vector<Finger*>& _fingers);
    // Average movement since the previous frame; zero for no fingers.
    static Vector2 GetScreenDelta(const std::vector<Finger*>& _fingers);
    // Average distance of the fingers from their centre.
    static float GetScreenSpread(const std::vector<Finger*>& _fingers);
    static float GetLastScreenSpread(const std::vector<Finger*>& _fingers);
    // Previous spread over current spread: below 1 while the fingers spread apart. 1 with fewer than two
    // fingers or when either spread is zero.
    static float GetPinchRatio(const std::vector<Finger*>& _fingers);
    // The inverse, current over previous spread: above 1 while spreading. 1 in the same cases.
    static float GetPinchScale(const std::vector<Finger*>& _fingers);

    // One update from Engine::Input (the frame hook calls it on the current component).
    void UpdateFingers();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Source
    {
        int index;
        Vector2 position;
    };
    static std::vector<Source> ReadSources();
    Finger& FindOrAdd(int _index, Vector2 _position);
    void RebuildView();

    std::vector<std::unique_ptr<Finger>> m_Fingers;
    std::vector<Finger*> m_View;
    std::uint32_t m_GuiLayerMask;
    int m_HookId = 0;
};

} // namespace Engine
