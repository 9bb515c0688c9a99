#pragma once

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/DrawList.h"

namespace Engine::UI
{

class Graphic;

// Running colour fades of graphics' canvasRenderer colours, advanced once per frame by the canvas update.
class CrossFadeTweens
{
public:
    struct Fade
    {
        Handle<Graphic> graphic;
        Color start;
        Color target;
        TimeUnits duration = 0;
        TimeUnits elapsed = 0;
        bool unscaled = false;
        bool useRGB = true;
        bool useAlpha = true;
        std::int64_t startFrame = 0;
    };

    // Replaces a running fade of the same graphic.
    static void Start(Fade _fade);
    static void Stop(const Graphic& _graphic);
    // Fades started in the current frame begin to move in the next one.
    static void Tick();
    static void Clear();
    static std::size_t Count();
};

} // namespace Engine::UI
