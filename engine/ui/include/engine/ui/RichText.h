#pragma once

#include "engine/ui/DrawList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI
{

// A stretch of text in one colour and size.
struct RichSpan
{
    std::string text;
    Color color;
    int fontSize = 0;

    bool operator==(const RichSpan&) const = default;
};

// Markup of text labels. Tags: <color=VALUE>…</color>, <size=N>…</size>, <b>…</b>, <i>…</i> (bold and italic
// are accepted and not drawn). Tags nest; an unclosed tag lasts to the end. Anything else — an unknown tag,
// a bad value, a closing tag with nothing open, a '<' without '>' — is text, so partly typed markup shows
// as it stands.
class RichText
{
public:
    // Spans in order; neighbours never share colour and size; empty spans are dropped.
    static std::vector<RichSpan> Parse(std::string_view _markup, Color _base, int _baseSize);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", …), optionally in quotes.
    static std::optional<Color> ParseColor(std::string_view _value);
};

} // namespace Engine::UI
