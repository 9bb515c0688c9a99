/*
 * Builds an indexed triangle list: vertices and indices are appended to shared buffers until Clear
 * empties them, and AddRect goes through AddQuad to AddTriangle.
 */
#include "engine/ui/VertexHelper.h"

namespace Engine::UI
{

void VertexHelper::Clear()
{
    m_Vertices.clear();
    m_Indices.clear();
    m_Runs.clear();
}

int VertexHelper::AddVert(Vector2 _position, Color _color, Vector2 _uv)
{
    m_Vertices.push_back({_position, _color, _uv});
    return static_cast<int>(m_Vertices.size()) - 1;
}

// Indices are stored unchecked and count from the start of the whole buffer, as AddVert returns
// them.
void VertexHelper::AddTriangle(int _a, int _b, int _c)
{
    m_Indices.push_back(_a);
    m_Indices.push_back(_b);
    m_Indices.push_back(_c);
}

void VertexHelper::AddQuad(const UIVertex (&_corners)[4])
{
    // Must be read before the corners are appended; with 4 vertices present, the triangles are
    // 4,5,6 and 6,7,4.
    const int first = currentVertCount();
    for (const UIVertex& v : _corners)
        m_Vertices.push_back(v);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::AddRect(Rect _position, Rect _uv, Color _color)
{
    // Corners run around the perimeter, because AddQuad splits along the diagonal from first to
    // third.
    const UIVertex corners[4] = {
        {_position.min(), _color, _uv.min()},
        {{_position.x, _position.yMax()}, _color, {_uv.x, _uv.yMax()}},
        {_position.max(), _color, _uv.max()},
        {{_position.xMax(), _position.y}, _color, {_uv.xMax(), _uv.y}},
    };
    AddQuad(corners);
}

} // namespace Engine::UI
