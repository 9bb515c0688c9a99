#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

#include <string>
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
    // Best fit: the largest size from fontSize down to minSize at which every line fits the rect, no word
    // broken inside; minSize when none does.
    bool bestFit = false;
    int minSize = 1;
    Rect rect; // the local rect laid out in
};

struct TextLayout
{
    std::vector<TextRun> runs;
    float width = 0;  // widest line
    float height = 0; // all lines
    int lineCount = 0;
    // The size the text was laid out at (below the settings' under best fit).
    int fontSize = 0;
    // The text of each line shown, in order.
    std::vector<std::string> lines;
    // A word alone too wide for the rect was broken between its characters.
    bool brokeWord = false;
};

// Lays text out in a rect: splits markup into coloured runs, wraps, aligns.
class TextGenerator
{
public:
    static TextLayout Generate(std::string_view _text, const TextSettings& _settings);

private:
    static TextLayout GenerateAtSize(std::string_view _text, const TextSettings& _settings);
};

} // namespace Engine::UI
