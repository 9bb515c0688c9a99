#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

namespace Engine::UI
{
class RawImage;
}

namespace QF::Game::UI
{

// Slides a raw image's texture at a constant speed, in game time: a repeating pattern that drifts.
class UIScroller final : public Engine::Component
{
public:
    // Scene settings.
    Engine::Handle<Engine::UI::RawImage> _image;
    // Texture-coordinate units per second along x and y.
    float _x = 0;
    float _y = 0;

protected:
    void OnFrame() override;
};

} // namespace QF::Game::UI
