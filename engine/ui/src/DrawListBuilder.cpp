/*
 * Walks the canvases depth first and writes one draw list per root or sorting-override canvas,
 * numbering the graphics and ordering the canvases on the way. Build either walks at once or only
 * raises two flags; CurrentDrawLists and EnsureDepths then walk on demand, the first with draw
 * commands and the second for depths alone. The lists, the flags and the handles of numbered
 * graphics sit in one static state. PlaceRootCanvas takes no part in the walk: it scales, turns
 * and sizes a screen-space root so that its rect covers the screen.
 */
#include "DrawListBuilder.h"

#include "UiMath.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{
namespace
{

struct BuilderState
{
    std::vector<DrawList> lists;
    // Kept so that the next build can set these depths back to -1; handles, because a graphic may
    // be gone by then.
    std::vector<Handle<Graphic>> drawn; // graphics given a depth by the last build
    // The last build gave the depths only (no one drew the frame): `lists` is older than the frame.
    bool stale = false;
    // The last update walked nothing (no one drew it): depths and render orders are older than it.
    bool depthsPending = false;
};

BuilderState& State()
{
    static BuilderState state;
    return state;
}

// Where a screen ray meets the plane through `_point` facing `_normal`.
Vector3 HitPlane(const Ray& _ray, Vector3 _point, Vector3 _normal)
{
    const float denominator = Vector3::Dot(_ray.direction, _normal);
    // A ray parallel to the plane has no single hit point; t is then 0 and the result is the ray's
    // own origin.
    const float t = denominator != 0.0f ? Vector3::Dot(_point - _ray.origin, _normal) / denominator : 0.0f;
    return _ray.origin + _ray.direction * t;
}

// Local rect space of one graphic → screen pixels.
struct ScreenMapping
{
    Vector3 origin, axisX, axisY;
    const ICanvasCamera* camera = nullptr;

    ScreenMapping(const Transform& _t, const ICanvasCamera* _camera) : camera(_camera)
    {
        // Three transformed points describe the whole mapping, since a local point is the origin
        // plus x and y steps along the axes; the vertices then need no transform call of their
        // own.
        origin = _t.TransformPoint(Vector3::zero());
        axisX = _t.TransformPoint(Vector3::right()) - origin;
        axisY = _t.TransformPoint(Vector3::up()) - origin;
    }

    Vector2 operator()(Vector2 _local) const
    {
        return RectTransformUtility::WorldToScreenPoint(camera, origin + axisX * _local.x + axisY * _local.y);
    }

    // Measured along local x at the rect's origin, so a different vertical scale does not count.
    float PixelsPerUnit() const { return ((*this)(Vector2{1, 0}) - (*this)(Vector2{0, 0})).magnitude(); }
};

struct WalkContext
{
    Canvas* canvas = nullptr; // nearest canvas
    const ICanvasCamera* camera = nullptr;
    float alpha = 1.0f;
    std::optional<Rect> clip;
};

class ListWriter
{
public:
    // Without `_emit`, only the graphics' depths and the canvases' graphic lists are written.
    ListWriter(DrawList& _list, bool _emit) : m_List(_list), m_Emit(_emit) {}

    // The context is passed by value: what an object changes in it reaches its own graphics and
    // its children, but not its siblings. Parents are emitted before their children, so children
    // get higher depths and later commands.
    void Walk(GameObject& _go, WalkContext _ctx, bool _isRoot)
    {
        if (!_go.activeSelf())
            return;
        // Canvases, groups and masks of the object apply before its graphics.
        for (const auto& component : _go.components())
        {
            Component* c = component.get();
            if (auto* canvas = ComponentCast<Canvas>(c))
            {
                // The root's canvas is already in the context, and testing its overrideSorting
                // would end its own walk at once. Under a disabled nested canvas the graphics stay
                // with the canvas above.
                if (_isRoot || !canvas->isActiveAndEnabled())
                    continue;
                if (canvas->overrideSorting())
                    return; // drawn in its own list
                _ctx.canvas = canvas;
            }
            else if (auto* group = ComponentCast<const CanvasGroup>(c))
            {
                // Alphas multiply down the tree: a 0.5 group inside a 0.5 group gives 0.25, or 0.5
                // if the inner one ignores its parents.
                if (group->enabled())
                    _ctx.alpha = group->ignoreParentGroups() ? group->alpha() : _ctx.alpha * group->alpha();
            }
            else if (auto* mask = ComponentCast<const RectMask2D>(c);
                     mask != nullptr && mask->isActiveAndEnabled())
            {
                const Rect r = RectTransformUtility::ScreenRect(mask->rectTransform(), _ctx.camera);
                _ctx.clip = _ctx.clip ? Detail::Intersect(*_ctx.clip, r) : r;
            }
        }
        for (const auto& component : _go.components())
            if (auto* graphic = ComponentCast<Graphic>(component.get());
                graphic != nullptr && graphic->IsActive())
                Emit(*graphic, _ctx);
        for (const auto& child : _go.children())
            Walk(*child, _ctx, false);
    }

private:
    void Emit(Graphic& _graphic, const WalkContext& _ctx)
    {
        // The mesh must be up to date before its vertices and text runs are read below.
        _graphic.UpdateGeometry();
        const RectTransform& rt = _graphic.rectTransform();
        if (_ctx.clip)
        {
            const Rect bounds = RectTransformUtility::ScreenRect(rt, _ctx.camera);
            const Rect overlap = Detail::Intersect(*_ctx.clip, bounds);
            // Leaving before Drawn keeps the depth at -1, which GraphicRaycaster skips, and uses
            // up no depth number.
            if (overlap.width <= 0 || overlap.height <= 0)
                return; // wholly clipped away
        }
        // Depths run 0, 1, 2 within one list. The number is given before the alpha test, so a
        // fully transparent graphic draws nothing but can still be hit.
        DrawListBuilder::Drawn(*_ctx.canvas, _graphic, m_Depth++);
        if (!m_Emit)
            return;

        Color multiplier = _graphic.canvasRenderer().GetColor();
        multiplier.a *= _ctx.alpha;
        if (multiplier.a <= 0.0f)
            return;
        const ScreenMapping toScreen(rt.transform(), _ctx.camera);
        const VertexHelper& mesh = _graphic.mesh();
        // Geometry goes in before the text runs, so a graphic's text lands on top of its own
        // shapes.
        if (!mesh.vertices().empty() && !mesh.indices().empty())
            EmitGeometry(_graphic.mainTexture(), mesh, toScreen, multiplier, _ctx.clip);
        const float pixelsPerUnit = toScreen.PixelsPerUnit();
        for (const TextRun& run : mesh.textRuns())
        {
            DrawCommand& cmd = m_List.commands.emplace_back();
            cmd.kind = eDrawKind::Text;
            cmd.clip = _ctx.clip;
            cmd.text = run.text;
            cmd.font = run.font;
            // Rounded to whole pixels and at least 1: size 15 at 1.5 pixels per unit is 22.5 and
            // becomes 23.
            cmd.fontSize =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * pixelsPerUnit)));
            cmd.textColor = run.color * multiplier;
            cmd.baseline = toScreen(run.baseline);
        }
    }

    // Consecutive geometry of one sprite and clip shares a command.
    void EmitGeometry(const std::string& _sprite, const VertexHelper& _mesh, const ScreenMapping& _toScreen,
                      Color _multiplier, const std::optional<Rect>& _clip)
    {
        // Only the last command may be extended; adding to an earlier one would paint this mesh
        // beneath what came in between.
        DrawCommand* cmd = m_List.commands.empty() ? nullptr : &m_List.commands.back();
        if (cmd == nullptr || cmd->kind != eDrawKind::Geometry || cmd->sprite != _sprite ||
            cmd->clip != _clip)
        {
            cmd = &m_List.commands.emplace_back();
            cmd->sprite = _sprite;
            cmd->clip = _clip;
        }
        // Mesh indices count from the mesh's own first vertex, so they shift by what the command
        // already holds: with 4 vertices present, index 2 becomes 6.
        const int base = static_cast<int>(cmd->vertices.size());
        for (const UIVertex& v : _mesh.vertices())
            cmd->vertices.push_back({_toScreen(v.position), v.color * _multiplier, v.uv});
        for (const int index : _mesh.indices())
            cmd->indices.push_back(base + index);
    }

    DrawList& m_List;
    bool m_Emit = true;
    int m_Depth = 0;
};

// Alpha and clip that reach a nested sorting canvas from above it.
WalkContext ContextAbove(Canvas& _canvas, const ICanvasCamera* _camera)
{
    WalkContext ctx;
    ctx.canvas = &_canvas;
    ctx.camera = _camera;
    const GameObject* parent = _canvas.gameObject().parent();
    if (parent == nullptr)
        return ctx;
    // The search starts at the parent because Walk applies the groups and masks on the canvas's
    // own object; counting them here as well would apply its alpha twice.
    ctx.alpha = CanvasGroup::GetAlpha(*parent);
    for (const GameObject* go = parent; go != nullptr; go = go->parent())
        for (const RectMask2D* mask : go->GetComponents<RectMask2D>())
            if (mask->isActiveAndEnabled())
            {
                const Rect r = RectTransformUtility::ScreenRect(mask->rectTransform(), _camera);
                ctx.clip = ctx.clip ? Detail::Intersect(*ctx.clip, r) : r;
            }
    return ctx;
}

} // namespace

const std::vector<DrawList>& CurrentDrawLists()
{
    // The first read after an undrawn frame does the full walk. Build then lowers the flag, so
    // further reads return the same lists without walking.
    if (State().stale)
        DrawListBuilder::Build(CanvasUpdateRegistry::EnabledCanvases(), true);
    return State().lists;
}

void DrawListBuilder::PlaceRootCanvas(Canvas& _canvas)
{
    // Comes before the scaleFactor read below, so the rect is sized with the scaler's current
    // result.
    if (auto* scaler = _canvas.GetComponent<CanvasScaler>();
        scaler != nullptr && scaler->isActiveAndEnabled())
        scaler->Apply();
    const eRenderMode mode = _canvas.renderMode();
    if (mode == eRenderMode::WorldSpace)
        return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The factor divides the screen size at the end, so zero or a negative value is replaced by 1.
    const float factor = _canvas.scaleFactor() > 0.0f ? _canvas.scaleFactor() : 1.0f;
    Transform& t = _canvas.transform();
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity();
    float scale = factor;
    if (const ICanvasCamera* camera = _canvas.worldCamera(); mode == eRenderMode::ScreenSpaceCamera && camera)
    {
        rotation = camera->rotation();
        const Vector3 forward = rotation * Vector3::forward();
        centre = camera->position() + forward * _canvas.planeDistance();
        // The rays through the middle of the left and right screen edges cut the canvas plane at
        // its visible width. If that is 20 world units on a 2000 pixel screen and the factor is 2,
        // the scale is 0.02; the rect is then 1000 units wide and covers the 20 world units
        // exactly.
        const Vector3 left = HitPlane(camera->ScreenPointToRay({0.0f, screen.y * 0.5f}), centre, forward);
        const Vector3 right =
            HitPlane(camera->ScreenPointToRay({screen.x, screen.y * 0.5f}), centre, forward);
        scale = screen.x > 0 ? Vector3::Distance(left, right) / screen.x * factor : factor;
    }
    RectTransform& rt = _canvas.rectTransform();
    const Vector3 scale3{scale, scale, scale};
    if (t.localScale != scale3)
        t.localScale = scale3;
    t.SetRotation(rotation);
    t.SetPosition(centre);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeWithCurrentAnchors(eAxis::Horizontal, screen.x / factor);
    rt.SetSizeWithCurrentAnchors(eAxis::Vertical, screen.y / factor);
}

void DrawListBuilder::Build(const std::vector<Canvas*>& _canvases)
{
    if (Application::framesDrawn())
    {
        Build(_canvases, true);
        return;
    }
    // Most undrawn frames take no hit test: the walk waits for one.
    State().stale = true;
    State().depthsPending = true;
}

void DrawListBuilder::EnsureDepths()
{
    if (State().depthsPending)
        Build(CanvasUpdateRegistry::EnabledCanvases(), false);
}

void DrawListBuilder::Build(const std::vector<Canvas*>& _canvases, bool _emit)
{
    BuilderState& state = State();
    // A depths-only walk leaves the lists stale, so CurrentDrawLists still builds the commands
    // later if they are asked for.
    state.stale = !_emit;
    // Lowered before the walk: a graphic whose depth is read while its mesh is filled would
    // otherwise start a second build inside this one.
    state.depthsPending = false;
    // Graphics that this walk no longer reaches must read as undrawn, so the old depths go first.
    for (const auto& handle : state.drawn)
        if (Graphic* g = handle.Get())
            g->m_Depth = -1;
    state.drawn.clear();
    for (Canvas* canvas : _canvases)
    {
        // Nested canvases are cleared too, since Drawn appends to the nearest canvas and the
        // entries would pile up from build to build.
        canvas->m_Graphics.clear();
        SetRenderOrder(*canvas, -1);
    }

    struct Built
    {
        // The canvas travels with its list through the sort, so its final position can be written
        // back as its render order.
        Canvas* canvas;
        DrawList list;
        bool overlay;
    };
    std::vector<Built> built;
    for (Canvas* canvas : _canvases)
    {
        // A nested canvas without its own sorting is drawn by the walk of the canvas above it.
        if (!canvas->isRootCanvas() && !canvas->overrideSorting())
            continue;
        Canvas& root = canvas->rootCanvas();
        const ICanvasCamera* camera = canvas->eventCamera();
        if (root.renderMode() == eRenderMode::WorldSpace && camera == nullptr)
            continue; // nothing to project it with
        // A missing event camera is what makes a canvas an overlay here, whatever its render mode.
        Built& b = built.emplace_back(Built{canvas, DrawList{canvas->sortingOrder(), {}}, camera == nullptr});
        // A new writer per canvas restarts the depths at 0. It refers to the list inside `built`,
        // which the next emplace_back may move, so it must not outlive this line.
        ListWriter(b.list, _emit).Walk(canvas->gameObject(), ContextAbove(*canvas, camera), true);
    }
    // Overlays paint over every camera and world canvas; within each group by sorting order, then in the
    // order enabled.
    std::stable_sort(built.begin(), built.end(),
                     [](const Built& _a, const Built& _b)
                     {
                         if (_a.overlay != _b.overlay)
                             return !_a.overlay;
                         return _a.list.sortingOrder < _b.list.sortingOrder;
                     });
    state.lists.clear();
    for (std::size_t i = 0; i < built.size(); ++i)
    {
        // The position after sorting is the order of painting: 0 lies at the very back.
        SetRenderOrder(*built[i].canvas, static_cast<int>(i));
        state.lists.push_back(std::move(built[i].list));
    }
    // Runs last because it copies the render orders that the loop above has just given to the
    // sorting canvases.
    for (Canvas* canvas : _canvases)
        if (!canvas->isRootCanvas() && !canvas->overrideSorting())
            SetRenderOrder(*canvas, canvas->sortingCanvas().renderOrder());
}

void DrawListBuilder::Drawn(Canvas& _canvas, Graphic& _graphic, int _depth)
{
    _graphic.m_Depth = _depth;
    _canvas.m_Graphics.emplace_back(&_graphic);
    State().drawn.emplace_back(&_graphic);
}

void DrawListBuilder::SetRenderOrder(Canvas& _canvas, int _order)
{
    _canvas.m_RenderOrder = _order;
}

void DrawListBuilder::Clear()
{
    // With both flags down, the next read returns an empty list and starts no walk.
    State().lists.clear();
    State().drawn.clear();
    State().stale = false;
    State().depthsPending = false;
}

} // namespace Engine::UI
