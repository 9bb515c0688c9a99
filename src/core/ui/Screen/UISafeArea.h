#pragma once

#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/ui/UIBehaviour.h>

namespace Engine::UI
{
class RectTransform;
}

namespace QF::UI::Core::Components
{

// How far a loaded ad banner raises the bottom edge of a window's safe area: pixels of a screen of the canvas
// scaler's reference height (BANNER_REFERENCE_HEIGHT), in proportion on others.
inline constexpr float BANNER_HEIGHT = 168.0f;
inline constexpr float BANNER_REFERENCE_HEIGHT = 1920.0f;

// Keeps its own rectangle inside the device's safe area, every frame while enabled: the anchors follow the
// safe area (within the ranges, as fractions of the screen), the offsets stay. The bottom edge is raised by
// bannerHeight, which the owning window sets while a banner is loaded.
class UISafeArea : public Engine::UI::UIBehaviour
{
public:
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool _value) { horizontal = _value; }
    Engine::Vector2 HorizontalRange() const { return horizontalRange; }
    void SetHorizontalRange(Engine::Vector2 _value) { horizontalRange = _value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool _value) { vertical = _value; }
    Engine::Vector2 VerticalRange() const { return verticalRange; }
    void SetVerticalRange(Engine::Vector2 _value) { verticalRange = _value; }
    float BannerHeight() const { return bannerHeight; }
    void SetBannerHeight(float _bannerHeight) { bannerHeight = _bannerHeight; }

    void UpdateSafeArea();

protected:
    void OnFrame() override { UpdateSafeArea(); }

private:
    bool horizontal = true;
    Engine::Vector2 horizontalRange{0.0f, 1.0f};
    bool vertical = true;
    Engine::Vector2 verticalRange{0.0f, 1.0f};
    Engine::Handle<Engine::UI::RectTransform> cachedRectTransform;
    bool cachedRectTransformSet = false;
    float bannerHeight = 0.0f;
};

} // namespace QF::UI::Core::Components
