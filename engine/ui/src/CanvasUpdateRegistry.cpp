/*
 * Runs the canvas update once per frame, or on request: root canvases are placed, fades advance,
 * queued layout elements rebuild from shallow to deep, queued graphics rebuild, and the draw list
 * is built. Elements wait in two queues held in one shared state, each at most once per queue. The
 * first enabled canvas installs the frame hook, and disabling the last one removes it and empties
 * the queues.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include "CrossFadeTweens.h"
#include "DrawListBuilder.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace Engine::UI
{
namespace
{

// One queued element with what is needed to tell whether it can still be called.
struct Entry
{
    ICanvasElement* element = nullptr;
    // Set for elements that are engine objects: a destroyed one is skipped.
    Handle<Object> object;
    // Separates an element that is not an engine object from one whose object was destroyed; the
    // handle is empty in both cases.
    bool isObject = false;
    int depth = 0;

    ICanvasElement* Live() const { return element != nullptr && (!isObject || object) ? element : nullptr; }
};

// An ordered list of elements plus a set of the same pointers, which makes the duplicate test
// cheap.
struct Queue
{
    std::vector<Entry> entries;
    std::unordered_set<const ICanvasElement*> members;
    bool running = false;

    bool Add(ICanvasElement& _element)
    {
        // Each queue tests its own flag, so a graphic registered during the layout run is accepted
        // and rebuilt in the same update.
        if (running || !members.insert(&_element).second)
            return false;
        Entry entry{&_element, {}, false, 0};
        if (const auto* object = dynamic_cast<const Object*>(&_element))
        {
            entry.object = object;
            entry.isObject = true;
        }
        entries.push_back(entry);
        return true;
    }

    // Blanks the entry instead of erasing it, because a rebuild may unregister elements while Run
    // is indexing the list. An element added again later gets a new entry at the end.
    void Remove(const ICanvasElement& _element)
    {
        if (members.erase(&_element) == 0)
            return;
        for (Entry& e : entries)
            if (e.element == &_element)
                e.element = nullptr;
    }

    void Clear()
    {
        entries.clear();
        members.clear();
    }

    // Runs the stages on every element queued now, then the completion call; elements queued by these
    // calls are refused (the queue is running).
    template <class Complete> void Run(std::initializer_list<eCanvasUpdate> _stages, Complete&& _complete)
    {
        running = true;
        // A stage finishes for the whole queue before the next begins. Live() is asked again each
        // time, as an earlier rebuild may have destroyed or unregistered the element, and the size
        // is re-read because disabling the last canvas clears the list.
        for (const eCanvasUpdate stage : _stages)
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (ICanvasElement* element = entries[i].Live())
                    element->Rebuild(stage);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (ICanvasElement* element = entries[i].Live())
                _complete(*element);
        Clear();
        running = false;
    }
};

struct RegistryState
{
    Queue layout;
    Queue graphics;
    std::vector<Handle<Canvas>> canvases;
    int hookId = 0;
    bool updating = false;
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}

// Counts the objects from the element's own up to the top: 1 for a top-level object, 2 for its
// child. An element tied to no object gets 0 and so sorts first.
int Depth(const ICanvasElement& _element)
{
    const GameObject* go = nullptr;
    if (const auto* component = dynamic_cast<const Component*>(&_element))
        go = &component->gameObject();
    else if (const auto* rebuilder = dynamic_cast<const LayoutRebuilder*>(&_element))
        go = rebuilder->root() != nullptr ? &rebuilder->root()->gameObject() : nullptr;
    int depth = 0;
    for (; go != nullptr; go = go->parent())
        ++depth;
    return depth;
}

} // namespace

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement& _element)
{
    return State().layout.Add(_element);
}

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement& _element)
{
    return State().graphics.Add(_element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement& _element)
{
    State().layout.Remove(_element);
    State().graphics.Remove(_element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout()
{
    return State().layout.running;
}
bool CanvasUpdateRegistry::IsRebuildingGraphics()
{
    return State().graphics.running;
}

void CanvasUpdateRegistry::PerformUpdate()
{
    RegistryState& state = State();
    // A call made from inside an update, for example Canvas::ForceUpdateCanvases in a Rebuild,
    // returns without doing anything.
    if (state.updating)
        return;
    state.updating = true;
    for (Canvas* canvas : EnabledCanvases())
        if (canvas->isRootCanvas())
            DrawListBuilder::PlaceRootCanvas(*canvas);
    CrossFadeTweens::Tick();

    // Shallow roots first: a parent's rebuild may settle what its children would redo.
    for (Entry& e : state.layout.entries)
        if (ICanvasElement* element = e.Live())
            e.depth = Depth(*element);
    // Depths are taken just before sorting, since objects may have been reparented after they were
    // queued. The stable sort keeps registration order among equals.
    std::stable_sort(state.layout.entries.begin(), state.layout.entries.end(),
                     [](const Entry& _a, const Entry& _b) { return _a.depth < _b.depth; });
    state.layout.Run({eCanvasUpdate::Prelayout, eCanvasUpdate::Layout, eCanvasUpdate::PostLayout},
                     [](ICanvasElement& _e) { _e.LayoutComplete(); });
    // Must follow layout, so that graphics queued by layout changes are handled now and not a
    // frame later.
    state.graphics.Run({eCanvasUpdate::PreRender, eCanvasUpdate::LatePreRender},
                       [](ICanvasElement& _e) { _e.GraphicUpdateComplete(); });

    // The canvases are collected anew because the rebuilds may have enabled or disabled some.
    DrawListBuilder::Build(EnabledCanvases());
    state.updating = false;
}

void CanvasUpdateRegistry::CanvasEnabled(Canvas& _canvas)
{
    RegistryState& state = State();
    state.canvases.emplace_back(&_canvas);
    // An id of 0 means no hook is installed, so further canvases share the first one's hook.
    if (state.hookId == 0)
        state.hookId = FrameLoop::AddHook(eFramePhase::Canvas, [] { PerformUpdate(); });
}

void CanvasUpdateRegistry::CanvasDisabled(Canvas& _canvas)
{
    RegistryState& state = State();
    // Handles that have gone empty are dropped too; otherwise they would keep the list from ever
    // counting as empty.
    std::erase_if(state.canvases, [&](const Handle<Canvas>& _h) { return _h.Get() == &_canvas || !_h; });
    if (!state.canvases.empty() || state.hookId == 0)
        return;
    // Nothing left to draw: drop the hook and everything queued (also what a full engine reset relies on).
    FrameLoop::RemoveHook(state.hookId);
    // Back to 0 so that the next canvas to be enabled installs the hook again.
    state.hookId = 0;
    LayoutRebuilder::ClearPending();
    state.layout.Clear();
    state.graphics.Clear();
    CrossFadeTweens::Clear();
    DrawListBuilder::Clear();
}

// Returns a separate list in enabling order, so a caller's loop is not disturbed when canvases
// register or unregister meanwhile.
std::vector<Canvas*> CanvasUpdateRegistry::EnabledCanvases()
{
    std::vector<Canvas*> result;
    for (const auto& handle : State().canvases)
        if (Canvas* canvas = handle.Get(); canvas != nullptr && canvas->isActiveAndEnabled())
            result.push_back(canvas);
    return result;
}

} // namespace Engine::UI
