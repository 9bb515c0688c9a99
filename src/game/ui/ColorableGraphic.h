#pragma once

#include <engine/Object.h>
#include <engine/ui/DrawList.h>
#include <engine/ui/Graphic.h>

namespace QF::Game::UI
{

// A graphic (image or text) with the colour it has by default, so its owner can tint it and bring it back.
// Owners copy each graphic's colour into DefaultColor when their window is created.
struct ColorableGraphic
{
    Engine::Handle<Engine::UI::Graphic> Graphic;
    Engine::UI::Color DefaultColor{1, 1, 1, 1};

    // DefaultColor = the graphic's colour now; nothing without a graphic.
    void RememberDefaultColor()
    {
        if (const Engine::UI::Graphic* graphic = Graphic.Get())
            DefaultColor = graphic->color();
    }
    void SetColor(Engine::UI::Color _color) const
    {
        if (Engine::UI::Graphic* graphic = Graphic.Get())
            graphic->SetColor(_color);
    }
    void RestoreDefaultColor() const { SetColor(DefaultColor); }
};

} // namespace QF::Game::UI
