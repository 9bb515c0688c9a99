#pragma once

namespace Engine::UI
{

// Sizes a component reports to layout. A negative value means "no opinion".
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up (children first) before the sizes of that axis are read.
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // The highest priority with an opinion wins.
    virtual int layoutPriority() const = 0;
};

// Sets rects, top-down, horizontal axis first.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its children's rects; a chain of groups is rebuilt from its topmost group.
class ILayoutGroup : public ILayoutController
{
};

// A controller of its own rect; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController
{
};

// A child whose ignoreLayout is set takes no part in its parent group's layout.
class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace Engine::UI
