#include "engine_sdl/SdlOffscreen.h"
#include "engine_sdl/SpriteRasterizer.h"
#include "engine_sdl/TtfFontLibrary.h"

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace Engine;

constexpr int kColumns = 10;
constexpr float kCell = 108; // canvas units: 10 columns over the 1080 reference width

Engine::TtfFontLibrary& Fonts()
{
    static Engine::TtfFontLibrary fonts;
    return fonts;
}

// A 540x960 canvas of `_count` elements in a grid, cycling through a sliced panel, an icon and a label.
void BuildCanvas(int _count)
{
    const char* icons[] = {"icon/cash", "icon/gem", "icon/star", "icon/coin", "furniture/bed"};
    UI::RectTransform& root = UI::RectTransform::CreateObject("Canvas");
    root.gameObject().AddComponent<UI::Canvas>();
    root.gameObject().AddComponent<UI::CanvasScaler>();
    for (int i = 0; i < _count; ++i)
    {
        UI::RectTransform& cell =
            UI::RectTransform::CreateObject(fmt::format("Cell{}", i), &root.gameObject());
        cell.SetAnchors({0, 0}, {0, 0});
        cell.SetPivot({0, 0});
        const int slot = i / 3;
        cell.SetAnchoredPosition({static_cast<float>(slot % kColumns) * kCell,
                                  static_cast<float>(slot / kColumns) * kCell * 0.35f});
        cell.SetSizeDelta({kCell - 8, kCell - 8});
        switch (i % 3)
        {
        case 0:
        {
            auto* image = cell.gameObject().AddComponent<UI::Image>();
            image->SetSprite("ui/panel");
            image->SetType(UI::eImageType::Sliced);
            image->SetColor({0.9f, 0.8f, 0.6f, 1});
            break;
        }
        case 1:
            cell.gameObject().AddComponent<UI::Image>()->SetSprite(icons[slot % 5]);
            break;
        default:
        {
            auto* text = cell.gameObject().AddComponent<UI::Text>();
            text->SetText(fmt::format("<color=#803020>{}</color> $", slot));
            text->SetFontSize(28);
            break;
        }
        }
    }
}

class CanvasScene
{
public:
    explicit CanvasScene(int _count)
    {
        FrameLoop::Reset();
        Screen::SetSize(540, 960);
        UI::SetFontMetrics(&Fonts());
        BuildCanvas(_count);
        FrameLoop::RunFrame(kUnitsPerHeadlessFrame);
    }
    ~CanvasScene()
    {
        FrameLoop::Reset();
        UI::SetFontMetrics(nullptr);
    }
    CanvasScene(const CanvasScene&) = delete;
    CanvasScene& operator=(const CanvasScene&) = delete;

    static std::size_t CommandCount()
    {
        std::size_t count = 0;
        for (const UI::DrawList& list : UI::CurrentDrawLists())
            count += list.commands.size();
        return count;
    }
};

// Painting one frame of a 500-element canvas on the software renderer (textures and text images cached),
// whole: the offscreen would otherwise paint only what changed, here nothing.
void BM_PaintCanvas(benchmark::State& _state)
{
    CanvasScene scene(static_cast<int>(_state.range(0)));
    SdlOffscreen offscreen(Screen::width(), Screen::height(), Fonts());
    offscreen.renderer().SetRetainedTarget(false);
    offscreen.Render(UI::CurrentDrawLists());
    for (auto _ : _state)
        offscreen.Render(UI::CurrentDrawLists());
    _state.counters["commands"] = static_cast<double>(CanvasScene::CommandCount());
}
BENCHMARK(BM_PaintCanvas)->Arg(500)->Unit(benchmark::kMillisecond);

// A whole headless frame of the same canvas: the canvas update (draw lists) and the whole paint.
void BM_FrameAndPaintCanvas(benchmark::State& _state)
{
    CanvasScene scene(static_cast<int>(_state.range(0)));
    SdlOffscreen offscreen(Screen::width(), Screen::height(), Fonts());
    offscreen.renderer().SetRetainedTarget(false);
    for (auto _ : _state)
    {
        FrameLoop::RunFrame(kUnitsPerHeadlessFrame);
        offscreen.Render(UI::CurrentDrawLists());
    }
}
BENCHMARK(BM_FrameAndPaintCanvas)->Arg(500)->Unit(benchmark::kMillisecond);

// The first paint with cold caches: every sprite rasterised and every text run rendered.
void BM_PaintCanvasCold(benchmark::State& _state)
{
    CanvasScene scene(static_cast<int>(_state.range(0)));
    for (auto _ : _state)
    {
        SdlOffscreen offscreen(Screen::width(), Screen::height(), Fonts());
        offscreen.Render(UI::CurrentDrawLists());
    }
}
BENCHMARK(BM_PaintCanvasCold)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RasterizeSprite(benchmark::State& _state)
{
    const std::string key = _state.range(0) == 0 ? "ui/panel" : "furniture/bed";
    for (auto _ : _state)
        benchmark::DoNotOptimize(RasterizeSprite(key, &Fonts()));
    _state.SetLabel(key);
}
BENCHMARK(BM_RasterizeSprite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every icon of the game's art rasterised once at a side of `range(0)` px (48: the HUD's icons in the
// 540x960 window; 96; 150), as the renderer does on an icon's first draw at that size; items are icons.
void BM_RasterizeIcons(benchmark::State& _state)
{
    std::vector<std::string> icons;
    for (const auto& entry : std::filesystem::directory_iterator(HOTEL_DATA_DIR "/art/icons"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        icons.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const int side = static_cast<int>(_state.range(0));
    for (auto _ : _state)
        for (const std::string& svg : icons)
            benchmark::DoNotOptimize(RasterizeSvg(svg, side, side));
    _state.SetItemsProcessed(_state.iterations() * static_cast<std::int64_t>(icons.size()));
    _state.counters["icons"] = static_cast<double>(icons.size());
}
BENCHMARK(BM_RasterizeIcons)->Arg(48)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace
