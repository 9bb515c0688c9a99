/*
 * Splits marked-up text into spans that each have one colour and one font size. Parse walks the
 * characters, collects plain text in `pending` and hands whatever stands between '<' and '>' to
 * Parser::Apply. Colour and size tags push onto separate stacks whose top is the current style,
 * and closing tags pop them. An unknown or malformed tag stays in the text as written.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine::UI
{
namespace
{

struct NamedColor
{
    std::string_view name;
    unsigned rgba;
};

// Packed with red in the top byte and alpha in the lowest, as FromRgba unpacks them; the names
// must be lower case, because ParseColor lowers its input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFFFFu},    {"black", 0x000000FFu},    {"blue", 0x0000FFFFu},      {"brown", 0xA52A2AFFu},
    {"cyan", 0x00FFFFFFu},    {"darkblue", 0x0000A0FFu}, {"fuchsia", 0xFF00FFFFu},   {"green", 0x008000FFu},
    {"grey", 0x808080FFu},    {"gray", 0x808080FFu},     {"lightblue", 0xADD8E6FFu}, {"lime", 0x00FF00FFu},
    {"magenta", 0xFF00FFFFu}, {"maroon", 0x800000FFu},   {"navy", 0x000080FFu},      {"olive", 0x808000FFu},
    {"orange", 0xFFA500FFu},  {"purple", 0x800080FFu},   {"red", 0xFF0000FFu},       {"silver", 0xC0C0C0FFu},
    {"teal", 0x008080FFu},    {"white", 0xFFFFFFFFu},    {"yellow", 0xFFFF00FFu},
};

constexpr float kChannelMax = 255.0f;

Color FromRgba(unsigned _rgba)
{
    // Each byte is scaled to 0..1: 0x008000FF becomes red 0, green 128 / 255, blue 0, alpha 1.
    auto channel = [&](int _shift) { return static_cast<float>((_rgba >> _shift) & 0xFFu) / kChannelMax; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::string_view Unquote(std::string_view _v)
{
    // Only a matching pair is removed; a lone quote or two different ones stay and make the value
    // fail to parse later.
    if (_v.size() >= 2 && (_v.front() == '"' || _v.front() == '\'') && _v.back() == _v.front())
        return _v.substr(1, _v.size() - 2);
    return _v;
}

std::optional<unsigned> ParseHex(std::string_view _digits)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(_digits.data(), _digits.data() + _digits.size(), value, 16);
    // Every character must be a hex digit; empty input and values too large for unsigned fail as
    // well.
    if (error != std::errc{} || end != _digits.data() + _digits.size())
        return std::nullopt;
    return value;
}

struct Parser
{
    Color base;
    int baseSize;
    std::vector<Color> colors;
    std::vector<int> sizes;
    std::vector<RichSpan> spans;
    std::string pending;

    Color color() const { return colors.empty() ? base : colors.back(); }
    int size() const { return sizes.empty() ? baseSize : sizes.back(); }

    void Flush()
    {
        if (pending.empty())
            return;
        // Text in the same style as the last span joins it, so a tag that repeats the current
        // colour does not split the text.
        if (!spans.empty() && spans.back().color == color() && spans.back().fontSize == size())
            spans.back().text += pending;
        else
            spans.push_back({pending, color(), size()});
        pending.clear();
    }

    // Applies a known tag; false leaves it to be drawn as text.
    bool Apply(std::string_view _tag)
    {
        // Bold and italic tags are swallowed without effect, as a span has no place for them.
        if (_tag == "b" || _tag == "/b" || _tag == "i" || _tag == "/i")
            return true;
        if (_tag.starts_with("color="))
        {
            const auto c = RichText::ParseColor(_tag.substr(6));
            if (!c)
                return false;
            // Text collected so far belongs to the old style, so it is flushed before the push.
            // "A<color=red>B</color>C" gives A in the base colour, B in red, C in the base colour.
            Flush();
            colors.push_back(*c);
            return true;
        }
        if (_tag == "/color")
            return Pop(colors);
        if (_tag.starts_with("size="))
        {
            const std::string_view digits = Unquote(_tag.substr(5));
            int value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // Rejects trailing characters, zero and negative sizes, so "<size=12px>" is drawn as
            // text.
            if (error != std::errc{} || end != digits.data() + digits.size() || value <= 0)
                return false;
            Flush();
            sizes.push_back(value);
            return true;
        }
        if (_tag == "/size")
            return Pop(sizes);
        return false;
    }

    template <class T> bool Pop(std::vector<T>& _stack)
    {
        // A closing tag with nothing open is not a tag and stays visible.
        if (_stack.empty())
            return false;
        Flush();
        _stack.pop_back();
        return true;
    }
};

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view _value)
{
    const std::string_view v = Unquote(_value);
    if (v.starts_with('#'))
    {
        const std::string_view digits = v.substr(1);
        const auto hex = ParseHex(digits);
        if (!hex)
            return std::nullopt;
        switch (digits.size())
        {
        case 3: // #RGB: each digit doubled
        case 4: // #RGBA
        {
            unsigned rgba = 0;
            for (std::size_t i = 0; i < 4; ++i)
            {
                // A missing fourth digit counts as F, which is full alpha. "#F80" yields F, 8, 0,
                // F, and times 0x11 these become 0xFF8800FF.
                const unsigned nibble =
                    i < digits.size() ? (*hex >> (4 * (digits.size() - 1 - i))) & 0xFu : 0xFu;
                rgba = (rgba << 8) | (nibble * 0x11u);
            }
            return FromRgba(rgba);
        }
        case 6:
            // Six digits carry no alpha, so the value moves up a byte and full alpha is added.
            return FromRgba((*hex << 8) | 0xFFu);
        case 8:
            return FromRgba(*hex);
        default:
            return std::nullopt;
        }
    }
    std::string lower(v);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char _c) { return static_cast<char>(std::tolower(_c)); });
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower)
            return FromRgba(named.rgba);
    return std::nullopt;
}

std::vector<RichSpan> RichText::Parse(std::string_view _markup, Color _base, int _baseSize)
{
    Parser p{_base, _baseSize, {}, {}, {}, {}};
    std::size_t i = 0;
    while (i < _markup.size())
    {
        if (_markup[i] == '<')
        {
            const std::size_t close = _markup.find('>', i + 1);
            if (close != std::string_view::npos && p.Apply(_markup.substr(i + 1, close - i - 1)))
            {
                i = close + 1;
                continue;
            }
        }
        // Only the '<' itself is taken as text, so a real tag later in the same stretch is still
        // found: in "a < b <color=red>c" the colour still applies.
        p.pending += _markup[i++];
    }
    p.Flush();
    return std::move(p.spans);
}

} // namespace Engine::UI
