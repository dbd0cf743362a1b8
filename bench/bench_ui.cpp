// The UI toolkit per frame: a scrolling list of 200 rows (a rounded card image and two texts each)
// laid out, batched and drawn at 1080x2340, and the same screen standing still. Counters: draw
// calls of the UI, text layouts and heap allocations per frame.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "bench/support/HeapAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

RectTransform* Place(SceneObject* o, Vector2 amin, Vector2 amax, Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin(amin);
    rt->SetAnchorMax(amax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

// A card sprite like content's: white rounded corners in a 96-pixel texture, 40-pixel borders.
std::shared_ptr<Sprite> CardSprite() {
    auto texture = std::make_shared<Texture2D>(96, 96);
    return std::make_shared<Sprite>(texture, Vector4(40.0f));
}

// The list: a viewport with a mask and a scroll view over 200 rows in a vertical group.
RectTransform* BuildList(int rows) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    SceneObject* view = SceneObject::Create("List", canvas);
    Place(view, {0, 0}, {1, 1}, {0, -100}, {0, -200});
    view->AddComponent<ui::Image>()->SetColor(Color(0.05f, 0.05f, 0.1f, 1));
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = SceneObject::Create("Content", view);
    RectTransform* contentRect = Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    scroll->SetContent(contentRect);
    scroll->SetMovement(MovementType::Unrestricted);
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(24);
    group->SetPadding({48, 48, 24, 24});
    content->AddComponent<ContentSizeFitter>()->SetFit(1, FitMode::PreferredSize);
    auto sprite = CardSprite();
    for (int i = 0; i < rows; ++i) {
        SceneObject* row = SceneObject::Create("Row" + std::to_string(i), content);
        Place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {984, 180});
        auto* card = row->AddComponent<ui::Image>();
        card->SetSprite(sprite);
        card->SetType(ImageType::Sliced);
        card->SetColor(Color(0.11f, 0.11f, 0.18f, 1));
        SceneObject* name = SceneObject::Create("Name", row);
        Place(name, {0, 1}, {1, 1}, {160, -34}, {-260, 56}, {0, 1});
        auto* t1 = name->AddComponent<Text>();
        t1->SetText("Wallpaper number " + std::to_string(i + 1));
        t1->SetFontSize(42);
        SceneObject* detail = SceneObject::Create("Detail", row);
        Place(detail, {0, 1}, {1, 1}, {160, -96}, {-260, 44}, {0, 1});
        auto* t2 = detail->AddComponent<Text>();
        t2->SetText("Tap to preview · parallax and touch effects");
        t2->SetFontSize(30);
        t2->SetColor(Color(0.66f, 0.65f, 0.79f, 1));
    }
    return contentRect;
}

void UiFrames(benchmark::State& state, bool scrolling, bool draw) {
    const int width = 1080, height = 2340;
    auto engine = std::make_unique<Engine>();
    Screen::SetSize(width, height);
    std::string error;
    if (!QualitySettings::Current().Load(
            nlohmann::json::parse(R"({"levels": [{"name": "Bench", "renderScale": 1, "antiAliasing": 0}]})"), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<GraphicsDevice> device;
    if (draw) {
        device = GraphicsDevice::CreateHeadless(width, height, error);
        if (!device) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    {
        std::unique_ptr<SceneRenderer> renderer;
        UiRenderer ui;
        if (draw) {
            renderer = std::make_unique<SceneRenderer>(*device);
            renderer->AddOverlay(&ui);
            engine->SetFrameRenderer(renderer.get());
        }
        RectTransform* content = BuildList(200);
        float y = 0;
        auto step = [&] {
            if (scrolling) {
                // A steady fling down the list and back: rows move, none changes size.
                y += 37.0f;
                if (y > 8000) y = 0;
                content->SetAnchoredPosition({0, y});
            }
            engine->Step(1.0f / 60.0f);
        };
        engine::Image frame;
        for (int i = 0; i < 240; ++i) {  // glyphs rasterised, buffers sized, every row seen once
            step();
            if (draw) device->ReadBackbuffer(frame);
        }
        const long before = bench_support::HeapAllocations();
        const auto layoutsBefore = TextGenerator::LayoutCount();
        long frames = 0;
        for (auto _ : state) {
            step();
            if (draw) {
                device->ReadBackbuffer(frame);
                benchmark::DoNotOptimize(frame.Pixel(width / 2, height / 2));
            }
            ++frames;
        }
        const double n = frames ? static_cast<double>(frames) : 1.0;
        state.counters["allocs/frame"] = static_cast<double>(bench_support::HeapAllocations() - before) / n;
        state.counters["layouts/frame"] = static_cast<double>(TextGenerator::LayoutCount() - layoutsBefore) / n;
        state.counters["batches"] = Canvas::AllEnabled().empty() ? 0 : Canvas::AllEnabled().front()->BatchCount();
        state.counters["ui_draws"] = ui.LastDrawCalls();
        state.counters["rows"] = 200;
        engine->SetFrameRenderer(nullptr);
        if (renderer) renderer->RemoveOverlay(&ui);
    }
    engine.reset();
    device.reset();
}

// Layout, batching and the draw list only (what the CPU spends on the UI per frame).
void BM_UiList200ScrollingLayout(benchmark::State& state) { UiFrames(state, true, false); }
// The same, drawn and read back at 1080x2340 on the software rasteriser.
void BM_UiList200ScrollingDrawn(benchmark::State& state) { UiFrames(state, true, true); }
// A static screen: nothing moves, so nothing is laid out or allocated.
void BM_UiList200Static(benchmark::State& state) { UiFrames(state, false, false); }

}  // namespace

BENCHMARK(BM_UiList200ScrollingLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiList200ScrollingDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiList200Static)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
