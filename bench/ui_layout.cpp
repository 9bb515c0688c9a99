// One canvas update of a 500-element canvas, headless: layout rebuild of every row and the draw-list build.
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <vector>

namespace
{

using namespace Engine;
using namespace Engine::UI;

// 50 rows of 1 row object and 9 cells make the 500 elements; the canvas root comes on top of
// these.
constexpr int kRows = 50;
constexpr int kCellsPerRow = 9; // with its row, 10 elements per row
constexpr float kCellWidth = 110.0f;

// A plain left-to-right row: children at their preferred width, full height (layout groups proper are game
// code).
class RowGroup final : public UIBehaviour, public ILayoutElement, public ILayoutGroup
{
public:
    // Starts again from 0 on each pass, so repeated rebuilds do not pile widths up. Children
    // without a RectTransform add nothing, and a row without children ends at width 0.
    void CalculateLayoutInputHorizontal() override
    {
        m_Width = 0;
        for (const auto& child : gameObject().children())
            if (auto* rt = child->GetComponent<RectTransform>())
                m_Width += LayoutUtility::GetPreferredWidth(*rt);
    }
    void CalculateLayoutInputVertical() override {}
    // Minimum and preferred width are the same cached sum, so both hold the result of the last
    // horizontal input pass and are 0 before the first.
    float minWidth() const override { return m_Width; }
    float preferredWidth() const override { return m_Width; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 40; }
    float preferredHeight() const override { return 40; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    // Places each child at the running sum of the widths before it: widths 50, 110 and 110 give x
    // = 0, 50 and 160.
    void SetLayoutHorizontal() override
    {
        float x = 0;
        for (const auto& child : gameObject().children())
            if (auto* rt = child->GetComponent<RectTransform>())
            {
                const float w = LayoutUtility::GetPreferredWidth(*rt);
                // Anchors come before the size because the size is worked out against the current
                // anchors. With both anchors and the pivot at the top left, x is the distance from
                // the row's left edge to the child's.
                rt->SetAnchors({0, 1}, {0, 1});
                rt->SetPivot({0, 1});
                rt->SetSizeWithCurrentAnchors(eAxis::Horizontal, w);
                rt->SetAnchoredPosition({x, 0});
                x += w;
            }
    }
    // Relies on the top anchors and pivot from the horizontal pass, so that a child given the
    // row's height fills it downwards from the top.
    void SetLayoutVertical() override
    {
        for (const auto& child : gameObject().children())
            if (auto* rt = child->GetComponent<RectTransform>())
                rt->SetSizeWithCurrentAnchors(eAxis::Vertical, rect().height);
    }

private:
    Rect rect() const { return rectTransform().rect(); }
    float m_Width = 0;
};

struct Scene500
{
    // Borrowed pointers into the scene, usable only until the destructor resets the frame loop.
    std::vector<RectTransform*> rows;
    std::vector<Graphic*> graphics;

    Scene500()
    {
        FrameLoop::Reset();
        Screen::SetSize(1080, 1920);
        RectTransform& root = RectTransform::CreateObject("Canvas");
        root.gameObject().AddComponent<Canvas>();
        root.gameObject().AddComponent<CanvasScaler>();
        for (int r = 0; r < kRows; ++r)
        {
            RectTransform& row = RectTransform::CreateObject(fmt::format("Row{0}", r), &root.gameObject());
            // Anchored across the canvas's top edge: a width delta of 0 means full canvas width,
            // and row r starts 40 * r units down, so row 49 spans 1960 to 2000.
            row.SetAnchors({0, 1}, {1, 1});
            row.SetPivot({0.5f, 1});
            row.SetSizeDelta({0, 40});
            row.SetAnchoredPosition({0, -40.0f * static_cast<float>(r)});
            row.gameObject().AddComponent<RowGroup>();
            rows.push_back(&row);
            for (int c = 0; c < kCellsPerRow; ++c)
            {
                RectTransform& cell =
                    RectTransform::CreateObject(fmt::format("Cell{0}", c), &row.gameObject());
                // Columns 0, 3 and 6 are labels, 1, 4 and 7 sliced panels, 2, 5 and 8 plain icons:
                // 150 texts and 300 images in all.
                if (c % 3 == 0)
                {
                    auto* text = cell.gameObject().AddComponent<Text>();
                    text->SetFontSize(28);
                    // Row 7, column 3 reads "7 x3" with the 7 coloured, so the text update also
                    // has markup to handle.
                    text->SetText(fmt::format("<color=#F2E74E>{0}</color> x{1}", r, c));
                    graphics.push_back(text);
                }
                else
                {
                    auto* image = cell.gameObject().AddComponent<Image>();
                    image->SetSprite(c % 3 == 1 ? "ui/panel" : "icon/coin");
                    image->SetType(c % 3 == 1 ? eImageType::Sliced : eImageType::Simple);
                    // A starting size only; the row's layout passes replace both width and height.
                    cell.SetSizeDelta({kCellWidth, 40});
                    graphics.push_back(image);
                }
            }
        }
        // Does the first build here, outside the timed loops.
        Canvas::ForceUpdateCanvases();
    }
    ~Scene500() { FrameLoop::Reset(); }
};

// Every row's layout marked and every graphic's mesh dirty: the worst frame.
void BM_UiLayoutAndDrawListsAllDirty(benchmark::State& _state)
{
    Scene500 scene;
    for (auto _ : _state)
    {
        // Marked anew in each iteration, since an update uses the marks up and the next one would
        // otherwise find nothing to rebuild.
        for (RectTransform* row : scene.rows)
            LayoutRebuilder::MarkLayoutForRebuild(*row);
        for (Graphic* g : scene.graphics)
            g->SetVerticesDirty();
        Canvas::ForceUpdateCanvases();
        benchmark::DoNotOptimize(CurrentDrawLists().data());
    }
    // 450 graphics and 50 rows count as 500 items per iteration.
    _state.SetItemsProcessed(_state.iterations() *
                             static_cast<int64_t>(scene.graphics.size() + scene.rows.size()));
}
BENCHMARK(BM_UiLayoutAndDrawListsAllDirty)->Unit(benchmark::kMicrosecond);

// Nothing dirty: the draw lists alone, as in most frames.
void BM_UiDrawListsOnly(benchmark::State& _state)
{
    Scene500 scene;
    for (auto _ : _state)
    {
        Canvas::ForceUpdateCanvases();
        benchmark::DoNotOptimize(CurrentDrawLists().data());
    }
    // Only the 450 graphics count here, as no row layout is marked; item rates of the two
    // benchmarks therefore have different bases.
    _state.SetItemsProcessed(_state.iterations() * static_cast<int64_t>(scene.graphics.size()));
}
BENCHMARK(BM_UiDrawListsOnly)->Unit(benchmark::kMicrosecond);

} // namespace
