#pragma once

namespace Engine::UI
{

class BaseEventData;
class PointerEventData;
class AxisEventData;

// Interfaces a component implements to receive UI events. A component derives from Engine::Component and
// from any of these; dispatch finds them with dynamic_cast on the object's components.
class IEventSystemHandler
{
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public IEventSystemHandler
{
public:
    virtual void OnPointerEnter(PointerEventData& _eventData) = 0;
};

class IPointerExitHandler : public IEventSystemHandler
{
public:
    virtual void OnPointerExit(PointerEventData& _eventData) = 0;
};

class IPointerDownHandler : public IEventSystemHandler
{
public:
    virtual void OnPointerDown(PointerEventData& _eventData) = 0;
};

class IPointerUpHandler : public IEventSystemHandler
{
public:
    virtual void OnPointerUp(PointerEventData& _eventData) = 0;
};

class IPointerClickHandler : public IEventSystemHandler
{
public:
    virtual void OnPointerClick(PointerEventData& _eventData) = 0;
};

// Sent at the press to the drag handler that may take the drag (before any threshold is passed).
class IInitializePotentialDragHandler : public IEventSystemHandler
{
public:
    virtual void OnInitializePotentialDrag(PointerEventData& _eventData) = 0;
};

class IBeginDragHandler : public IEventSystemHandler
{
public:
    virtual void OnBeginDrag(PointerEventData& _eventData) = 0;
};

// The drag handler: its presence on an object is what makes the object take drags.
class IDragHandler : public IEventSystemHandler
{
public:
    virtual void OnDrag(PointerEventData& _eventData) = 0;
};

class IEndDragHandler : public IEventSystemHandler
{
public:
    virtual void OnEndDrag(PointerEventData& _eventData) = 0;
};

// Sent to the object under the pointer when a drag ends over it.
class IDropHandler : public IEventSystemHandler
{
public:
    virtual void OnDrop(PointerEventData& _eventData) = 0;
};

class IScrollHandler : public IEventSystemHandler
{
public:
    virtual void OnScroll(PointerEventData& _eventData) = 0;
};

// Sent every frame to the current selection.
class IUpdateSelectedHandler : public IEventSystemHandler
{
public:
    virtual void OnUpdateSelected(BaseEventData& _eventData) = 0;
};

class ISelectHandler : public IEventSystemHandler
{
public:
    virtual void OnSelect(BaseEventData& _eventData) = 0;
};

class IDeselectHandler : public IEventSystemHandler
{
public:
    virtual void OnDeselect(BaseEventData& _eventData) = 0;
};

class IMoveHandler : public IEventSystemHandler
{
public:
    virtual void OnMove(AxisEventData& _eventData) = 0;
};

class ISubmitHandler : public IEventSystemHandler
{
public:
    virtual void OnSubmit(BaseEventData& _eventData) = 0;
};

class ICancelHandler : public IEventSystemHandler
{
public:
    virtual void OnCancel(BaseEventData& _eventData) = 0;
};

} // namespace Engine::UI
