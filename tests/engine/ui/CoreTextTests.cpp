/*
 * Checks text from markup to draw command: parsing colour and size tags into spans, measuring and
 * wrapping, placing baselines, and scaling runs with the canvas. The expected numbers rest on
 * fallback font metrics that grow with the font size, so widths and baselines can be worked out by
 * hand. Parsing is tested on its own, sizes and alignment on a single label, and the last test
 * runs a whole frame and reads the resulting draw list.
 */
#include "support/CaseName.h"
#include "support/CoreTestSupport.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace CoreUi
{
namespace
{

// #808080 parses to 128/255, about 0.502 and not 0.5, so text in that colour stays a separate run
// from text in the base colour.
constexpr Color kBase{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

struct TagCase
{
    const char* name;
    const char* markup;
    std::vector<RichSpan> spans;
};

using TestSupport::PrintTo;

// A closing tag returns to the enclosing value, and an unclosed one lasts to the end. Tags that
// are incomplete, carry a bad value or close nothing stay in the text as written. Bold and italic
// tags vanish without splitting the run, so "bo" and "ld" join into one span. Eight digits add
// alpha: 80 is 128/255.
const TagCase kTagCases[] = {
    {"Plain", "plain", {{"plain", kBase, 20}}},
    {"SixDigitsThenBase", "<color=#FF0000>red</color> rest", {{"red", kRed, 20}, {" rest", kBase, 20}}},
    {"CaptionAndValue",
     "<color=#FFFFFF>All Profits</color> <color=#F2E74E>+12.5 %</color>",
     {{"All Profits", kWhite, 20},
      {" ", kBase, 20},
      {"+12.5 %", {242 / 255.0f, 231 / 255.0f, 78 / 255.0f, 1}, 20}}},
    {"EightDigitsCarryAlpha", "<color=#00FF0080>x</color>", {{"x", {0, 1, 0, 128 / 255.0f}, 20}}},
    {"ThreeDigitsUnclosedLastsToTheEnd", "<color=#000>x10", {{"x10", kBlack, 20}}},
    {"NamesAndQuotes", "<color=red>a</color><color=\"Blue\">b</color>", {{"a", kRed, 20}, {"b", kBlue, 20}}},
    {"Nesting",
     "<color=red>a<color=blue>b</color>c</color>d",
     {{"a", kRed, 20}, {"b", kBlue, 20}, {"c", kRed, 20}, {"d", kBase, 20}}},
    {"SameColourMerges",
     "<color=#808080>a</color>b",
     {{"a", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}, 20}, {"b", kBase, 20}}},
    {"Size", "<size=46>Big</size> small", {{"Big", kBase, 46}, {" small", kBase, 20}}},
    {"BoldAndItalicAreDropped", "<b>bo</b><i>ld</i>", {{"bold", kBase, 20}}},
    {"PartialTagIsText", "abc<colo", {{"abc<colo", kBase, 20}}},
    {"BadValueIsText", "<color=#GGG>x", {{"<color=#GGG>x", kBase, 20}}},
    {"StrayCloseIsText", "</color>a", {{"</color>a", kBase, 20}}},
    {"ComparisonsAreText", "a < b > c", {{"a < b > c", kBase, 20}}},
    {"Empty", "", {}},
};

// Uses the plain gtest base because parsing needs no scene or canvas.
class CoreRichText : public ::testing::TestWithParam<TagCase>
{
};

TEST_P(CoreRichText, ColourTagsSplitIntoRuns)
{
    const auto spans = RichText::Parse(GetParam().markup, kBase, 20);
    // Ends the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(spans.size(), GetParam().spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i)
    {
        EXPECT_EQ(spans[i].text, GetParam().spans[i].text) << i;
        EXPECT_EQ(spans[i].fontSize, GetParam().spans[i].fontSize) << i;
        const Color a = spans[i].color, e = GetParam().spans[i].color;
        EXPECT_NEAR(a.r, e.r, kEps);
        EXPECT_NEAR(a.g, e.g, kEps);
        EXPECT_NEAR(a.b, e.b, kEps);
        EXPECT_NEAR(a.a, e.a, kEps);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreRichText, ::testing::ValuesIn(kTagCases), TestSupport::CaseName());

// Fallback metrics at size 20: 10 px per code point, 20 px lines, ascent 16.
struct SizeCase
{
    const char* name;
    const char* text;
    // Affects wrapping only. preferredWidth is the unwrapped width, so "Hello world" stays at 110
    // in a 60 px rect while its height grows to 40.
    float rectWidth;
    eHorizontalWrapMode wrap;
    float lineSpacing = 1;
    float preferredWidth;
    float preferredHeight;
};

// Line spacing counts between lines and not after the last: NewLineSpaced is 20 × 1.5 + 20 = 50.
// In LargerSizeSetsTheLine the A is 20 px wide at size 40 and b adds 10, while the larger size
// gives the height of 40. A 45 px rect holds four letters, so ten letters break as 4 + 4 + 2,
// three lines or 60 px. Trailing spaces add neither width nor a line.
const SizeCase kSizeCases[] = {
    {.name = "Word",
     .text = "Hello",
     .rectWidth = 200,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 50,
     .preferredHeight = 20},
    {.name = "TwoWordsFit",
     .text = "Hello world",
     .rectWidth = 200,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 110,
     .preferredHeight = 20},
    {.name = "TwoWordsWrap",
     .text = "Hello world",
     .rectWidth = 60,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 110,
     .preferredHeight = 40},
    {.name = "TwoWordsOverflow",
     .text = "Hello world",
     .rectWidth = 60,
     .wrap = eHorizontalWrapMode::Overflow,
     .preferredWidth = 110,
     .preferredHeight = 20},
    {.name = "NewLine",
     .text = "a\nbcd",
     .rectWidth = 200,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 30,
     .preferredHeight = 40},
    {.name = "NewLineSpaced",
     .text = "a\nbcd",
     .rectWidth = 200,
     .wrap = eHorizontalWrapMode::Wrap,
     .lineSpacing = 1.5f,
     .preferredWidth = 30,
     .preferredHeight = 50},
    {.name = "TagsAreNotMeasured",
     .text = "<color=red>ab</color>cd",
     .rectWidth = 200,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 40,
     .preferredHeight = 20},
    {.name = "LargerSizeSetsTheLine",
     .text = "<size=40>A</size>b",
     .rectWidth = 200,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 30,
     .preferredHeight = 40},
    {.name = "LongWordBreaksInside",
     .text = "abcdefghij",
     .rectWidth = 45,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 100,
     .preferredHeight = 60},
    {.name = "TrailingSpacesDoNotWrap",
     .text = "abcd    ",
     .rectWidth = 40,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 40,
     .preferredHeight = 20},
    {.name = "Empty",
     .text = "",
     .rectWidth = 200,
     .wrap = eHorizontalWrapMode::Wrap,
     .preferredWidth = 0,
     .preferredHeight = 0},
};

class CoreTextSize : public UiTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(CoreTextSize, PreferredSizesWithFallbackMetrics)
{
    const SizeCase& c = GetParam();
    RectTransform& rt = RectTransform::CreateObject("Label");
    rt.SetSizeDelta({c.rectWidth, 100});
    Text& text = *rt.gameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetHorizontalOverflow(c.wrap);
    text.SetLineSpacing(c.lineSpacing);
    text.SetText(c.text);
    // Read straight after the setters: the preferred sizes do not wait for a canvas update.
    EXPECT_FLOAT_EQ(text.preferredWidth(), c.preferredWidth);
    EXPECT_FLOAT_EQ(text.preferredHeight(), c.preferredHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreTextSize, ::testing::ValuesIn(kSizeCases), TestSupport::CaseName());

struct AlignCase
{
    const char* name;
    eTextAnchor alignment;
    // The text is 50 px wide and 20 high, with its baseline 16 below the line's top. Upper: 50 -
    // 16 = 34. Middle: 10 - 16 = -6. Lower: -50 + 20 - 16 = -46. Right alignment starts at 100 -
    // 50 = 50, centred at -25.
    Vector2 baseline; // of "ab cd" in a centred 200×100 rect
};

const AlignCase kAlignCases[] = {
    {"UpperLeft", eTextAnchor::UpperLeft, {-100, 34}},
    {"MiddleCenter", eTextAnchor::MiddleCenter, {-25, -6}},
    {"LowerRight", eTextAnchor::LowerRight, {50, -46}},
    {"UpperRight", eTextAnchor::UpperRight, {50, 34}},
    {"LowerLeft", eTextAnchor::LowerLeft, {-100, -46}},
};

class CoreTextAlign : public UiTest, public ::testing::WithParamInterface<AlignCase>
{
};

TEST_P(CoreTextAlign, NineWayAlignmentPlacesTheBaseline)
{
    RectTransform& rt = RectTransform::CreateObject("Label");
    rt.SetSizeDelta({200, 100});
    Text& text = *rt.gameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetAlignment(GetParam().alignment);
    text.SetText("ab cd");
    // Builds the mesh directly, so no canvas or frame is needed.
    text.UpdateGeometry();
    ASSERT_EQ(text.mesh().textRuns().size(), 1u);
    ExpectNear(text.mesh().textRuns()[0].baseline, GetParam().baseline, "baseline");
    EXPECT_EQ(text.mesh().textRuns()[0].text, "ab cd");
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreTextAlign, ::testing::ValuesIn(kAlignCases), TestSupport::CaseName());

using CoreText = UiTest;

TEST_F(CoreText, RunsPerColourWrappedLinesAndTruncation)
{
    RectTransform& rt = RectTransform::CreateObject("Label");
    // With the pivot at the bottom-left, the top edge is y = 30, so the first baseline is 30 - 16
    // = 14 and the second, 20 lower, is -6.
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({75, 30});
    Text& text = *rt.gameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetColor(kBase);
    text.SetText("aaa <color=red>bbb</color> ccc");
    text.UpdateGeometry();
    // Line 1 "aaa bbb" (70 px) then "ccc"; the 30 px rect only has room for the first line.
    auto runs = text.mesh().textRuns();
    // The space after "aaa" belongs to the first run, so the red run starts four characters in, at
    // x = 40.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "aaa ");
    EXPECT_EQ(runs[0].color, kBase);
    ExpectNear(runs[0].baseline, {0, 14}, "first run");
    EXPECT_EQ(runs[1].text, "bbb");
    EXPECT_EQ(runs[1].color, kRed);
    ExpectNear(runs[1].baseline, {40, 14}, "second run");

    // Lets the second line be drawn below the rect. The list held in runs is a copy, so it has to
    // be fetched again after the geometry is rebuilt.
    text.SetVerticalOverflow(eVerticalWrapMode::Overflow);
    text.UpdateGeometry();
    runs = text.mesh().textRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].text, "ccc") << "the space at the wrap is dropped";
    ExpectNear(runs[2].baseline, {0, -6}, "second line");
}

TEST_F(CoreText, DrawnRunsScaleWithTheCanvas)
{
    Screen::SetSize(540, 960);
    RectTransform& root = RectTransform::CreateObject("Canvas");
    root.gameObject().AddComponent<Canvas>();
    root.gameObject().AddComponent<CanvasScaler>();
    RectTransform& rt = RectTransform::CreateObject("Label", &root.gameObject());
    rt.SetSizeDelta({200, 100});
    Text& text = *rt.gameObject().AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("<color=red>Hi</color> there");
    Step();
    const auto& commands = CurrentDrawLists().at(0).commands;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, eDrawKind::Text);
    EXPECT_EQ(commands[0].font, kDefaultFont);
    EXPECT_EQ(commands[0].fontSize, 20) << "40 canvas units at a factor of 0.5";
    EXPECT_EQ(commands[0].textColor, kRed);
    // Upper-left of a 200×100 rect centred on the 540×960 screen: x 270 − 50, baseline 480 + 25 − 16.
    ExpectNear(commands[0].baseline, {220, 489}, "baseline on screen");
    EXPECT_EQ(commands[1].text, " there");
    // At the drawn size of 20, "Hi" takes 2 × 10 px, so the next run starts at 220 + 20 = 240.
    ExpectNear(commands[1].baseline, {240, 489}, "second run follows the first");
}

} // namespace
} // namespace CoreUi
