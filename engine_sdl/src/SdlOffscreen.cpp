/*
 * Renders frames into a memory surface through a software renderer, without a window, so the
 * result can be read back as an image. The constructor builds surface, renderer and painter in
 * turn; if one of the first two fails there is no painter, Render does nothing and error() holds
 * the reason. The painter is told that the target keeps its pixels, which lets it repaint just the
 * changed parts.
 */
#include "engine_sdl/SdlOffscreen.h"

#include "SurfaceImage.h"

#include "engine/world/WorldDrawList.h"

#include <SDL.h>

namespace Engine
{

struct SdlOffscreen::Impl
{
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> painter;
    std::string error;
};

SdlOffscreen::SdlOffscreen(int _width, int _height, TtfFontLibrary& _fonts, std::size_t _textCacheSize)
    : m_Impl(std::make_unique<Impl>())
{
    m_Impl->surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_Impl->surface != nullptr)
        m_Impl->renderer = SDL_CreateSoftwareRenderer(m_Impl->surface);
    // Covers both failures: without a surface the renderer was not attempted and is still null.
    if (m_Impl->renderer == nullptr)
    {
        m_Impl->error = SDL_GetError();
        return;
    }
    m_Impl->painter = std::make_unique<SdlRenderer>(m_Impl->renderer, _fonts, _textCacheSize);
    // The surface keeps its pixels: later frames paint only what changed.
    m_Impl->painter->SetRetainedTarget(true);
}

SdlOffscreen::~SdlOffscreen()
{
    // The painter's textures belong to the renderer, and the renderer draws into the surface, so
    // they go in that order.
    m_Impl->painter.reset();
    if (m_Impl->renderer != nullptr)
        SDL_DestroyRenderer(m_Impl->renderer);
    if (m_Impl->surface != nullptr)
        SDL_FreeSurface(m_Impl->surface);
}

bool SdlOffscreen::IsOpen() const
{
    return m_Impl->painter != nullptr;
}

const std::string& SdlOffscreen::error() const
{
    return m_Impl->error;
}

void SdlOffscreen::Render(const std::vector<UI::DrawList>& _lists)
{
    if (!IsOpen())
        return;
    m_Impl->painter->DrawFrame(_lists);
    // Flushes SDL's queued drawing into the surface, where Pixels() reads it.
    SDL_RenderPresent(m_Impl->renderer);
}

void SdlOffscreen::Render(const WorldDrawList& _world, const std::vector<UI::DrawList>& _lists)
{
    if (!IsOpen())
        return;
    m_Impl->painter->DrawFrame(_world, _lists);
    SDL_RenderPresent(m_Impl->renderer);
}

void SdlOffscreen::RenderCurrentFrame()
{
    Render(CurrentWorldDrawList(), UI::CurrentDrawLists());
}

RgbaImage SdlOffscreen::Pixels() const
{
    return ImageFromSurface(m_Impl->surface);
}

// Needs IsOpen(): there is no painter to return otherwise.
SdlRenderer& SdlOffscreen::renderer()
{
    return *m_Impl->painter;
}

} // namespace Engine
