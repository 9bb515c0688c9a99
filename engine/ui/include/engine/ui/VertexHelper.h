#pragma once

#include "engine/ui/DrawList.h"

#include <string>
#include <vector>

namespace Engine::UI
{

// A vertex in the graphic's local rect space.
struct UIVertex
{
    Vector2 position;
    Color color;
    Vector2 uv;
};

// A laid-out run of text of one colour and size: `baseline` is the run's start on its baseline, in local
// rect space.
struct TextRun
{
    std::string text;
    std::string font;
    int fontSize = 0;
    Color color;
    Vector2 baseline;
    float width = 0;
};

// The mesh a graphic builds: triangles plus text runs, all in local space, painted triangles first.
class VertexHelper
{
public:
    void Clear();
    int AddVert(Vector2 _position, Color _color, Vector2 _uv);
    void AddTriangle(int _a, int _b, int _c);
    // Two triangles over a quad given bottom-left → top-left → top-right → bottom-right.
    void AddQuad(const UIVertex (&_corners)[4]);
    // An axis-aligned quad with its UV rect.
    void AddRect(Rect _position, Rect _uv, Color _color);
    void AddTextRun(TextRun _run) { m_Runs.push_back(std::move(_run)); }

    const std::vector<UIVertex>& vertices() const { return m_Vertices; }
    const std::vector<int>& indices() const { return m_Indices; }
    const std::vector<TextRun>& textRuns() const { return m_Runs; }
    int currentVertCount() const { return static_cast<int>(m_Vertices.size()); }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
    std::vector<TextRun> m_Runs;
};

} // namespace Engine::UI
