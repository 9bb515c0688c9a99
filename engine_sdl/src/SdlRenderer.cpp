/*
 * Paints a frame, the world's geometry and then the UI lists in order, with an SDL renderer. Each
 * command is clipped and drawn either as triangles with an optional sprite texture or as an image
 * of its text. Textures are made on first use: placeholders stay for the renderer's life, while
 * text and vector art sit in caches that drop the least recently drawn. On a target that keeps its
 * pixels, DrawFrame compares the frame with the last one and repaints the changed rects; otherwise
 * it paints everything. Engine coordinates have y up, so y is flipped against outputHeight, which
 * must be current before drawing.
 */
#include "engine_sdl/SdlRenderer.h"

#include "FrameDamage.h"
#include "SurfaceImage.h"

#include "engine_sdl/SpriteRasterizer.h"
#include "engine_sdl/TtfFontLibrary.h"

#include "engine/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/world/WorldDrawList.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Engine
{
namespace
{

struct CachedImage
{
    std::string key;
    SDL_Texture* texture = nullptr; // nullptr: nothing to draw (kept so it is not remade)
    int width = 0;
    int height = 0;
};

// Textures by key, least recently drawn dropped first once more than `capacity` are held.
class ImageCache
{
public:
    explicit ImageCache(std::size_t _capacity) : m_Capacity(_capacity) {}
    // A copy would destroy the same textures twice, and its index would point into the other list.
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;
    ~ImageCache()
    {
        for (CachedImage& image : m_Images)
            if (image.texture != nullptr)
                SDL_DestroyTexture(image.texture);
    }

    // Marks it the most recently drawn.
    const CachedImage* Find(const std::string& _key)
    {
        auto found = m_Index.find(_key);
        if (found == m_Index.end())
            return nullptr;
        // Splicing moves the node without copying it, so the iterators in m_Index stay valid.
        m_Images.splice(m_Images.begin(), m_Images, found->second);
        return &m_Images.front();
    }

    // Takes ownership of the texture. The key must not be held yet, so call Find first. The
    // returned reference lasts until a later Add drops the entry.
    const CachedImage& Add(std::string _key, SDL_Texture* _texture, int _width, int _height)
    {
        m_Images.push_front(CachedImage{std::move(_key), _texture, _width, _height});
        // Reads the key from the new node, as _key has been moved from.
        m_Index.emplace(m_Images.front().key, m_Images.begin());
        // The newest entry is kept even with capacity 0, because the caller is about to draw it.
        while (m_Images.size() > m_Capacity && m_Images.size() > 1)
        {
            if (m_Images.back().texture != nullptr)
                SDL_DestroyTexture(m_Images.back().texture);
            // The key lives in the node, so the index entry goes before the node does.
            m_Index.erase(m_Images.back().key);
            m_Images.pop_back();
        }
        return m_Images.front();
    }

    std::size_t size() const { return m_Images.size(); }
    std::size_t pixels() const
    {
        std::size_t total = 0;
        for (const CachedImage& image : m_Images)
            total += static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
        return total;
    }

private:
    std::size_t m_Capacity;
    std::list<CachedImage> m_Images; // most recently drawn first
    std::unordered_map<std::string, std::list<CachedImage>::iterator> m_Index;
};

SDL_Color ToSdl(const UI::Color& _color)
{
    const Rgba8 c = Rgba8::From(_color);
    return {c.r, c.g, c.b, c.a};
}

} // namespace

struct SdlRenderer::Impl
{
    SDL_Renderer* renderer = nullptr;
    TtfFontLibrary* fonts = nullptr;
    // Refreshed from the renderer at the start of DrawFrame on a kept target, of Unchanged and of
    // Draw.
    int outputHeight = 0;
    // Placeholders by sprite key; ~SdlRenderer destroys them.
    std::unordered_map<std::string, SDL_Texture*> sprites;
    ImageCache texts;
    std::size_t textRenders = 0;
    // Vector art by key and drawn size; keys whose SVG drew nothing keep their placeholder.
    ImageCache vectors{kVectorCacheSize};
    std::unordered_set<std::string> brokenVectors;
    std::size_t vectorRenders = 0;
    // Refilled for each geometry command; kept as a member to reuse its memory.
    std::vector<SDL_Vertex> vertices;
    bool retained = false;
    FrameDamage damage;
    std::size_t partialFrames = 0;
    // The whole world's vertices, converted once per partial frame and shared by its regions;
    // worldIndices picks the triangles for one region.
    std::vector<SDL_Vertex> worldVertices;
    std::vector<int> worldIndices;

    explicit Impl(std::size_t _textCacheSize) : texts(_textCacheSize) {}
    SDL_Texture* SpriteTexture(const UI::DrawCommand& _command);
    SDL_Texture* PlaceholderTexture(const std::string& _key);
    SDL_Texture* VectorTexture(const std::string& _key, const std::string& _svg, DrawnSize _size);
    const CachedImage& Text(const UI::DrawCommand& _command);
    SDL_Rect TextRect(const UI::DrawCommand& _command);
    // The command's clip, cut to `_region` when one is given.
    bool ApplyClip(const std::optional<UI::Rect>& _clip, const SDL_Rect* _region = nullptr);
    void DrawRegion(const SDL_Rect& _region, const WorldDrawList& _world, const UI::Color& _background,
                    const std::vector<UI::DrawList>& _lists);
    void DrawGeometry(const UI::DrawCommand& _command);
    void DrawText(const UI::DrawCommand& _command);
    void Clear(const UI::Color& _background);
};

void SdlRenderer::Impl::Clear(const UI::Color& _background)
{
    // The world's geometry may carry no clip of its own, so one left from earlier drawing must not
    // remain.
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Color background = ToSdl(_background);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer);
    // Geometry without a texture takes its blending from this mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// A sprite with vector art is drawn from its SVG rasterised at the size it is drawn; any other from its
// placeholder art.
SDL_Texture* SdlRenderer::Impl::SpriteTexture(const UI::DrawCommand& _command)
{
    // An empty key means no texture: the geometry is filled with its vertex colours alone.
    const std::string& key = _command.sprite;
    if (key.empty())
        return nullptr;
    if (!brokenVectors.contains(key))
        if (const std::string* svg = UI::GetSpriteVectorArt(key))
            if (SDL_Texture* texture = VectorTexture(key, *svg, DrawnSpriteSize(_command)))
                return texture;
    // Also reached when the drawn size is empty or the vector art gave no texture.
    return PlaceholderTexture(key);
}

// Makes the texture on the first request. A null result stays in the map too, so a failure is not
// tried again on each draw.
SDL_Texture* SdlRenderer::Impl::PlaceholderTexture(const std::string& _key)
{
    auto [it, added] = sprites.emplace(_key, nullptr);
    if (added)
        it->second = TextureFromImage(renderer, RasterizeSprite(_key, fonts));
    return it->second;
}

// Rasterises per size, so a sprite drawn at 32x32 and at 64x64 has two entries. An empty size
// returns null without marking the art as broken, since another size may work.
SDL_Texture* SdlRenderer::Impl::VectorTexture(const std::string& _key, const std::string& _svg,
                                              DrawnSize _size)
{
    if (_size.width <= 0 || _size.height <= 0)
        return nullptr;
    // The separator character keeps the sprite key and the size from running together.
    std::string cacheKey = fmt::format("{0}\x1f{1}x{2}", _key, _size.width, _size.height);
    if (const CachedImage* found = vectors.Find(cacheKey))
        return found->texture;
    const RgbaImage image = RasterizeSvg(_svg, _size.width, _size.height);
    ++vectorRenders;
    if (image.empty())
    {
        // Marks the sprite at every size, so the rasterising and the warning are not repeated each
        // frame.
        brokenVectors.insert(_key);
        Debug::LogWarning(
            fmt::format("The SVG of sprite \"{0}\" draws nothing: drawn as its placeholder", _key));
        return nullptr;
    }
    return vectors.Add(std::move(cacheKey), TextureFromImage(renderer, image), image.width, image.height)
        .texture;
}

// Returns the image of a text, rendering it on a cache miss. The colour is baked into the image
// and is therefore part of the key: opaque red adds ff0000ff. Use the reference before the next
// call, which may drop the entry.
const CachedImage& SdlRenderer::Impl::Text(const UI::DrawCommand& _command)
{
    const Rgba8 color = Rgba8::From(_command.textColor);
    std::string key = fmt::format("{}\x1f{}\x1f{:02x}{:02x}{:02x}{:02x}\x1f{}", _command.font,
                                  _command.fontSize, color.r, color.g, color.b, color.a, _command.text);
    if (const CachedImage* found = texts.Find(key))
        return *found;
    const RgbaImage image = fonts->RenderText(_command.font, _command.fontSize, _command.text, color);
    ++textRenders;
    return texts.Add(std::move(key), TextureFromImage(renderer, image), image.width, image.height);
}

// False when the clip leaves nothing visible.
bool SdlRenderer::Impl::ApplyClip(const std::optional<UI::Rect>& _clip, const SDL_Rect* _region)
{
    if (!_clip)
    {
        // Without a region this passes null, which turns clipping off.
        SDL_RenderSetClipRect(renderer, _region);
        return true;
    }
    // Edges round to the nearest pixel boundary, so touching masks neither overlap nor leave a gap.
    const long left = std::lround(_clip->x);
    const long right = std::lround(_clip->xMax());
    const long bottom = std::lround(_clip->y);
    const long top = std::lround(_clip->yMax());
    // A clip that rounds to no width or height would draw nothing, so the command is skipped.
    if (right <= left || top <= bottom)
        return false;
    // The flip puts the clip's top edge first: with an output height of 600, a clip from y = 100
    // to y = 150 starts at row 450 and is 50 high.
    SDL_Rect rect{static_cast<int>(left), outputHeight - static_cast<int>(top),
                  static_cast<int>(right - left), static_cast<int>(top - bottom)};
    if (_region != nullptr && SDL_IntersectRect(&rect, _region, &rect) != SDL_TRUE)
        return false;
    SDL_RenderSetClipRect(renderer, &rect);
    return true;
}

// Gives the pixels a text covers for the damage comparison. The size comes from the rendered
// image, so asking for it also fills the text cache. The placement must match DrawText: if text
// were drawn outside this rect, a partial paint could leave old pixels behind.
SDL_Rect SdlRenderer::Impl::TextRect(const UI::DrawCommand& _command)
{
    if (_command.text.empty() || _command.fontSize <= 0)
        return {0, 0, 0, 0};
    const CachedImage& text = Text(_command);
    if (text.texture == nullptr)
        return {0, 0, 0, 0};
    const float top = _command.baseline.y + fonts->Ascent(_command.font, _command.fontSize);
    // One pixel of margin on each side: an image 20 wide at x = 5 gives x = 4 and width 22.
    return {static_cast<int>(std::lround(_command.baseline.x)) - 1,
            outputHeight - static_cast<int>(std::lround(top)) - 1, text.width + 2, text.height + 2};
}

// Paints everything that reaches `_region` there, in paint order: the background, the world's items whose
// box meets it (one geometry call), then the commands whose box meets it, each cut to the region.
void SdlRenderer::Impl::DrawRegion(const SDL_Rect& _region, const WorldDrawList& _world,
                                   const UI::Color& _background, const std::vector<UI::DrawList>& _lists)
{
    SDL_RenderSetClipRect(renderer, &_region);
    const SDL_Color background = ToSdl(_background);
    // The background must replace the old pixels; with blending on, a translucent one would let
    // the previous frame show through.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(renderer, &_region);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    worldIndices.clear();
    // These rects come from the last Compare and are indexed like the items, so _world must be the
    // frame just compared. The same holds for the command rects and _lists below.
    const std::vector<SDL_Rect>& itemRects = damage.WorldRects();
    for (std::size_t i = 0; i < _world.items.size(); ++i)
        if (FrameDamage::Intersects(itemRects[i], _region))
        {
            // Each item is a range of the shared index list. Ranges are copied in item order,
            // which keeps the paint order among overlapping items.
            const auto first = _world.geometry.indices.begin() + _world.items[i].firstIndex;
            worldIndices.insert(worldIndices.end(), first, first + _world.items[i].indexCount);
        }
    // Fewer than three indices make no triangle.
    if (worldIndices.size() >= 3)
        SDL_RenderGeometry(renderer, nullptr, worldVertices.data(), static_cast<int>(worldVertices.size()),
                           worldIndices.data(), static_cast<int>(worldIndices.size()));

    const std::vector<std::vector<SDL_Rect>>& commandRects = damage.CommandRects();
    for (std::size_t l = 0; l < _lists.size(); ++l)
        for (std::size_t c = 0; c < _lists[l].commands.size(); ++c)
        {
            const UI::DrawCommand& command = _lists[l].commands[c];
            // The box test comes first, so the clip is changed just for commands that reach the
            // region. ApplyClip then also rejects those whose clip misses it.
            if (!FrameDamage::Intersects(commandRects[l][c], _region) || !ApplyClip(command.clip, &_region))
                continue;
            if (command.kind == UI::eDrawKind::Geometry)
                DrawGeometry(command);
            else
                DrawText(command);
        }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Converts the vertices to SDL's top-left origin, flipping both y and the texture's v coordinate,
// and draws them in one call under the clip already set.
void SdlRenderer::Impl::DrawGeometry(const UI::DrawCommand& _command)
{
    if (_command.vertices.empty() || _command.indices.size() < 3)
        return;
    const float height = static_cast<float>(outputHeight);
    vertices.clear();
    for (const UI::DrawVertex& v : _command.vertices)
        vertices.push_back(
            SDL_Vertex{{v.position.x, height - v.position.y}, ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}});
    SDL_RenderGeometry(renderer, SpriteTexture(_command), vertices.data(), static_cast<int>(vertices.size()),
                       _command.indices.data(), static_cast<int>(_command.indices.size()));
}

// Expects the clip to be set already. The image is drawn at its own size, without scaling.
void SdlRenderer::Impl::DrawText(const UI::DrawCommand& _command)
{
    if (_command.text.empty() || _command.fontSize <= 0)
        return;
    const CachedImage& text = Text(_command);
    if (text.texture == nullptr)
        return;
    // The image's top row is the ascent line.
    const float top = _command.baseline.y + fonts->Ascent(_command.font, _command.fontSize);
    // With an output height of 600, a baseline at y = 100 and an ascent of 12, the image starts at
    // row 600 - 112 = 488.
    const SDL_Rect target{static_cast<int>(std::lround(_command.baseline.x)),
                          outputHeight - static_cast<int>(std::lround(top)), text.width, text.height};
    SDL_RenderCopy(renderer, text.texture, nullptr, &target);
}

SdlRenderer::SdlRenderer(SDL_Renderer* _renderer, TtfFontLibrary& _fonts, std::size_t _textCacheSize)
    : m_Impl(std::make_unique<Impl>(_textCacheSize))
{
    m_Impl->renderer = _renderer;
    m_Impl->fonts = &_fonts;
}

// Destroys the placeholders here; the two caches destroy their own textures when Impl goes. The
// SDL renderer must still exist at that point.
SdlRenderer::~SdlRenderer()
{
    for (auto& [key, texture] : m_Impl->sprites)
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
}

// Paints the lists over an empty world, so the default background applies.
void SdlRenderer::DrawFrame(const std::vector<UI::DrawList>& _lists)
{
    static const WorldDrawList kNoWorld;
    DrawFrame(kNoWorld, _lists);
}

void SdlRenderer::DrawFrame(const WorldDrawList& _world, const std::vector<UI::DrawList>& _lists)
{
    const UI::Color background = _world.background.value_or(kBackground);
    if (!m_Impl->retained)
    {
        // Nothing is compared or recorded here; for such a target Unchanged does both.
        DrawWhole(_world, background, _lists);
        return;
    }
    int width = 0;
    // Compare and the region drawing both flip y with this height, so it is read before them.
    SDL_GetRendererOutputSize(m_Impl->renderer, &width, &m_Impl->outputHeight);
    const std::optional<std::vector<SDL_Rect>> damage = m_Impl->damage.Compare(
        _world, background, _lists, width, m_Impl->outputHeight,
        [impl = m_Impl.get()](const UI::DrawCommand& _command) { return impl->TextRect(_command); });
    // No value means the comparison could not narrow the change down, so the whole frame is
    // painted.
    if (!damage)
        DrawWhole(_world, background, _lists);
    else
    {
        // Counts frames with nothing to repaint as well.
        ++m_Impl->partialFrames;
        if (!damage->empty())
        {
            const float height = static_cast<float>(m_Impl->outputHeight);
            m_Impl->worldVertices.clear();
            for (const UI::DrawVertex& v : _world.geometry.vertices)
                m_Impl->worldVertices.push_back(SDL_Vertex{
                    {v.position.x, height - v.position.y}, ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}});
            // Regions are painted one after another, each from the background up, so overlapping
            // regions repeat work but end with the same pixels.
            for (const SDL_Rect& region : *damage)
                m_Impl->DrawRegion(region, _world, background, _lists);
        }
    }
    // Recorded after painting, so the next comparison is against what the target now shows.
    m_Impl->damage.Painted();
}

void SdlRenderer::DrawWhole(const WorldDrawList& _world, const UI::Color& _background,
                            const std::vector<UI::DrawList>& _lists)
{
    m_Impl->Clear(_background);
    Draw(_world.geometry);
    DrawLists(_lists);
}

void SdlRenderer::SetRetainedTarget(bool _retained)
{
    m_Impl->retained = _retained;
    // The recorded frame may not match what the target holds, so the next one is painted whole.
    m_Impl->damage.Forget();
}

// Tells whether the frame equals the last recorded one. When it differs on a target that is not
// kept, it is recorded at once, so the caller is expected to paint it next.
bool SdlRenderer::Unchanged(const WorldDrawList& _world, const std::vector<UI::DrawList>& _lists)
{
    int width = 0;
    SDL_GetRendererOutputSize(m_Impl->renderer, &width, &m_Impl->outputHeight);
    const std::optional<std::vector<SDL_Rect>> damage = m_Impl->damage.Compare(
        _world, _world.background.value_or(kBackground), _lists, width, m_Impl->outputHeight,
        [impl = m_Impl.get()](const UI::DrawCommand& _command) { return impl->TextRect(_command); });
    if (damage && damage->empty())
        return true;
    // A kept target's DrawFrame compares them itself.
    if (!m_Impl->retained)
        m_Impl->damage.Painted();
    return false;
}

std::size_t SdlRenderer::partialFrames() const
{
    return m_Impl->partialFrames;
}

void SdlRenderer::DrawLists(const std::vector<UI::DrawList>& _lists)
{
    for (const UI::DrawList& list : _lists)
        for (const UI::DrawCommand& command : list.commands)
            Draw(command);
    // Removes the last command's clip so that it does not cut later drawing.
    SDL_RenderSetClipRect(m_Impl->renderer, nullptr);
}

// Draws one command by itself, reading the output height afresh so that it also works outside
// DrawFrame. The clip it sets stays on afterwards; DrawLists clears it at the end.
void SdlRenderer::Draw(const UI::DrawCommand& _command)
{
    int width = 0;
    SDL_GetRendererOutputSize(m_Impl->renderer, &width, &m_Impl->outputHeight);
    if (!m_Impl->ApplyClip(_command.clip))
        return;
    if (_command.kind == UI::eDrawKind::Geometry)
        m_Impl->DrawGeometry(_command);
    else
        m_Impl->DrawText(_command);
}

// The sizes are what is held now, while the render counts keep growing and so show cache misses.
SdlRenderer::Stats SdlRenderer::stats() const
{
    return {m_Impl->sprites.size(), m_Impl->texts.size(),  m_Impl->textRenders,
            m_Impl->vectors.size(), m_Impl->vectorRenders, m_Impl->vectors.pixels()};
}

} // namespace Engine
