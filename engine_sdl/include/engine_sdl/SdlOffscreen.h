#pragma once

#include "engine_sdl/RgbaImage.h"
#include "engine_sdl/SdlRenderer.h"

#include "engine/ui/DrawList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class TtfFontLibrary;
struct WorldDrawList;

// Headless drawing: SDL's software renderer on a surface in memory. Needs no window, display or video
// driver; the same draw lists give the same pixels.
class SdlOffscreen
{
public:
    // `_fonts` must outlive this.
    SdlOffscreen(int _width, int _height, TtfFontLibrary& _fonts,
                 std::size_t _textCacheSize = SdlRenderer::kDefaultTextCacheSize);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // False (with the reason in `error()`) when the surface or renderer could not be made.
    bool IsOpen() const;
    const std::string& error() const;

    // Clears and paints the lists.
    void Render(const std::vector<UI::DrawList>& _lists);
    // Clears, paints the world, then the lists over it.
    void Render(const WorldDrawList& _world, const std::vector<UI::DrawList>& _lists);
    // The current frame: CurrentWorldDrawList(), then UI::CurrentDrawLists().
    void RenderCurrentFrame();
    RgbaImage Pixels() const;
    // Only while open.
    SdlRenderer& renderer();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
