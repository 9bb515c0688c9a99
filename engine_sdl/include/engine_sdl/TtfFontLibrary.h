#pragma once

#include "engine/ui/FontMetrics.h"
#include "engine_sdl/RgbaImage.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

// Fonts through SDL2_ttf, which needs no video device: the UI's font metrics in window and headless runs,
// and the glyph images the renderer draws. A font key names the file "<key>.ttf" in the first folder of the
// search list that has it ("DejaVuSans", "DejaVuSans-Bold"). Keys with other characters than letters, digits,
// '-' and '_', and keys without a file, use the default face (with a warning, once per key).
class TtfFontLibrary final : public UI::IFontMetrics
{
public:
    static constexpr const char* kBoldFont = "DejaVuSans-Bold";

    static std::vector<std::string> DefaultSearchPath();

    explicit TtfFontLibrary(std::vector<std::string> _searchPath = DefaultSearchPath());
    ~TtfFontLibrary() override;
    TtfFontLibrary(const TtfFontLibrary&) = delete;
    TtfFontLibrary& operator=(const TtfFontLibrary&) = delete;

    // False when the default face is missing (logged as an error): every measure is then 0 and no text is
    // drawn.
    bool IsReady() const;

    // Pixel sizes <= 0 measure 0.
    float Ascent(const std::string& _font, int _size) override;
    float Descent(const std::string& _font, int _size) override;
    float LineHeight(const std::string& _font, int _size) override;
    float MeasureWidth(const std::string& _font, int _size, std::string_view _utf8) override;

    // One run of text in one colour, anti-aliased on a transparent image as tall as the font; its top row is
    // the ascent line above the baseline. Empty when there is nothing to draw.
    RgbaImage RenderText(const std::string& _font, int _size, const std::string& _utf8, Rgba8 _color);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
