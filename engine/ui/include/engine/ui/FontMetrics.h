#pragma once

#include <string>
#include <string_view>

namespace Engine::UI
{

inline constexpr const char* kDefaultFont = "DejaVuSans";

// Font measurement, implemented by the renderer; the core lays text out with it.
class IFontMetrics
{
public:
    virtual ~IFontMetrics() = default;
    virtual float Ascent(const std::string& _font, int _size) = 0;
    virtual float Descent(const std::string& _font, int _size) = 0; // positive
    virtual float LineHeight(const std::string& _font, int _size) = 0;
    virtual float MeasureWidth(const std::string& _font, int _size, std::string_view _utf8) = 0;
};

// Fixed-advance metrics used when no renderer is installed (tests, headless without fonts):
// every code point advances 0.5 × size; ascent 0.8 × size, descent 0.2 × size, line height 1.0 × size.
class FallbackFontMetrics final : public IFontMetrics
{
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;
    static constexpr float kLineHeight = 1.0f;

    float Ascent(const std::string& _font, int _size) override;
    float Descent(const std::string& _font, int _size) override;
    float LineHeight(const std::string& _font, int _size) override;
    float MeasureWidth(const std::string& _font, int _size, std::string_view _utf8) override;
};

// nullptr → the built-in FallbackFontMetrics. The metrics object must outlive its installation.
void SetFontMetrics(IFontMetrics* _metrics);
IFontMetrics& FontMetrics();

} // namespace Engine::UI
