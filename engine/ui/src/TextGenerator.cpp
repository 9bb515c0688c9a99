/*
 * Lays text out in stages: the text becomes styled spans, the spans become word, space and newline
 * tokens, a greedy line breaker packs these into lines of measured pieces, and the pieces are
 * placed as runs along baselines. Tokens and pieces refer to their span by index, so the span list
 * has to stay unchanged throughout a layout. Best fit repeats the whole process at shrinking font
 * sizes until the result fits.
 */
#include "TextGenerator.h"

#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{

// Slack for float sums of widths compared with the rect width.
constexpr float kFitSlack = 0.001f;

enum class eToken
{
    Word,
    Space,
    Newline,
};

struct Token
{
    int span = 0;
    std::string text;
    eToken kind = eToken::Word;
};

// Joins neighbouring characters of the same kind and span. Newlines are not joined, so blank lines
// survive: "a  b\n\n" gives "a", two spaces as one token, "b" and two newlines. Bytes of
// multi-byte UTF-8 characters count as Word and stay together.
std::vector<Token> Tokenize(const std::vector<RichSpan>& _spans)
{
    std::vector<Token> tokens;
    for (int s = 0; s < static_cast<int>(_spans.size()); ++s)
        for (const char c : _spans[static_cast<std::size_t>(s)].text)
        {
            const eToken kind = c == '\n'                 ? eToken::Newline
                                : (c == ' ' || c == '\t') ? eToken::Space
                                                          : eToken::Word;
            if (kind != eToken::Newline && !tokens.empty() && tokens.back().kind == kind &&
                tokens.back().span == s)
                tokens.back().text += c;
            else
                tokens.push_back({s, std::string(1, c), kind});
        }
    return tokens;
}

struct Piece
{
    int span = 0;
    std::string text;
    float width = 0;
    bool space = false;
};

// `width` is kept equal to the sum of the piece widths, apart from rounding; code that adds, grows
// or removes a piece has to update both.
struct Line
{
    std::vector<Piece> pieces;
    float width = 0;
    bool wrapped = false; // started by a wrap rather than at the start of a paragraph
};

// Keeps references to the spans and settings, which must outlive it. Meant for a single Break
// call, as that moves the lines out.
class LineBreaker
{
public:
    LineBreaker(const std::vector<RichSpan>& _spans, const TextSettings& _settings)
        : m_Spans(_spans), m_Settings(_settings), m_Metrics(FontMetrics()), m_MaxWidth(_settings.rect.width)
    {
    }

    std::vector<Line> Break(const std::vector<Token>& _tokens)
    {
        // Empty text has no lines at all, whereas a lone newline yields two empty ones.
        if (_tokens.empty())
            return {};
        m_Lines.emplace_back();
        for (std::size_t i = 0; i < _tokens.size();)
        {
            const Token& token = _tokens[i];
            if (token.kind == eToken::Newline)
            {
                NewLine(false);
                ++i;
            }
            else if (token.kind == eToken::Space)
            {
                // Spaces are dropped at the start of a wrapped line but kept as indentation at the
                // start of a paragraph. They are added without an overflow check, because Trim
                // removes them if the line ends there.
                if (!(Current().wrapped && Current().pieces.empty()))
                    Append({token.span, token.text, Measure(token.span, token.text), true});
                ++i;
            }
            else
            {
                // Neighbouring words of different spans have no break between them.
                std::size_t end = i;
                // Gathers the pieces of one word, so that a word coloured halfway through wraps as
                // a unit.
                while (end < _tokens.size() && _tokens[end].kind == eToken::Word)
                    ++end;
                AddWord(_tokens, i, end);
                i = end;
            }
        }
        // NewLine trims the line it closes; the last line is closed by nothing, so it is trimmed
        // here.
        Trim(Current());
        return std::move(m_Lines);
    }
    bool BrokeWord() const { return m_BrokeWord; }

private:
    float Measure(int _span, std::string_view _text) const
    {
        return m_Metrics.MeasureWidth(m_Settings.font, m_Spans[static_cast<std::size_t>(_span)].fontSize,
                                      _text);
    }
    Line& Current() { return m_Lines.back(); }
    // Without wrapping nothing overflows, so lines end at newlines alone and no word is broken.
    bool Overflows(float _width) const { return m_Settings.wrap && _width > m_MaxWidth + kFitSlack; }

    // Takes trailing spaces out of the width as well, so that centred and right-aligned lines line
    // up by their visible text.
    static void Trim(Line& _line)
    {
        while (!_line.pieces.empty() && _line.pieces.back().space)
        {
            _line.width -= _line.pieces.back().width;
            _line.pieces.pop_back();
        }
    }

    void NewLine(bool _wrapped)
    {
        Trim(Current());
        m_Lines.emplace_back().wrapped = _wrapped;
    }

    void Append(Piece _piece)
    {
        Current().width += _piece.width;
        Current().pieces.push_back(std::move(_piece));
    }

    void AddWord(const std::vector<Token>& _tokens, std::size_t _begin, std::size_t _end)
    {
        std::vector<Piece> pieces;
        float total = 0;
        for (std::size_t i = _begin; i < _end; ++i)
        {
            const float w = Measure(_tokens[i].span, _tokens[i].text);
            pieces.push_back({_tokens[i].span, _tokens[i].text, w, false});
            total += w;
        }
        // With a maximum of 100, a line at 70 and a word of 40, the sum of 110 moves the word to a
        // new line.
        if (!Current().pieces.empty() && Overflows(Current().width + total))
            NewLine(true);
        if (!Overflows(total))
        {
            for (Piece& piece : pieces)
                Append(std::move(piece));
            return;
        }
        // Alone too wide for a line: break between code points.
        m_BrokeWord = true;
        for (const Piece& piece : pieces)
            for (std::size_t i = 0; i < piece.text.size();)
            {
                std::size_t next = i + 1;
                // UTF-8 continuation bytes have the form 10xxxxxx. For the bytes C3 A9, `next`
                // moves past A9, so the character is not split.
                while (next < piece.text.size() &&
                       (static_cast<unsigned char>(piece.text[next]) & 0xC0u) == 0x80u)
                    ++next;
                AddCodePoint(piece.span, std::string_view(piece.text).substr(i, next - i));
                i = next;
            }
    }

    void AddCodePoint(int _span, std::string_view _cp)
    {
        Line& line = Current();
        Piece* last = line.pieces.empty() || line.pieces.back().span != _span ? nullptr : &line.pieces.back();
        // Measures the extended piece as a whole instead of adding the character's width, since a
        // string need not be as wide as the sum of its characters.
        const float grown =
            last != nullptr ? Measure(_span, last->text + std::string(_cp)) : Measure(_span, _cp);
        // Swaps the last piece's old width for the new one: a line of 30 whose last piece grows
        // from 10 to 14 becomes 34.
        const float lineWidth = line.width - (last != nullptr ? last->width : 0) + grown;
        // The first character of a line is accepted even if it is wider than the rect; otherwise
        // an empty line would be left before it.
        if (!line.pieces.empty() && Overflows(lineWidth))
        {
            NewLine(true);
            Append({_span, std::string(_cp), Measure(_span, _cp), false});
            return;
        }
        if (last == nullptr)
        {
            Append({_span, std::string(_cp), grown, false});
            return;
        }
        last->text += _cp;
        line.width = lineWidth;
        last->width = grown;
    }

    const std::vector<RichSpan>& m_Spans;
    const TextSettings& m_Settings;
    IFontMetrics& m_Metrics;
    float m_MaxWidth;
    std::vector<Line> m_Lines;
    bool m_BrokeWord = false;
};

struct LineMetrics
{
    float height = 0;
    float ascent = 0;
};

} // namespace

TextLayout TextGenerator::Generate(std::string_view _text, const TextSettings& _settings)
{
    if (!_settings.bestFit)
        return GenerateAtSize(_text, _settings);
    // Every line fits at the size found, so truncation drops none there.
    TextSettings sized = _settings;
    // Keeps the lower limit between 1 and the font size. The inner max stops the upper bound
    // falling below the lower one, which std::clamp does not allow. With font size 20 and minimum
    // 40 the limit is 20, so the loop is skipped.
    const int smallest = std::clamp(_settings.minSize, 1, std::max(1, _settings.fontSize));
    // Tries sizes one by one from the largest, each with a full layout, so the first that fits is
    // the largest that does. The smallest size is laid out after the loop and accepted without a
    // test.
    for (sized.fontSize = _settings.fontSize; sized.fontSize > smallest; --sized.fontSize)
    {
        TextLayout layout = GenerateAtSize(_text, sized);
        if (!layout.brokeWord && layout.height <= _settings.rect.height + kFitSlack)
            return layout;
    }
    return GenerateAtSize(_text, sized);
}

TextLayout TextGenerator::GenerateAtSize(std::string_view _text, const TextSettings& _settings)
{
    // With rich text off, the whole string is a single span and markup appears as ordinary
    // characters.
    const std::vector<RichSpan> spans =
        _settings.richText ? RichText::Parse(_text, _settings.color, _settings.fontSize)
                           : std::vector<RichSpan>{{std::string(_text), _settings.color, _settings.fontSize}};
    LineBreaker breaker(spans, _settings);
    const std::vector<Line> lines = breaker.Break(Tokenize(spans));
    IFontMetrics& metrics = FontMetrics();

    TextLayout layout;
    layout.fontSize = _settings.fontSize;
    layout.brokeWord = breaker.BrokeWord();
    std::vector<LineMetrics> lineMetrics;
    for (const Line& line : lines)
    {
        // An empty line takes its height from the base font size. Otherwise the largest span on
        // the line decides, even when that is smaller than the base size.
        int size = line.pieces.empty() ? _settings.fontSize : 0;
        for (const Piece& piece : line.pieces)
            size = std::max(size, spans[static_cast<std::size_t>(piece.span)].fontSize);
        lineMetrics.push_back(
            {metrics.LineHeight(_settings.font, size), metrics.Ascent(_settings.font, size)});
        layout.width = std::max(layout.width, line.width);
    }
    // Height of the first `_count` lines: the first line's height, then one spaced line height per line.
    auto blockHeight = [&](std::size_t _count)
    {
        float h = 0;
        for (std::size_t i = 0; i < _count; ++i)
            h += i == 0 ? lineMetrics[i].height : lineMetrics[i].height * _settings.lineSpacing;
        return h;
    };
    // Covers the lines before truncation, which is what lets Generate see that a size is too tall.
    layout.height = blockHeight(lines.size());
    std::size_t shown = lines.size();
    // Drops lines from the end: three lines of 20 at spacing 1 in a height of 45 shrink from 60 to
    // 40, leaving two. If even the first is too tall, none remain.
    if (_settings.truncate)
        while (shown > 0 && blockHeight(shown) > _settings.rect.height + kFitSlack)
            --shown;
    layout.lineCount = static_cast<int>(shown);

    // Relies on the alignment values running left, centre, right within upper, middle, lower.
    // Value 5 gives column 2 and row 1: right-aligned, in the middle.
    const int column = static_cast<int>(_settings.alignment) % 3;
    const int row = static_cast<int>(_settings.alignment) / 3;
    const Rect& r = _settings.rect;
    const float height = blockHeight(shown);
    // Y grows upward, so for the lower row the block's top is its height above the rect's bottom
    // edge.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + height * 0.5f : r.y + height;
    float baseline = top;
    for (std::size_t i = 0; i < shown; ++i)
    {
        const Line& line = lines[i];
        std::string& lineText = layout.lines.emplace_back();
        for (const Piece& piece : line.pieces)
            lineText += piece.text;
        // The first baseline lies one ascent below the top, later ones a spaced line height
        // further down. With top 100, ascent 16, line height 20 and spacing 1.5 they are at 84 and
        // 54.
        baseline -= i == 0 ? lineMetrics[i].ascent : lineMetrics[i].height * _settings.lineSpacing;
        float x = column == 0 ? r.x : column == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        for (const Piece& piece : line.pieces)
        {
            const RichSpan& span = spans[static_cast<std::size_t>(piece.span)];
            TextRun* last = layout.runs.empty() ? nullptr : &layout.runs.back();
            // Joins pieces that continue the previous run in the same style. The exact float
            // comparison may miss a join through rounding; that merely starts another run at the
            // correct x.
            const bool sameRun = last != nullptr && last->baseline.y == baseline &&
                                 last->color == span.color && last->fontSize == span.fontSize &&
                                 last->baseline.x + last->width == x;
            if (sameRun)
            {
                last->text += piece.text;
                last->width += piece.width;
            }
            else
                layout.runs.push_back(
                    {piece.text, _settings.font, span.fontSize, span.color, {x, baseline}, piece.width});
            x += piece.width;
        }
    }
    return layout;
}

} // namespace Engine::UI
