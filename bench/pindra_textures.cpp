// Loading a menu-sized texture state of made-up drawings: 55 vector drawings into one atlas plus
// one full-screen background, at the texture scales of a small phone (0.47) and of the design
// size (1), in virtual time and without a renderer (nothing is uploaded), beside the same drawings
// rasterised directly with librsvg into the same canvases. The difference is the framework's own
// cost: queueing, file reads, descriptor scaling, pixel conversion. The game's real bundles with a
// renderer are measured by state_load.cpp.
#include "pindra/Pindra.hpp"
#include "pindra/textures/DrawingKind.hpp"
#include "pindra/textures/TextureBundle.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/files/AppFiles.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int DRAWINGS = 55;
constexpr double ATLAS_WIDTH = 2048;

struct Art {
    std::string name;
    double width, height;
    double x = 0, y = 0;  // region in the atlas, at design scale
};

// Sizes like the game's buttons and titles.
std::vector<Art> catalogue() {
    const double sizes[][2] = {{100, 100}, {170, 170}, {300, 300}, {90, 90}, {393, 260}, {309.562, 73.1313}};
    std::vector<Art> art;
    double x = 0, y = 0, rowHeight = 0;
    for (int i = 0; i < DRAWINGS; ++i) {
        Art a{"Drawing" + std::to_string(i), sizes[i % 6][0], sizes[i % 6][1]};
        const double w = std::ceil(a.width) + 2, h = std::ceil(a.height) + 2;
        if (x + w > ATLAS_WIDTH) x = 0, y += rowHeight, rowHeight = 0;
        a.x = x;
        a.y = y;
        x += w;
        rowHeight = std::max(rowHeight, h);
        art.push_back(a);
    }
    return art;
}

// A button-like drawing: a gradient disc with a rim, a glossy highlight and a curved symbol.
std::string svgOf(double w, double h, int seed) {
    const auto n = [](double v) { return std::to_string(v); };
    const std::string hue = std::to_string((seed * 47) % 360);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(w) + "\" height=\"" + n(h) + "\" viewBox=\"0 0 " +
           n(w) + " " + n(h) + "\"><defs><radialGradient id=\"g\" cx=\"0.4\" cy=\"0.35\" r=\"0.7\">"
           "<stop offset=\"0\" stop-color=\"hsl(" + hue + ",80%,70%)\"/><stop offset=\"1\" stop-color=\"hsl(" + hue +
           ",70%,35%)\"/></radialGradient></defs>"
           "<ellipse cx=\"" + n(w / 2) + "\" cy=\"" + n(h / 2) + "\" rx=\"" + n(w / 2 - 3) + "\" ry=\"" + n(h / 2 - 3) +
           "\" fill=\"url(#g)\" stroke=\"#3a2a10\" stroke-width=\"4\"/>"
           "<path d=\"M" + n(w * 0.25) + "," + n(h * 0.3) + " C" + n(w * 0.4) + "," + n(h * 0.1) + " " + n(w * 0.6) +
           "," + n(h * 0.1) + " " + n(w * 0.75) + "," + n(h * 0.3) + "\" fill=\"none\" stroke=\"#fff\" stroke-opacity=\"0.6\""
           " stroke-width=\"6\" stroke-linecap=\"round\"/>"
           "<path d=\"M" + n(w * 0.35) + "," + n(h * 0.7) + " Q" + n(w * 0.5) + "," + n(h * 0.4) + " " + n(w * 0.65) +
           "," + n(h * 0.7) + " T" + n(w * 0.8) + "," + n(h * 0.6) + "\" fill=\"none\" stroke=\"#2b1a05\" stroke-width=\"8\"/>"
           "</svg>";
}

std::string backgroundSvg() {
    std::string hills;
    for (int i = 0; i < 8; ++i) {
        const std::string y = std::to_string(700 + i * 80);
        hills += "<path d=\"M0," + y + " C200," + std::to_string(620 + i * 80) + " 500," + std::to_string(780 + i * 80) +
                 " 768," + y + " L768,1360 L0,1360 Z\" fill=\"hsl(" + std::to_string(90 + i * 6) + ",50%," +
                 std::to_string(50 - i * 3) + "%)\"/>";
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"768\" height=\"1360\" viewBox=\"0 0 768 1360\">"
           "<defs><linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#7fc8f8\"/>"
           "<stop offset=\"1\" stop-color=\"#fdf6c3\"/></linearGradient></defs>"
           "<rect width=\"768\" height=\"1360\" fill=\"url(#sky)\"/>" + hills + "</svg>";
}

// The drawings, the background and the descriptor in a folder of their own.
struct BenchAssets {
    BenchAssets() {
        root = std::filesystem::temp_directory_path() / ("waxmoor_bench_textures_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "art");
        std::string descriptor = "<TextureAtlas>";
        for (std::size_t i = 0; i < art.size(); ++i) {
            const Art& a = art[i];
            std::ofstream(root / "art" / (a.name + ".svg")) << svgOf(a.width, a.height, int(i));
            descriptor += "<SubTexture name=\"" + a.name + "\" x=\"" + std::to_string(a.x) + "\" y=\"" +
                          std::to_string(a.y) + "\" width=\"" + std::to_string(a.width) + "\" height=\"" +
                          std::to_string(a.height) + "\"/>";
        }
        std::ofstream(root / "art" / "Background.svg") << backgroundSvg();
        std::ofstream(root / "Atlas.xml") << descriptor + "</TextureAtlas>";
        platform::AppFiles::setCurrent(root);
        for (const Art& a : art)
            kinds.push_back(std::make_shared<pindra::DrawingKind>("bench::" + a.name, a.width, a.height,
                                                                  "art/" + a.name + ".svg"));
        background = std::make_shared<pindra::DrawingKind>("bench::Background", 768, 1360, "art/Background.svg");
    }
    ~BenchAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
    std::vector<Art> art = catalogue();
    std::vector<pindra::DrawingKindPtr> kinds;
    pindra::DrawingKindPtr background;
};

BenchAssets& assets() {
    static BenchAssets instance;
    return instance;
}

// One bundle type per stage, so that each keeps the regions of its own scale.
template <int StageWidth>
class MenuLikeTextures : public pindra::TextureBundle {
protected:
    void regTextures() const override {
        regVectorTextureAtlas("Atlas", assets().kinds, "Atlas.xml");
        regVectorTexture(assets().background, true, true, "top", "center");
    }
};

// A started framework on a stage whose texture scale is 0.47 (360 × 640) or 1 (768 × 1360).
struct Framework {
    explicit Framework(int stageWidth)
        : rt(platform::RuntimeOptions{.virtualTime = true,
                                      .stageWidth = stageWidth,
                                      .stageHeight = stageWidth == 360 ? 640 : 1360}),
          pindra(nullptr) {
        pindra.setLayoutContext(768, 1360);
        pindra.start();
        rt.runFor(1000);
    }
    platform::Runtime rt;
    pindra::Pindra pindra;
};

template <int StageWidth>
void FrameworkLoad(benchmark::State& state) {
    assets();
    Framework framework(StageWidth);
    MenuLikeTextures<StageWidth> bundle;
    int frames = 0;
    for (auto _ : state) {
        bundle.unload();
        auto done = std::make_shared<bool>(false);
        bundle.load()->then([done] { *done = true; });
        while (!*done) {
            framework.rt.runFor(framework.rt.frameIntervalMs());
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

double scaleOf(int stageWidth) { return stageWidth == 360 ? 640.0 / 1360.0 : 1.0; }

// The same pixels without the framework: each file parsed by librsvg and rendered into one
// atlas canvas at its scaled region, the background into a canvas of its own.
template <int StageWidth>
void DirectRsvg(benchmark::State& state) {
    BenchAssets& a = assets();
    const double s = scaleOf(StageWidth);
    double atlasWidth = 0, atlasHeight = 0;
    for (const Art& art : a.art) {
        atlasWidth = std::max(atlasWidth, (art.x + art.width) * s);
        atlasHeight = std::max(atlasHeight, (art.y + art.height) * s);
    }
    auto render = [](const std::filesystem::path& file, cairo_t* cr, double x, double y, double w, double h) {
        std::ifstream in(file);
        const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
        const RsvgRectangle viewport{x, y, w, h};
        rsvg_handle_render_document(handle, cr, &viewport, nullptr);
        g_object_unref(handle);
    };
    for (auto _ : state) {
        cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(atlasWidth), int(atlasHeight));
        cairo_t* cr = cairo_create(atlas);
        for (const Art& art : a.art)
            render(a.root / "art" / (art.name + ".svg"), cr, art.x * s, art.y * s, art.width * s, art.height * s);
        cairo_destroy(cr);
        cairo_surface_t* background = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(768 * s)),
                                                                 int(std::ceil(1360 * s)));
        cr = cairo_create(background);
        render(a.root / "art" / "Background.svg", cr, 0, 0, 768 * s, 1360 * s);
        cairo_destroy(cr);
        cairo_surface_flush(atlas);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(atlas));
        cairo_surface_destroy(atlas);
        cairo_surface_destroy(background);
    }
}

}  // namespace

BENCHMARK(FrameworkLoad<360>)->Name("TextureState/Framework/scale:0.47")->Unit(benchmark::kMillisecond);
BENCHMARK(DirectRsvg<360>)->Name("TextureState/DirectRsvg/scale:0.47")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameworkLoad<768>)->Name("TextureState/Framework/scale:1")->Unit(benchmark::kMillisecond);
BENCHMARK(DirectRsvg<768>)->Name("TextureState/DirectRsvg/scale:1")->Unit(benchmark::kMillisecond);
