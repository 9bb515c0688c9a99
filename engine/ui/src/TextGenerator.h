#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

#include <string_view>
#include <vector>

namespace Engine::UI
{

struct TextSettings
{
    std::string font = kDefaultFont;
    int fontSize = Text::kDefaultFontSize;
    Color color;
    eTextAnchor alignment = eTextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;
    float lineSpacing = 1.0f;
    bool richText = true;
    Rect rect; // the local rect laid out in
};

struct TextLayout
{
    std::vector<TextRun> runs;
    float width = 0;  // widest line
    float height = 0; // all lines
    int lineCount = 0;
};

// Lays text out in a rect: splits markup into coloured runs, wraps, aligns.
class TextGenerator
{
public:
    static TextLayout Generate(std::string_view _text, const TextSettings& _settings);
};

} // namespace Engine::UI
