/*
 * Keeps the running colour fades in one static list and moves them forward in Tick. A fade blends
 * from its start colour to its target by elapsed time over duration and writes the result to the
 * graphic's canvasRenderer, leaving the channels it does not use as they are. Start stops an older
 * fade of the same graphic first, so a graphic has at most one entry.
 */
#include "CrossFadeTweens.h"

#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

namespace Engine::UI
{
namespace
{

struct State
{
    std::vector<CrossFadeTweens::Fade> fades;
    std::int64_t lastTickFrame = -1;
};

State& Get()
{
    static State state;
    return state;
}

Color Blend(const CrossFadeTweens::Fade& _fade, Color _current, float _t)
{
    const Color c = Color::Lerp(_fade.start, _fade.target, _t);
    if (_fade.useRGB)
        _current = {c.r, c.g, c.b, _current.a};
    if (_fade.useAlpha)
        _current.a = c.a;
    return _current;
}

} // namespace

void CrossFadeTweens::Start(Fade _fade)
{
    // The handle must resolve here, because it is dereferenced before the fade is stored.
    Stop(*_fade.graphic.Get());
    Get().fades.push_back(std::move(_fade));
}

void CrossFadeTweens::Stop(const Graphic& _graphic)
{
    std::erase_if(Get().fades, [&](const Fade& _f) { return _f.graphic.Get() == &_graphic; });
}

void CrossFadeTweens::Tick()
{
    State& state = Get();
    // A second call in the same frame does nothing, so no fade advances twice.
    if (state.lastTickFrame == Time::frameCount())
        return;
    state.lastTickFrame = Time::frameCount();
    std::erase_if(state.fades,
                  [](Fade& _f)
                  {
                      Graphic* graphic = _f.graphic.Get();
                      if (graphic == nullptr)
                          return true;
                      if (_f.startFrame == Time::frameCount())
                          return false;
                      _f.elapsed += _f.unscaled ? Time::UnscaledDeltaUnits() : Time::DeltaUnits();
                      // The last step uses exactly 1, so a fade lands on its target even when a
                      // frame overshoots: elapsed 130 of 100 gives 1, not 1.3.
                      const bool done = _f.elapsed >= _f.duration;
                      const float t =
                          done ? 1.0f : static_cast<float>(_f.elapsed) / static_cast<float>(_f.duration);
                      CanvasRenderer& renderer = graphic->canvasRenderer();
                      renderer.SetColor(Blend(_f, renderer.GetColor(), t));
                      return done;
                  });
}

void CrossFadeTweens::Clear()
{
    Get().fades.clear();
    Get().lastTickFrame = -1;
}

std::size_t CrossFadeTweens::Count()
{
    return Get().fades.size();
}

} // namespace Engine::UI
