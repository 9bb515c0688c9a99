/*
 * Gives UI tests a known screen size and font metrics, builders for canvases and child rects, a
 * log of hook calls and comparisons with a tolerance. A test usually makes a canvas, hangs rects
 * under its object, then compares the resulting geometry. Screen size, font metrics and the hook
 * log are static state, so they outlast a single fixture object.
 */
#pragma once

#include "EngineFixture.h"

#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <string>
#include <vector>

namespace CoreUi
{

using namespace Engine;
using namespace Engine::UI;

// An absolute tolerance: against an expected 100, 100.0005 passes and 100.002 fails.
inline constexpr float kEps = 1e-3f;

// A clean engine on a 1080×1920 screen with the fallback font metrics.
class UiTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Set after the base set-up, so this size holds when the test body starts, whatever the
        // base did.
        Screen::SetSize(1080, 1920);
        SetFontMetrics(nullptr);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        // The size outlives the fixture; without this, later tests in the same process would start
        // at 1080×1920.
        Screen::SetSize(540, 960);
    }

    // An overlay canvas (scale factor 1 on the 1080×1920 screen) placed at once.
    static Canvas& MakeCanvas(const std::string& _name = "Canvas", int _sortingOrder = 0)
    {
        RectTransform& rt = RectTransform::CreateObject(_name);
        Canvas& canvas = *rt.gameObject().AddComponent<Canvas>();
        canvas.SetSortingOrder(_sortingOrder);
        // Updates at once, without running a frame. Rects added afterwards are not covered by this
        // pass.
        Canvas::ForceUpdateCanvases();
        return canvas;
    }

    // A child rect: anchors, pivot, anchored position and size delta.
    static RectTransform& MakeRect(GameObject& _parent, const std::string& _name,
                                   Vector2 _anchorMin = {0.5f, 0.5f}, Vector2 _anchorMax = {0.5f, 0.5f},
                                   Vector2 _size = {100, 100}, Vector2 _position = {0, 0},
                                   Vector2 _pivot = {0.5f, 0.5f})
    {
        RectTransform& rt = RectTransform::CreateObject(_name, &_parent);
        rt.SetAnchors(_anchorMin, _anchorMax);
        rt.SetPivot(_pivot);
        rt.SetSizeDelta(_size);
        rt.SetAnchoredPosition(_position);
        return rt;
    }
};

// Records the canvas hooks as "<object>:<Hook>".
class CanvasHookRecorder : public UIBehaviour
{
public:
    static std::vector<std::string>& Journal()
    {
        // One list shared by every recorder, in call order, so a test comparing all of it must
        // first clear what earlier steps logged.
        static std::vector<std::string> journal;
        return journal;
    }

protected:
    void OnRectResized() override { Journal().push_back(gameObject().name + ":RectResized"); }
    void OnCanvasGroupChanged() override { Journal().push_back(gameObject().name + ":CanvasGroupChanged"); }
};

// Failures are non-fatal, so both axes are reported, each labelled with `_what`.
inline void ExpectNear(Vector2 _actual, Vector2 _expected, const char* _what)
{
    EXPECT_NEAR(_actual.x, _expected.x, kEps) << _what << " x";
    EXPECT_NEAR(_actual.y, _expected.y, kEps) << _what << " y";
}

inline void ExpectRect(const Rect& _actual, const Rect& _expected, const char* _what)
{
    EXPECT_NEAR(_actual.x, _expected.x, kEps) << _what << " x";
    EXPECT_NEAR(_actual.y, _expected.y, kEps) << _what << " y";
    EXPECT_NEAR(_actual.width, _expected.width, kEps) << _what << " width";
    EXPECT_NEAR(_actual.height, _expected.height, kEps) << _what << " height";
}

} // namespace CoreUi
