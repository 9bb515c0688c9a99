#pragma once

#include "engine/ui/DrawList.h"

#include <cstddef>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace Engine
{

class TtfFontLibrary;
struct WorldDrawList;

// Paints the world draw list, then the UI draw lists, on an SDL renderer (a window's or a software one):
// geometry through SDL_RenderGeometry with the texture of its sprite key (the key's SVG rasterised at the
// size it is drawn, made once per key and size; else its placeholder art, made once per key), text runs
// through SDL2_ttf, clip rects as SDL clip rects. Engine coordinates (bottom-left origin, y
// up) are flipped to SDL's top-left origin; a vertex uv of (0, 0) is the sprite's bottom-left corner.
class SdlRenderer
{
public:
    // Text images kept for reuse, least recently drawn dropped first.
    static constexpr std::size_t kDefaultTextCacheSize = 512;
    // Vector sprites kept per key and drawn size, least recently drawn dropped first.
    static constexpr std::size_t kVectorCacheSize = 256;
    static constexpr UI::Color kBackground{0x2B / 255.0f, 0x3A / 255.0f, 0x55 / 255.0f, 1.0f};

    struct Stats
    {
        std::size_t spriteTextures = 0; // distinct sprite keys made into textures
        std::size_t cachedTexts = 0;    // text images held now
        std::size_t textRenders = 0;    // text images made since the start (cache misses)
        std::size_t vectorTextures = 0; // vector sprites (per key and size) held now
        std::size_t vectorRenders = 0;  // SVG rasterisations since the start (cache misses)
        std::size_t vectorPixels = 0;   // pixels of the vector sprites held now
    };

    // Both must outlive the renderer.
    SdlRenderer(SDL_Renderer* _renderer, TtfFontLibrary& _fonts,
                std::size_t _textCacheSize = kDefaultTextCacheSize);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the background and paints the lists in order; the caller presents.
    void DrawFrame(const std::vector<UI::DrawList>& _lists);
    // Clears to the world's background (the camera's clear colour, else kBackground), paints the world,
    // then the lists over it.
    void DrawFrame(const WorldDrawList& _world, const std::vector<UI::DrawList>& _lists);
    void Draw(const UI::DrawCommand& _command);

    // The target keeps its pixels between frames (a surface in memory): a frame then paints again only
    // where it differs from the last one (FrameDamage), with the same pixels as a full paint.
    void SetRetainedTarget(bool _retained);
    // Frames painted since the start that were painted only in part (1 when nothing changed: no pixel).
    std::size_t partialFrames() const;
    // True when the lists are the ones last passed here (or painted on a kept target): the target already
    // shows them. Else they become the ones last passed.
    bool Unchanged(const WorldDrawList& _world, const std::vector<UI::DrawList>& _lists);

    Stats stats() const;

private:
    void DrawLists(const std::vector<UI::DrawList>& _lists);
    void DrawWhole(const WorldDrawList& _world, const UI::Color& _background,
                   const std::vector<UI::DrawList>& _lists);

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
