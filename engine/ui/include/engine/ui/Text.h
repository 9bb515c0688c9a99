#pragma once

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::UI
{

enum class eTextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class eHorizontalWrapMode
{
    Wrap,     // lines break at spaces (inside a word when it alone is too wide)
    Overflow, // lines break only at '\n'
};

enum class eVerticalWrapMode
{
    Truncate, // lines that do not fit wholly in the rect are dropped
    Overflow,
};

// A text label, laid out with FontMetrics() into coloured runs (one draw command each).
class Text : public Graphic, public ILayoutElement
{
public:
    static constexpr int kDefaultFontSize = 14;

    const std::string& text() const { return m_Text; }
    void SetText(std::string _text);
    const std::string& font() const { return m_Font; }
    void SetFont(std::string _font);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int _size);
    eTextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(eTextAnchor _alignment);
    eHorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(eHorizontalWrapMode _mode);
    eVerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(eVerticalWrapMode _mode);
    // Multiplies the distance between baselines.
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float _spacing);
    bool supportRichText() const { return m_SupportRichText; }
    void SetSupportRichText(bool _support);
    // Best fit: the text is drawn at the largest size from fontSize down to resizeTextMinSize at which all of
    // it fits the rect with no word broken inside (at the minimum when none does). The preferred sizes are
    // those at fontSize.
    bool resizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool _bestFit);
    int resizeTextMinSize() const { return m_MinSize; }
    void SetResizeTextMinSize(int _size);

    // The lines as the text is laid out in its rect now (wrapped, truncated, best fit applied) and the size
    // they are drawn at.
    std::vector<std::string> LaidOutLines() const;
    int LaidOutFontSize() const;

    // ILayoutElement. Preferred width: the widest line without wrapping. Preferred height: the height of all
    // lines wrapped to the current rect width.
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
        m_PreferredWidth.reset();
        m_PreferredHeight.reset();
        SetAllDirty();
    }

    std::string m_Text;
    std::string m_Font = kDefaultFont;
    int m_FontSize = kDefaultFontSize;
    eTextAnchor m_Alignment = eTextAnchor::UpperLeft;
    eHorizontalWrapMode m_HorizontalOverflow = eHorizontalWrapMode::Wrap;
    eVerticalWrapMode m_VerticalOverflow = eVerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    bool m_SupportRichText = true;
    bool m_BestFit = false;
    int m_MinSize = 10;
    // Caches of the preferred sizes; the height is for the width it was worked out at.
    mutable std::optional<float> m_PreferredWidth;
    mutable std::optional<std::pair<float, float>> m_PreferredHeight;
};

} // namespace Engine::UI
