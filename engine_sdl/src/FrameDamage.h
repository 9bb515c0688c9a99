#pragma once

#include "engine/ui/DrawList.h"
#include "engine/world/WorldDrawList.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

namespace Engine
{

// What changed on screen since the last painted frame, for a target that keeps its pixels: the screen
// rects (SDL pixels, top-left origin) of every world item and UI command that differs, in their old and
// new places. Painting only there, with everything that reaches there in paint order, gives the pixels a
// full paint would. A frame whose shape differs (counts of lists or commands; the size or the background)
// needs a full paint.
class FrameDamage
{
public:
    // The pixel rect a text command covers (its image at its baseline), empty when it draws nothing.
    using TextRect = std::function<SDL_Rect(const UI::DrawCommand&)>;

    // Rects to paint; none: paint everything. An empty list: nothing changed.
    std::optional<std::vector<SDL_Rect>> Compare(const WorldDrawList& _world, const UI::Color& _background,
                                                 const std::vector<UI::DrawList>& _lists, int _width,
                                                 int _height, const TextRect& _textRect);
    // Keeps the frame just compared as the one on screen.
    void Painted();
    // The next frame paints everything.
    void Forget() { m_Valid = false; }

    // The frame just compared: each world item's and each command's rect.
    const std::vector<SDL_Rect>& WorldRects() const { return m_NewWorldRects; }
    const std::vector<std::vector<SDL_Rect>>& CommandRects() const { return m_NewCommandRects; }

    static bool Intersects(const SDL_Rect& _a, const SDL_Rect& _b);

private:
    void CompareItems(const WorldDrawList& _world, const std::function<void(const SDL_Rect&)>& _damage);

    bool m_Valid = false;
    int m_Width = 0;
    int m_Height = 0;
    UI::Color m_Background;
    WorldDrawList m_World;
    std::vector<UI::DrawList> m_Lists;
    std::vector<SDL_Rect> m_WorldRects, m_NewWorldRects;
    std::vector<std::vector<SDL_Rect>> m_CommandRects, m_NewCommandRects;
    // The frame compared last, kept by Painted().
    const WorldDrawList* m_PendingWorld = nullptr;
    const std::vector<UI::DrawList>* m_PendingLists = nullptr;
    UI::Color m_PendingBackground;
    int m_PendingWidth = 0;
    int m_PendingHeight = 0;
};

} // namespace Engine
