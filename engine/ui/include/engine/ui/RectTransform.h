#pragma once

#include "engine/ui/DrawList.h"
#include "engine/ui/UIBehaviour.h"

#include <array>
#include <string>

namespace Engine::UI
{

enum class eAxis
{
    Horizontal = 0,
    Vertical = 1,
};

enum class eEdge
{
    Left,
    Right,
    Top,
    Bottom,
};

// The rectangle of a UI object inside its parent's rectangle.
//
// Size = sizeDelta + (anchorMax − anchorMin) × parent size. The object's Transform local position carries the
// placement: its x,y = the anchor reference point in the parent's rect + anchoredPosition (z is left alone).
// Writing the Transform's local position directly moves anchoredPosition with it.
// Without a parent rect transform, the parent rect is an empty rect at the origin.
// Changes cascade down the tree at once; OnRectResized is raised on every object whose size changed.
class RectTransform final : public UIBehaviour
{
public:
    RectTransform() = default;
    RectTransform(const RectTransform& _other);

    // A new object on the UI layer with a rect transform, at the top of the active scene or under `_parent`.
    static RectTransform& CreateObject(std::string _name, GameObject* _parent = nullptr);

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 _value);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 _value);
    void SetAnchors(Vector2 _min, Vector2 _max);
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(Vector2 _value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 _value);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 _value);
    // Lower-left and upper-right corners relative to the anchor corners.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 _value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 _value);

    // Local rectangle: x,y = −pivot × size.
    Rect rect() const;

    // Corners in order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    Vector3 TransformPoint(Vector2 _local) const;
    Vector2 InverseTransformPoint(Vector3 _world) const;

    // Size along an axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(eAxis _axis, float _size);
    // Anchors to one parent edge (both anchors on that edge), `_inset` from it, `_size` along that axis.
    void SetInsetAndSizeFromParentEdge(eEdge _edge, float _inset, float _size);

    // The parent's rect transform, or nullptr.
    RectTransform* parentRect() const;

    // Re-reads the parent rect and the Transform's local position and cascades any change down the tree.
    void ForceUpdateRectTransforms();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnParentChanged() override;

private:
    Vector2 AnchorReference() const;
    // Adopts a direct write of the Transform's local position into anchoredPosition.
    void SyncLocal() const;
    // After a move to another parent: a changed local position (world placement kept) is adopted; an
    // unchanged one keeps anchoredPosition.
    void SyncParent();
    void WritePlacement();
    // Sets one of the rect's own fields and refreshes when it changed.
    void SetField(Vector2& _field, Vector2 _value);
    // Recomputes size and placement from the parent; cascades to the children when the rect changed.
    void Refresh(bool _notify);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Vector2 m_Size{100.0f, 100.0f}; // computed size
    // Reads adopt outside writes of the Transform's local position first, hence mutable.
    mutable Vector2 m_AnchoredPosition;
    mutable Vector2 m_WrittenLocal; // x,y last written to (or adopted from) the Transform
    ObjectId m_SeenParent;          // none = no parent
    bool m_ParentKnown = false;
};

} // namespace Engine::UI
