/*
 * Turns mesh renderers and billboards into one list of screen-space triangles, ordered from far to
 * near. Build sets up a ListWriter, which projects, culls and clips each object into scratch
 * buffers as one pending item, then sorts the items and copies them out with rebased indices. An
 * optional cache keeps each renderer's finished triangles between builds. It is emptied when the
 * view changes, and entries that a build did not touch are dropped at its end. Outlines and
 * billboards are made afresh each time.
 */
#include "engine/world/WorldDrawListBuilder.h"

#include "ObjectPlacement.h"

#include "engine/GameObject.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/WorldLight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace Engine
{

// The view a cache's entries were made for: where the camera is and how it projects (two probe points, one
// near and one far, stand for its lens), the clip range, the screen and the layers.
struct CachedView
{
    const UI::ICanvasCamera* camera = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 nearProbe, farProbe;
    std::uint32_t cullingMask = 0;
    float nearClip = 0, farClip = 0;
    Vector2 screenSize;

    // Floats are compared exactly, so even a tiny camera movement makes a different view.
    bool operator==(const CachedView&) const = default;

    static CachedView Of(const WorldView& _view)
    {
        CachedView key;
        key.camera = _view.camera;
        key.position = _view.camera->position();
        key.rotation = _view.camera->rotation();
        const Vector3 forward = key.rotation * Vector3::forward();
        // The probes sit off the view axis, since a point on the axis projects to the same place
        // at any zoom. Their depths of 1 and 10 also tell projections apart: perspective shrinks
        // the offset tenfold at the far probe, while an orthographic view leaves it unchanged.
        const Vector3 side = key.rotation * (Vector3::right() + Vector3::up());
        key.nearProbe = _view.camera->WorldToScreenPoint(key.position + forward + side);
        key.farProbe = _view.camera->WorldToScreenPoint(key.position + forward * 10.0f + side);
        key.cullingMask = _view.cullingMask;
        key.nearClip = _view.nearClip;
        key.farClip = _view.farClip;
        key.screenSize = _view.screenSize;
        return key;
    }
};

struct CachedRenderer
{
    // What the result depends on.
    Vector3 origin, axisX, axisY, axisZ;
    std::shared_ptr<const Mesh> mesh; // held, so its address stays its own
    UI::Color color;
    bool lit = true;
    // The result: none when the renderer drew nothing; else its item's depth, vertices and indices (from its
    // first vertex).
    bool drawn = false;
    float depth = 0;
    std::vector<UI::DrawVertex> vertices;
    std::vector<int> indices;
    // Number of the last build that visited this entry; Build removes entries whose number is not
    // the current one.
    std::uint64_t lastBuild = 0;
};

struct ObjectIdHash
{
    std::size_t operator()(const ObjectId& _id) const
    {
        // The generation fills the bits above the index, so a reused index hashes differently:
        // generation 2 and index 5 give 2 · 2³² + 5.
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(_id.Generation) << 32) | _id.Index);
    }
};

struct WorldDrawCache::Impl
{
    // Empty before the first build and after Clear, and then unequal to any view.
    std::optional<CachedView> view;
    std::unordered_map<ObjectId, CachedRenderer, ObjectIdHash> renderers;
    std::uint64_t build = 0;
};

// Constructor and destructor are defined here because the unique_ptr needs Impl to be a complete
// type.
WorldDrawCache::WorldDrawCache() : m_Impl(std::make_unique<Impl>()) {}
WorldDrawCache::~WorldDrawCache() = default;

void WorldDrawCache::Clear()
{
    // The build number keeps counting, which does no harm because no entry with an older number
    // remains.
    m_Impl->view.reset();
    m_Impl->renderers.clear();
}

namespace
{

struct ViewVertex
{
    // The world position is kept beside the projected one because clipping cuts edges in world
    // space.
    Vector3 world;
    Vector3 screen; // pixels, z = depth along the camera's forward axis
    UI::Color color;
};

// An item written to the scratch buffers, before sorting.
struct PendingItem
{
    // The ranges refer to the writer's scratch buffers. Sorting moves only these small records and
    // leaves the vertices and indices in place.
    ObjectId source;
    float depth = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

// Twice the signed area on a y-up screen: negative for clockwise, which is a front face.
float TwiceSignedArea(const std::vector<ViewVertex>& _polygon)
{
    float sum = 0;
    for (std::size_t i = 0; i < _polygon.size(); ++i)
    {
        const Vector3& p = _polygon[i].screen;
        const Vector3& q = _polygon[(i + 1) % _polygon.size()].screen;
        // Shoelace sum over the edges: (0,0), (0,1), (1,0) runs clockwise and gives −1.
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

float TwiceSignedArea(Vector3 _a, Vector3 _b, Vector3 _c)
{
    return (_b.x - _a.x) * (_c.y - _a.y) - (_b.y - _a.y) * (_c.x - _a.x);
}

bool IntersectsScreen(float _minX, float _minY, float _maxX, float _maxY, Vector2 _screen)
{
    // A screen without a size cannot cull anything, so everything counts as visible.
    if (_screen.x <= 0 || _screen.y <= 0)
        return true;
    return _maxX >= 0 && _maxY >= 0 && _minX <= _screen.x && _minY <= _screen.y;
}

// Serves a single build: add the renderers and billboards, then call Finish once. It keeps
// references to the view and pointers into the outline list, so both must outlive it, and the
// view's camera must not be null.
class ListWriter
{
public:
    ListWriter(const WorldView& _view, WorldDrawCache::Impl* _cache,
               const std::vector<WorldOutline>& _outlines)
        : m_View(_view), m_Camera(*_view.camera), m_Cache(_cache)
    {
        // Invisible outlines are left out here. When a renderer is listed twice, try_emplace keeps
        // the first visible one.
        for (const WorldOutline& outline : _outlines)
            if (outline.width > 0.0f && outline.color.a > 0.0f)
                m_Outlines.try_emplace(outline.renderer, &outline);
    }

    void AddRenderer(const MeshRenderer& _renderer);
    void AddBillboard(const WorldBillboard& _billboard);
    void Finish(WorldDrawList& _out);

private:
    Vector3 Project(Vector3 _world) const { return m_Camera.WorldToScreenPoint(_world); }
    bool OnMask(int _layer) const
    {
        // The range test comes before the shift, because shifting a 32-bit mask by 32 or more is
        // undefined.
        return _layer >= 0 && _layer < 32 &&
               ((m_View.cullingMask >> static_cast<unsigned>(_layer)) & 1u) != 0;
    }
    ViewVertex Between(const ViewVertex& _a, const ViewVertex& _b, float _t) const
    {
        // The cut is made in world space and then projected, since screen positions do not change
        // evenly along an edge under perspective.
        const Vector3 world = Vector3::Lerp(_a.world, _b.world, _t);
        return {world, Project(world), UI::Color::Lerp(_a.color, _b.color, _t)};
    }
    // Keeps the part of the polygon where `_sign` · (depth − `_plane`) ≥ 0.
    void ClipPolygon(std::vector<ViewVertex>& _polygon, float _plane, float _sign);
    void AddClippedTriangle(const ViewVertex& _a, const ViewVertex& _b, const ViewVertex& _c);
    void Tessellate(const MeshRenderer& _renderer, const Mesh& _mesh, const Material& _material,
                    const WorldDrawing::ObjectPlacement& _placement);
    void AddOutline(const MeshRenderer& _renderer, const Mesh& _mesh, const WorldOutline& _outline,
                    const WorldDrawing::ObjectPlacement& _placement);
    // The placed mesh's box on the screen: its depth range and its pixel extent.
    struct ScreenBox
    {
        // The limits start reversed, so the first corner sets both ends of each range.
        float nearest = std::numeric_limits<float>::max();
        float farthest = std::numeric_limits<float>::lowest();
        float minX = std::numeric_limits<float>::max(), minY = minX;
        float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    };
    ScreenBox BoxOf(const Mesh& _mesh, const WorldDrawing::ObjectPlacement& _placement) const;
    int Emit(const ViewVertex& _v);
    void Begin(ObjectId _source, float _depth);
    void End();

    const WorldView& m_View;
    const UI::ICanvasCamera& m_Camera;
    WorldDrawCache::Impl* m_Cache = nullptr;
    std::unordered_map<ObjectId, const WorldOutline*, ObjectIdHash> m_Outlines;
    std::vector<UI::DrawVertex> m_Vertices;
    std::vector<int> m_Indices;
    std::vector<PendingItem> m_Items;
    // Working buffers reused from one renderer to the next to save allocations. AddOutline and
    // Tessellate both fill m_MeshScreen, so its contents do not survive from one to the other.
    std::vector<Vector3> m_MeshWorld, m_MeshScreen;
    std::vector<ViewVertex> m_MeshVertices;
    // Maps a mesh vertex to its place in m_Vertices, or −1 while it has not been written.
    std::vector<int> m_Remap;
    std::vector<ViewVertex> m_Polygon, m_ClipScratch;
};

int ListWriter::Emit(const ViewVertex& _v)
{
    // The depth is dropped here; what covers what is decided by the order of items alone.
    m_Vertices.push_back({{_v.screen.x, _v.screen.y}, _v.color, {}});
    return static_cast<int>(m_Vertices.size()) - 1;
}

void ListWriter::Begin(ObjectId _source, float _depth)
{
    // Each Begin needs an End before the next one, because End completes whatever item is last.
    m_Items.push_back(
        {_source, _depth, static_cast<int>(m_Vertices.size()), 0, static_cast<int>(m_Indices.size()), 0});
}

void ListWriter::End()
{
    PendingItem& item = m_Items.back();
    item.vertexCount = static_cast<int>(m_Vertices.size()) - item.firstVertex;
    item.indexCount = static_cast<int>(m_Indices.size()) - item.firstIndex;
    // An item without triangles is taken back together with its vertices. AddRenderer relies on
    // this to see whether anything was drawn.
    if (item.indexCount == 0)
    {
        m_Vertices.resize(static_cast<std::size_t>(item.firstVertex));
        m_Items.pop_back();
    }
}

void ListWriter::ClipPolygon(std::vector<ViewVertex>& _polygon, float _plane, float _sign)
{
    // With sign +1 the near plane keeps depths at or above it; with −1 the far plane keeps depths
    // at or below it.
    auto inside = [&](const ViewVertex& _v) { return _sign * (_v.screen.z - _plane) >= 0.0f; };
    std::vector<ViewVertex>& out = m_ClipScratch;
    out.clear();
    for (std::size_t i = 0; i < _polygon.size(); ++i)
    {
        const ViewVertex& p = _polygon[i];
        const ViewVertex& q = _polygon[(i + 1) % _polygon.size()];
        // Walks the edges in order, so the winding is kept. Depths 1, 3, 5 against a near plane at
        // 2 give a cut halfway along the first edge, the corners at 3 and 5, and a cut at 0.75 on
        // the way back: four corners.
        if (inside(p))
            out.push_back(p);
        // The two ends lie on different sides, so their depths differ and the division is never by
        // zero.
        if (inside(p) != inside(q))
            out.push_back(Between(p, q, (_plane - p.screen.z) / (q.screen.z - p.screen.z)));
    }
    // The swap hands over the result and keeps both buffers' memory for the next clip.
    _polygon.swap(out);
}

void ListWriter::AddClippedTriangle(const ViewVertex& _a, const ViewVertex& _b, const ViewVertex& _c)
{
    m_Polygon.assign({_a, _b, _c});
    ClipPolygon(m_Polygon, m_View.nearClip, 1.0f);
    if (m_Polygon.size() >= 3)
        ClipPolygon(m_Polygon, m_View.farClip, -1.0f);
    // The facing is tested after clipping, because a corner behind the camera has no meaningful
    // screen position. Zero area is dropped along with back faces.
    if (m_Polygon.size() < 3 || TwiceSignedArea(m_Polygon) >= 0.0f)
        return;
    // The clipped polygon is convex, so a fan from its first corner covers it. Each plane adds at
    // most one corner, so a triangle ends with at most five corners and three triangles.
    const int first = Emit(m_Polygon[0]);
    int previous = Emit(m_Polygon[1]);
    for (std::size_t i = 2; i < m_Polygon.size(); ++i)
    {
        const int next = Emit(m_Polygon[i]);
        m_Indices.insert(m_Indices.end(), {first, previous, next});
        previous = next;
    }
}

void ListWriter::AddRenderer(const MeshRenderer& _renderer)
{
    const Mesh* mesh = _renderer.mesh().get();
    const Material& material = _renderer.material();
    // A renderer turned away here does not mark its cache entry, so the end of the build removes
    // it.
    if (!_renderer.isActiveAndEnabled() || mesh == nullptr || mesh->triangles.empty() ||
        material.color.a <= 0.0f || !OnMask(_renderer.gameObject().layer()))
        return;
    const WorldDrawing::ObjectPlacement placement(_renderer.transform());
    // The outline is added before the mesh with the same depth. The stable sort keeps that order,
    // so the mesh covers the middle and only the rim shows.
    if (const auto outline = m_Outlines.find(_renderer.GetObjectId()); outline != m_Outlines.end())
        AddOutline(_renderer, *mesh, *outline->second, placement);
    if (m_Cache == nullptr)
    {
        Tessellate(_renderer, *mesh, material, placement);
        return;
    }
    auto [found, added] = m_Cache->renderers.try_emplace(_renderer.GetObjectId());
    CachedRenderer& entry = found->second;
    // Marked before the comparison, so that entries which drew nothing also survive the build.
    entry.lastBuild = m_Cache->build;
    // The view is not compared here because Build has already emptied the cache if it changed. The
    // mesh is matched by its address, not its contents.
    if (!added && entry.mesh.get() == mesh && entry.origin == placement.origin &&
        entry.axisX == placement.axisX && entry.axisY == placement.axisY && entry.axisZ == placement.axisZ &&
        entry.color == material.color && entry.lit == material.lit)
    {
        // A remembered empty result saves projecting the mesh again just to find it off screen or
        // facing away.
        if (!entry.drawn)
            return;
        Begin(_renderer.GetObjectId(), entry.depth);
        const int base = static_cast<int>(m_Vertices.size());
        m_Vertices.insert(m_Vertices.end(), entry.vertices.begin(), entry.vertices.end());
        // Stored indices count from the renderer's own first vertex: 0, 1, 2 become 40, 41, 42
        // when 40 vertices are already written.
        for (const int index : entry.indices)
            m_Indices.push_back(base + index);
        End();
        return;
    }
    // Tessellate adds one item or none, so comparing the count afterwards tells whether the
    // renderer drew.
    const std::size_t items = m_Items.size();
    Tessellate(_renderer, *mesh, material, placement);
    entry.mesh = _renderer.mesh();
    entry.origin = placement.origin;
    entry.axisX = placement.axisX;
    entry.axisY = placement.axisY;
    entry.axisZ = placement.axisZ;
    entry.color = material.color;
    entry.lit = material.lit;
    entry.drawn = m_Items.size() > items;
    entry.vertices.clear();
    entry.indices.clear();
    if (!entry.drawn)
        return;
    // The new item is the last one, so its vertices and indices run to the ends of the scratch
    // buffers. Subtracting firstVertex makes the stored indices independent of their place in this
    // build.
    const PendingItem& item = m_Items.back();
    entry.depth = item.depth;
    entry.vertices.assign(m_Vertices.begin() + item.firstVertex, m_Vertices.end());
    for (auto index = m_Indices.begin() + item.firstIndex; index != m_Indices.end(); ++index)
        entry.indices.push_back(*index - item.firstVertex);
}

void ListWriter::Tessellate(const MeshRenderer& _renderer, const Mesh& _mesh, const Material& _material,
                            const WorldDrawing::ObjectPlacement& _placement)
{
    const Mesh* mesh = &_mesh;
    const Material& material = _material;
    const WorldDrawing::ObjectPlacement& placement = _placement;

    // The box decides visibility and the sort key.
    const ScreenBox box = BoxOf(*mesh, placement);
    const float nearest = box.nearest, farthest = box.farthest;
    if (farthest < m_View.nearClip || nearest > m_View.farClip)
        return;
    // The screen test is used only when the whole box lies beyond the near plane. Corners nearer
    // than that, or behind the camera, could project to places that do not bound the visible part.
    if (nearest >= m_View.nearClip &&
        !IntersectsScreen(box.minX, box.minY, box.maxX, box.maxY, m_View.screenSize))
        return;

    m_MeshWorld.clear();
    for (const Vector3& local : mesh->vertices)
        m_MeshWorld.push_back(placement.Point(local));
    // The projection overwrites its input, so it works on a copy; m_MeshWorld is still needed for
    // clipping.
    m_MeshScreen.assign(m_MeshWorld.begin(), m_MeshWorld.end());
    m_Camera.WorldToScreenPoints(m_MeshScreen);
    m_MeshVertices.clear();
    for (std::size_t i = 0; i < m_MeshWorld.size(); ++i)
    {
        // Normals are read by vertex index, so the mesh needs one for each vertex.
        const Vector3 normal = placement.Normal(mesh->normals[i]);
        m_MeshVertices.push_back({m_MeshWorld[i], m_MeshScreen[i],
                                  material.lit ? WorldLight::Shade(material.color, normal) : material.color});
    }
    m_Remap.assign(m_MeshVertices.size(), -1);
    // Writes a vertex when a kept triangle first uses it and returns the same index afterwards.
    // Vertices used only by hidden or clipped triangles are not written through it.
    auto shared = [&](int _i)
    {
        int& slot = m_Remap[static_cast<std::size_t>(_i)];
        if (slot < 0)
            slot = Emit(m_MeshVertices[static_cast<std::size_t>(_i)]);
        return slot;
    };

    // The farthest corner of the box is the sort key for the whole mesh, so its triangles stay
    // together in the list.
    Begin(_renderer.GetObjectId(), farthest);
    // A mirrored placement reverses the winding. Swapping the last two corners of each triangle
    // restores it, so the facing test works unchanged.
    const bool mirrored = placement.Mirrored();
    const std::vector<int>& t = mesh->triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        const int ia = t[i];
        const int ib = mirrored ? t[i + 2] : t[i + 1];
        const int ic = mirrored ? t[i + 1] : t[i + 2];
        const ViewVertex& a = m_MeshVertices[static_cast<std::size_t>(ia)];
        const ViewVertex& b = m_MeshVertices[static_cast<std::size_t>(ib)];
        const ViewVertex& c = m_MeshVertices[static_cast<std::size_t>(ic)];
        const float lo = std::min({a.screen.z, b.screen.z, c.screen.z});
        const float hi = std::max({a.screen.z, b.screen.z, c.screen.z});
        if (hi < m_View.nearClip || lo > m_View.farClip)
            continue;
        // Triangles crossing a clip plane write their own corners, since the cuts make new
        // vertices that the mesh does not have.
        if (lo < m_View.nearClip || hi > m_View.farClip)
        {
            AddClippedTriangle(a, b, c);
            continue;
        }
        // Triangles kept here follow mesh order and are not sorted among themselves.
        if (TwiceSignedArea(a.screen, b.screen, c.screen) < 0.0f)
            m_Indices.insert(m_Indices.end(), {shared(ia), shared(ib), shared(ic)});
    }
    End();
}

ListWriter::ScreenBox ListWriter::BoxOf(const Mesh& _mesh,
                                        const WorldDrawing::ObjectPlacement& _placement) const
{
    // The eight corners of the local bounds stand in for all vertices, so the bounds must be up to
    // date with the mesh. After rotation the result may be larger than the mesh, but not smaller.
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] = _placement.Point(_mesh.bounds.Corner(i));
    m_Camera.WorldToScreenPoints(corners);
    ScreenBox box;
    for (const Vector3& p : corners)
    {
        box.nearest = std::min(box.nearest, p.z);
        box.farthest = std::max(box.farthest, p.z);
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

void ListWriter::AddOutline(const MeshRenderer& _renderer, const Mesh& _mesh, const WorldOutline& _outline,
                            const WorldDrawing::ObjectPlacement& _placement)
{
    const ScreenBox box = BoxOf(_mesh, _placement);
    const float width = _outline.width;
    // The box is widened by the rim, which can still reach the screen when the mesh itself does
    // not.
    if (!IntersectsScreen(box.minX - width, box.minY - width, box.maxX + width, box.maxY + width,
                          m_View.screenSize))
        return;

    m_MeshScreen.clear();
    for (const Vector3& local : _mesh.vertices)
        m_MeshScreen.push_back(_placement.Point(local));
    m_Camera.WorldToScreenPoints(m_MeshScreen);

    // Eight directions, a unit apart round the circle, scaled to the rim's width.
    constexpr float kDiagonal = std::numbers::sqrt2_v<float> / 2.0f;
    constexpr std::array<Vector2, 8> kDirections = {{{1, 0},
                                                     {kDiagonal, kDiagonal},
                                                     {0, 1},
                                                     {-kDiagonal, kDiagonal},
                                                     {-1, 0},
                                                     {-kDiagonal, -kDiagonal},
                                                     {0, -1},
                                                     {kDiagonal, -kDiagonal}}};
    Begin(_renderer.GetObjectId(), box.farthest);
    const bool mirrored = _placement.Mirrored();
    const std::vector<int>& t = _mesh.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        const Vector3& a = m_MeshScreen[static_cast<std::size_t>(t[i])];
        const Vector3& b = m_MeshScreen[static_cast<std::size_t>(mirrored ? t[i + 2] : t[i + 1])];
        const Vector3& c = m_MeshScreen[static_cast<std::size_t>(mirrored ? t[i + 1] : t[i + 2])];
        const float lo = std::min({a.z, b.z, c.z});
        const float hi = std::max({a.z, b.z, c.z});
        // Triangles that cross a clip plane are left out whole here, while Tessellate cuts them.
        if (lo < m_View.nearClip || hi > m_View.farClip || TwiceSignedArea(a, b, c) >= 0.0f)
            continue;
        // Each front-facing triangle is drawn eight times, shifted by the width in pixels: a width
        // of 4 moves the diagonal copies by about 2.83 on both axes. That makes 24 vertices per
        // triangle, none of them shared.
        for (const Vector2 direction : kDirections)
        {
            const int first = static_cast<int>(m_Vertices.size());
            for (const Vector3* corner : {&a, &b, &c})
                m_Vertices.push_back(
                    {{corner->x + direction.x * width, corner->y + direction.y * width}, _outline.color, {}});
            m_Indices.insert(m_Indices.end(), {first, first + 1, first + 2});
        }
    }
    End();
}

void ListWriter::AddBillboard(const WorldBillboard& _billboard)
{
    if (_billboard.color.a <= 0.0f || _billboard.size <= 0.0f || !OnMask(_billboard.layer))
        return;
    const Vector3 centre = Project(_billboard.position);
    // One depth stands for the whole disc, so it is kept or dropped as a unit and needs no
    // clipping.
    if (centre.z < m_View.nearClip || centre.z > m_View.farClip)
        return;
    // The camera's right axis keeps the edge point at the centre's depth, so the distance between
    // the two projections is the radius in pixels. The size is the full width in world units,
    // hence the half.
    const Vector3 right = m_Camera.rotation() * Vector3::right();
    const Vector3 edge = Project(_billboard.position + right * (_billboard.size * 0.5f));
    const float radius = Vector2{edge.x - centre.x, edge.y - centre.y}.magnitude();
    if (!IntersectsScreen(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
                          m_View.screenSize))
        return;

    Begin(_billboard.source, centre.z);
    // The centre is written first and the corners directly after it, so corner k has index middle
    // + 1 + k.
    const int middle = Emit({_billboard.position, centre, _billboard.color});
    constexpr int corners = WorldDrawListBuilder::kBillboardCorners;
    for (int k = 0; k < corners; ++k)
    {
        // Clockwise from the top, a half step turned so the disc sits flat on its lower edge.
        const float angle =
            std::numbers::pi_v<float> * (0.5f - (2.0f * static_cast<float>(k) + 1.0f) / corners);
        Emit({_billboard.position,
              {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z},
              _billboard.color});
    }
    // The remainder joins the last corner back to the first and closes the disc.
    for (int k = 0; k < corners; ++k)
        m_Indices.insert(m_Indices.end(), {middle, middle + 1 + k, middle + 1 + (k + 1) % corners});
    End();
}

void ListWriter::Finish(WorldDrawList& _out)
{
    // Farther items come first, so nearer ones are drawn over them. Stability keeps the order of
    // adding at equal depth, which holds an outline beneath its mesh.
    std::stable_sort(m_Items.begin(), m_Items.end(),
                     [](const PendingItem& _a, const PendingItem& _b) { return _a.depth > _b.depth; });
    _out.Clear();
    _out.geometry.vertices.reserve(m_Vertices.size());
    _out.geometry.indices.reserve(m_Indices.size());
    for (const PendingItem& item : m_Items)
    {
        // Taken before the copy, since it is where this item's vertices will begin.
        const int base = static_cast<int>(_out.geometry.vertices.size());
        _out.items.push_back(
            {item.source, item.depth, static_cast<int>(_out.geometry.indices.size()), item.indexCount});
        _out.geometry.vertices.insert(_out.geometry.vertices.end(), m_Vertices.begin() + item.firstVertex,
                                      m_Vertices.begin() + item.firstVertex + item.vertexCount);
        // Indices move from scratch to output positions: index 103 of an item starting at vertex
        // 100 becomes 23 when 20 vertices are already out.
        for (int i = 0; i < item.indexCount; ++i)
            _out.geometry.indices.push_back(m_Indices[static_cast<std::size_t>(item.firstIndex + i)] -
                                            item.firstVertex + base);
    }
}

} // namespace

void WorldDrawListBuilder::Build(const WorldView& _view, const std::vector<MeshRenderer*>& _renderers,
                                 const std::vector<WorldBillboard>& _billboards, WorldDrawList& _out,
                                 WorldDrawCache* _cache, const std::vector<WorldOutline>& _outlines)
{
    // Without a camera the list is emptied and the cache is left as it was.
    if (_view.camera == nullptr)
    {
        _out.Clear();
        return;
    }
    WorldDrawCache::Impl* cache = _cache != nullptr ? _cache->m_Impl.get() : nullptr;
    if (cache != nullptr)
    {
        const CachedView view = CachedView::Of(_view);
        // The stored triangles are in screen pixels, so none of them hold for another view.
        if (cache->view != view)
            cache->renderers.clear();
        cache->view = view;
        // Raised before any renderer is added, so that entries visited now differ from those left
        // over.
        ++cache->build;
    }
    ListWriter writer(_view, cache, _outlines);
    for (const MeshRenderer* renderer : _renderers)
        if (renderer != nullptr)
            writer.AddRenderer(*renderer);
    for (const WorldBillboard& billboard : _billboards)
        writer.AddBillboard(billboard);
    writer.Finish(_out);
    // Set after Finish, which clears the output and would wipe the background.
    _out.background = _view.background;
    // Drops renderers that were absent, disabled or filtered out in this build, which also
    // releases the meshes their entries hold.
    if (cache != nullptr)
        std::erase_if(cache->renderers,
                      [&](const auto& _entry) { return _entry.second.lastBuild != cache->build; });
}

} // namespace Engine
