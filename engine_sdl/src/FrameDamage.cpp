/*
 * Works out which screen rectangles differ between the last painted frame and a new one, so that a
 * target that keeps its pixels can be repainted in part. Compare boxes every world item and UI
 * command and gathers the old and new boxes of whatever changed; nullopt asks for a full paint, an
 * empty vector means no pixel changed. Painted then makes the compared frame the reference for the
 * next Compare. Between the two calls only pointers to the world and the lists are held, so both
 * must stay alive and unchanged until Painted has copied them.
 */
#include "FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine
{
namespace
{

// Pixels around a shape's box that its edges may still touch.
constexpr int kMargin = 2;
// Above this share of the screen, one full paint is cheaper than the pieces.
constexpr double kFullPaintShare = 0.6;

constexpr SDL_Rect kNothing{0, 0, 0, 0};

bool IsEmpty(const SDL_Rect& _r)
{
    return _r.w <= 0 || _r.h <= 0;
}

SDL_Rect Intersection(const SDL_Rect& _a, const SDL_Rect& _b)
{
    SDL_Rect out;
    return SDL_IntersectRect(&_a, &_b, &out) == SDL_TRUE ? out : kNothing;
}

// The box of some vertices in SDL pixels, widened by the margin.
class Box
{
public:
    explicit Box(int _height) : m_Height(static_cast<float>(_height)) {}
    void Add(const UI::DrawVertex& _v)
    {
        const float x = _v.position.x;
        // Flips from y up to SDL's y down: at height 100, a vertex at y 30 lands on row 70.
        const float y = m_Height - _v.position.y;
        m_MinX = std::min(m_MinX, x);
        m_MaxX = std::max(m_MaxX, x);
        m_MinY = std::min(m_MinY, y);
        m_MaxY = std::max(m_MaxY, y);
    }
    SDL_Rect Rect() const
    {
        // With no vertex added the minimum is still above the maximum, which gives an empty box.
        // An infinite coordinate gives a huge box instead, which AddDamage cuts to the screen, so
        // the shape damages everything it might cover.
        if (m_MinX > m_MaxX || !std::isfinite(m_MinX) || !std::isfinite(m_MaxX) || !std::isfinite(m_MinY) ||
            !std::isfinite(m_MaxY))
            return m_MinX > m_MaxX ? kNothing : SDL_Rect{-1000000, -1000000, 2000000, 2000000};
        // Rounds outwards before adding the margin: x from 10.2 to 20.5 becomes 8 to 23, a width
        // of 15.
        const int left = static_cast<int>(std::floor(m_MinX)) - kMargin;
        const int top = static_cast<int>(std::floor(m_MinY)) - kMargin;
        const int right = static_cast<int>(std::ceil(m_MaxX)) + kMargin;
        const int bottom = static_cast<int>(std::ceil(m_MaxY)) + kMargin;
        return {left, top, right - left, bottom - top};
    }

private:
    float m_Height;
    float m_MinX = INFINITY, m_MaxX = -INFINITY, m_MinY = INFINITY, m_MaxY = -INFINITY;
};

// A command's clip as the renderer sets it; none when it has no clip.
std::optional<SDL_Rect> ClipOf(const UI::DrawCommand& _command, int _height)
{
    if (!_command.clip)
        return std::nullopt;
    // Rounds the edges, not the size: x 10.4 with width 5.2 ends at 15.6, so the clip runs from 10
    // to 16 and is 6 wide.
    const long left = std::lround(_command.clip->x);
    const long right = std::lround(_command.clip->xMax());
    const long bottom = std::lround(_command.clip->y);
    const long top = std::lround(_command.clip->yMax());
    // An empty clip hides the whole command, so it must not come back as nullopt, which means
    // unclipped.
    if (right <= left || top <= bottom)
        return kNothing;
    return SDL_Rect{static_cast<int>(left), _height - static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(top - bottom)};
}

bool SameVertex(const UI::DrawVertex& _a, const UI::DrawVertex& _b)
{
    return _a.position == _b.position && _a.color == _b.color && _a.uv == _b.uv;
}

bool SameCommand(const UI::DrawCommand& _a, const UI::DrawCommand& _b)
{
    return _a.kind == _b.kind && _a.clip == _b.clip && _a.sprite == _b.sprite && _a.indices == _b.indices &&
           _a.text == _b.text && _a.font == _b.font && _a.fontSize == _b.fontSize &&
           _a.textColor == _b.textColor && _a.baseline == _b.baseline &&
           std::equal(_a.vertices.begin(), _a.vertices.end(), _b.vertices.begin(), _b.vertices.end(),
                      SameVertex);
}

struct SourceHash
{
    std::size_t operator()(const ObjectId& _id) const
    {
        // Packs both parts into one number, generation in the high half: generation 1 with index 5
        // hashes 4294967301.
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(_id.Generation) << 32) | _id.Index);
    }
};

bool SameItem(const WorldDrawList& _old, std::size_t _oldItem, const WorldDrawList& _new,
              std::size_t _newItem)
{
    const WorldDrawItem& a = _old.items[_oldItem];
    const WorldDrawItem& b = _new.items[_newItem];
    if (!(a.source == b.source) || a.indexCount != b.indexCount)
        return false;
    // Compares the vertices the indices lead to, not the indices themselves. An item whose data
    // merely moved within the shared arrays, because an earlier item came or went, still counts as
    // the same.
    for (int k = 0; k < a.indexCount; ++k)
    {
        const int ia = _old.geometry.indices[static_cast<std::size_t>(a.firstIndex + k)];
        const int ib = _new.geometry.indices[static_cast<std::size_t>(b.firstIndex + k)];
        if (!SameVertex(_old.geometry.vertices[static_cast<std::size_t>(ia)],
                        _new.geometry.vertices[static_cast<std::size_t>(ib)]))
            return false;
    }
    return true;
}

// Adds a rect (cut to the screen), joined with every rect it touches.
void AddDamage(std::vector<SDL_Rect>& _rects, SDL_Rect _rect, const SDL_Rect& _screen)
{
    _rect = Intersection(_rect, _screen);
    if (IsEmpty(_rect))
        return;
    // A union can reach rects that the smaller one missed, so the search restarts after each join.
    // With 0..10 and 20..30 stored, adding 5..25 swallows both and leaves 0..30. The stored rects
    // therefore never overlap.
    for (bool joined = true; joined;)
    {
        joined = false;
        for (auto it = _rects.begin(); it != _rects.end(); ++it)
            if (FrameDamage::Intersects(*it, _rect))
            {
                SDL_UnionRect(&*it, &_rect, &_rect);
                _rects.erase(it);
                joined = true;
                // The erase invalidated the iterator, so the scan has to start afresh.
                break;
            }
    }
    _rects.push_back(_rect);
}

} // namespace

bool FrameDamage::Intersects(const SDL_Rect& _a, const SDL_Rect& _b)
{
    // Rects that only share an edge do not intersect: 0..10 and 10..20 stay apart.
    return SDL_HasIntersection(&_a, &_b) == SDL_TRUE;
}

std::optional<std::vector<SDL_Rect>> FrameDamage::Compare(const WorldDrawList& _world,
                                                          const UI::Color& _background,
                                                          const std::vector<UI::DrawList>& _lists, int _width,
                                                          int _height, const TextRect& _textRect)
{
    // The new boxes are computed before any early return, because Painted stores them after a full
    // paint too.
    m_NewWorldRects.clear();
    for (const WorldDrawItem& item : _world.items)
    {
        Box box(_height);
        for (int k = 0; k < item.indexCount; ++k)
            box.Add(_world.geometry.vertices[static_cast<std::size_t>(
                _world.geometry.indices[static_cast<std::size_t>(item.firstIndex + k)])]);
        m_NewWorldRects.push_back(box.Rect());
    }
    m_NewCommandRects.resize(_lists.size());
    for (std::size_t l = 0; l < _lists.size(); ++l)
    {
        std::vector<SDL_Rect>& rects = m_NewCommandRects[l];
        rects.clear();
        for (const UI::DrawCommand& command : _lists[l].commands)
        {
            SDL_Rect rect = kNothing;
            if (command.kind == UI::eDrawKind::Geometry)
            {
                Box box(_height);
                for (const UI::DrawVertex& v : command.vertices)
                    box.Add(v);
                rect = box.Rect();
            }
            else
                rect = _textRect(command);
            if (const std::optional<SDL_Rect> clip = ClipOf(command, _height))
                rect = Intersection(rect, *clip);
            rects.push_back(rect);
        }
    }
    m_PendingWorld = &_world;
    m_PendingLists = &_lists;
    m_PendingBackground = _background;
    m_PendingWidth = _width;
    m_PendingHeight = _height;

    // Without a painted frame of the same size, background and number of lists there is nothing to
    // compare piece by piece.
    if (!m_Valid || _width != m_Width || _height != m_Height || !(_background == m_Background) ||
        _lists.size() != m_Lists.size())
        return std::nullopt;
    // Commands are paired by position, so a list that gained or lost one cannot be matched up.
    for (std::size_t l = 0; l < _lists.size(); ++l)
        if (_lists[l].commands.size() != m_Lists[l].commands.size())
            return std::nullopt;

    const SDL_Rect screen{0, 0, _width, _height};
    std::vector<SDL_Rect> damage;
    CompareItems(_world, [&](const SDL_Rect& _rect) { AddDamage(damage, _rect, screen); });
    for (std::size_t l = 0; l < _lists.size(); ++l)
        for (std::size_t c = 0; c < _lists[l].commands.size(); ++c)
            if (!SameCommand(m_Lists[l].commands[c], _lists[l].commands[c]))
            {
                // The old place must be repainted to uncover what lay beneath, the new one to show
                // the command.
                AddDamage(damage, m_CommandRects[l][c], screen);
                AddDamage(damage, m_NewCommandRects[l][c], screen);
            }
    // The rects are disjoint, so the sum counts no pixel twice. On a 100 x 100 screen, more than
    // 6000 damaged pixels lead to a full paint.
    double area = 0;
    for (const SDL_Rect& rect : damage)
        area += static_cast<double>(rect.w) * rect.h;
    if (area > kFullPaintShare * _width * _height)
        return std::nullopt;
    return damage;
}

// Items are matched in order by source (an item may come or go: a particle, a shape culled). Every item
// left unmatched or matched to a different one is damage in its place; the matched ones keep their order,
// so outside the damage the same items paint the same pixels in the same order.
void FrameDamage::CompareItems(const WorldDrawList& _world,
                               const std::function<void(const SDL_Rect&)>& _damage)
{
    const std::vector<WorldDrawItem>& before = m_World.items;
    const std::vector<WorldDrawItem>& after = _world.items;
    // How many items of each source are still to come in either list. Each step below lowers the
    // count as it passes an item, which tells an item that is gone from one that is only further
    // on.
    std::unordered_map<ObjectId, int, SourceHash> aheadBefore, aheadAfter;
    for (const WorldDrawItem& item : before)
        ++aheadBefore[item.source];
    for (const WorldDrawItem& item : after)
        ++aheadAfter[item.source];
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < after.size())
    {
        const bool oldLeft = i < before.size();
        const bool newLeft = j < after.size();
        if (oldLeft && newLeft && before[i].source == after[j].source)
        {
            if (!SameItem(m_World, i, _world, j))
            {
                _damage(m_WorldRects[i]);
                _damage(m_NewWorldRects[j]);
            }
            --aheadBefore[before[i++].source];
            --aheadAfter[after[j++].source];
        }
        else if (oldLeft && (!newLeft || aheadAfter[before[i].source] == 0))
        {
            _damage(m_WorldRects[i]);
            --aheadBefore[before[i++].source];
        }
        else if (newLeft && (!oldLeft || aheadBefore[after[j].source] == 0))
        {
            _damage(m_NewWorldRects[j]);
            --aheadAfter[after[j++].source];
        }
        else
        {
            // Both sources still occur in the other list, so the order changed. Passing both
            // guarantees progress: from A B to B A, the old and new boxes of both items end up as
            // damage.
            _damage(m_WorldRects[i]);
            _damage(m_NewWorldRects[j]);
            --aheadBefore[before[i++].source];
            --aheadAfter[after[j++].source];
        }
    }
}

void FrameDamage::Painted()
{
    // Without a Compare since the last call there is nothing to confirm, and the stored frame
    // stays.
    if (m_PendingWorld == nullptr || m_PendingLists == nullptr)
        return;
    m_World = *m_PendingWorld;
    m_Lists = *m_PendingLists;
    m_Background = m_PendingBackground;
    m_Width = m_PendingWidth;
    m_Height = m_PendingHeight;
    m_WorldRects = m_NewWorldRects;
    m_CommandRects = m_NewCommandRects;
    // Dropped once copied, as the caller may now change or free the lists.
    m_PendingWorld = nullptr;
    m_PendingLists = nullptr;
    m_Valid = true;
}

} // namespace Engine
