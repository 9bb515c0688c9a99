#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

#include <string>
#include <type_traits>

namespace Engine::UI
{

enum class eImageType
{
    Simple,
    Sliced, // 9-slice by the sprite's border; corners keep their size
    Filled,
};

enum class eFillMethod
{
    Horizontal,
    Vertical,
    Radial360,
};

// Fill origins (Image::fillOrigin holds the value of the enumeration of its fill method).
enum class eOriginHorizontal
{
    Left,
    Right,
};

enum class eOriginVertical
{
    Bottom,
    Top,
};

enum class eOrigin360
{
    Bottom,
    Right,
    Top,
    Left,
};

// A sprite drawn over the rect. One sprite pixel is one canvas unit.
class Image : public Graphic, public ILayoutElement
{
public:
    const std::string& sprite() const { return m_Sprite; }
    void SetSprite(std::string _key);
    // Drawn instead of `sprite` when not empty.
    const std::string& overrideSprite() const { return m_OverrideSprite; }
    void SetOverrideSprite(std::string _key);
    const std::string& activeSprite() const { return m_OverrideSprite.empty() ? m_Sprite : m_OverrideSprite; }

    eImageType type() const { return m_Type; }
    void SetType(eImageType _type);
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool _preserve);
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool _fill);
    eFillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(eFillMethod _method);
    // 0..1 (clamped).
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float _amount);
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int _origin);
    template <class E>
    requires std::is_enum_v<E>
    void SetFillOrigin(E _origin) { SetFillOrigin(static_cast<int>(_origin)); }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool _clockwise);
    // Sprite pixels per canvas unit for the 9-slice borders: 0.5 draws every border twice as wide.
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float _multiplier);

    // Sets the rect's size to the sprite's pixel size.
    void SetNativeSize();

    std::string mainTexture() const override { return activeSprite(); }

    // ILayoutElement: preferred = the sprite's pixel size (the border sum when sliced).
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& _helper) override;

private:
    template <class T> void Set(T& _field, T _value)
    {
        if (_field == _value)
            return;
        _field = std::move(_value);
        SetVerticesDirty();
    }
    Rect DrawingRect() const;
    void PopulateSliced(VertexHelper& _helper, Rect _r) const;
    void PopulateFilled(VertexHelper& _helper, Rect _r) const;
    void PopulateRadial(VertexHelper& _helper, Rect _r) const;

    std::string m_Sprite;
    std::string m_OverrideSprite;
    eImageType m_Type = eImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    eFillMethod m_FillMethod = eFillMethod::Radial360;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_PixelsPerUnitMultiplier = 1.0f;
};

} // namespace Engine::UI
