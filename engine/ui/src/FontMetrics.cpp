/*
 * Supplies text measurements from the IFontMetrics that was set, or from a built-in fallback while
 * there is none. The fallback ignores the font and scales fixed factors by its size.
 */
#include "engine/ui/FontMetrics.h"

namespace Engine::UI
{
namespace
{

IFontMetrics* s_Metrics = nullptr;

std::size_t CountCodePoints(std::string_view _utf8)
{
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte character
    // counts once.
    for (const char c : _utf8)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
            ++n;
    return n;
}

} // namespace

float FallbackFontMetrics::Ascent(const std::string& /*_font*/, int _size)
{
    return kAscent * static_cast<float>(_size);
}

float FallbackFontMetrics::Descent(const std::string& /*_font*/, int _size)
{
    return kDescent * static_cast<float>(_size);
}

float FallbackFontMetrics::LineHeight(const std::string& /*_font*/, int _size)
{
    return kLineHeight * static_cast<float>(_size);
}

float FallbackFontMetrics::MeasureWidth(const std::string& /*_font*/, int _size, std::string_view _utf8)
{
    return kAdvance * static_cast<float>(_size) * static_cast<float>(CountCodePoints(_utf8));
}

void SetFontMetrics(IFontMetrics* _metrics)
{
    // Not owned: the object must outlive its use here. Null brings the fallback back.
    s_Metrics = _metrics;
}

IFontMetrics& FontMetrics()
{
    static FallbackFontMetrics fallback;
    return s_Metrics != nullptr ? *s_Metrics : fallback;
}

} // namespace Engine::UI
