/*
 * Connects the Text component to the text generator. Setters hand their values to Set; queries and
 * mesh building copy the current properties into a TextSettings and run a layout from it. The two
 * preferred sizes are remembered between calls, while the other results are laid out anew each
 * time.
 */
#include "engine/ui/Text.h"

#include "TextGenerator.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI
{
namespace
{

TextSettings SettingsOf(const Text& _text, Rect _rect)
{
    TextSettings s;
    s.font = _text.font();
    s.fontSize = _text.fontSize();
    s.color = _text.color();
    s.alignment = _text.alignment();
    s.wrap = _text.horizontalOverflow() == eHorizontalWrapMode::Wrap;
    s.truncate = _text.verticalOverflow() == eVerticalWrapMode::Truncate;
    s.lineSpacing = _text.lineSpacing();
    s.richText = _text.supportRichText();
    s.bestFit = _text.resizeTextForBestFit();
    s.minSize = _text.resizeTextMinSize();
    s.rect = _rect;
    return s;
}

} // namespace

void Text::SetText(std::string _text)
{
    Set(m_Text, std::move(_text));
}
void Text::SetFont(std::string _font)
{
    Set(m_Font, std::move(_font));
}
void Text::SetFontSize(int _size)
{
    Set(m_FontSize, _size);
}
void Text::SetAlignment(eTextAnchor _alignment)
{
    Set(m_Alignment, _alignment);
}
void Text::SetHorizontalOverflow(eHorizontalWrapMode _mode)
{
    Set(m_HorizontalOverflow, _mode);
}
void Text::SetVerticalOverflow(eVerticalWrapMode _mode)
{
    Set(m_VerticalOverflow, _mode);
}
void Text::SetLineSpacing(float _spacing)
{
    Set(m_LineSpacing, _spacing);
}
void Text::SetSupportRichText(bool _support)
{
    Set(m_SupportRichText, _support);
}
void Text::SetResizeTextForBestFit(bool _bestFit)
{
    Set(m_BestFit, _bestFit);
}
void Text::SetResizeTextMinSize(int _size)
{
    Set(m_MinSize, _size);
}

std::vector<std::string> Text::LaidOutLines() const
{
    return TextGenerator::Generate(m_Text, SettingsOf(*this, rectTransform().rect())).lines;
}

// Differs from the font size property when best fit has settled on a smaller size.
int Text::LaidOutFontSize() const
{
    return TextGenerator::Generate(m_Text, SettingsOf(*this, rectTransform().rect())).fontSize;
}

float Text::preferredWidth() const
{
    if (!m_PreferredWidth)
    {
        // An empty rect will do: with wrapping, truncation and best fit off, the rect affects
        // where runs are placed but not how wide they are.
        TextSettings s = SettingsOf(*this, Rect{});
        s.wrap = false;
        s.truncate = false;
        s.bestFit = false;
        m_PreferredWidth = TextGenerator::Generate(m_Text, s).width;
    }
    return *m_PreferredWidth;
}

float Text::preferredHeight() const
{
    const float width = rectTransform().rect().width;
    // The height depends on where lines wrap, so the cached value counts only for the exact width
    // it was computed with.
    if (!m_PreferredHeight || m_PreferredHeight->first != width)
    {
        // The zero height is harmless because truncation and best fit, which compare against it,
        // are switched off below.
        TextSettings s = SettingsOf(*this, Rect{0, 0, width, 0});
        s.truncate = false;
        s.bestFit = false;
        m_PreferredHeight = std::pair{width, TextGenerator::Generate(m_Text, s).height};
    }
    return m_PreferredHeight->second;
}

void Text::OnPopulateMesh(VertexHelper& _helper)
{
    // Binding the loop to `.runs` keeps the temporary layout alive until the loop ends, so its
    // runs can be moved out.
    for (TextRun& run : TextGenerator::Generate(m_Text, SettingsOf(*this, rectTransform().rect())).runs)
        _helper.AddTextRun(std::move(run));
}

} // namespace Engine::UI
