#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include "art_entries.hpp"
#include "game/textures/ArtCatalogue.hpp"

namespace fs = std::filesystem;
using game::ArtEntry;
using art_entries::everyDrawing;
using art_entries::fileOf;

namespace {

const ArtEntry& entryOf(std::string_view name) {
    const ArtEntry* entry = game::ArtCatalogue::find(name);
    EXPECT_NE(entry, nullptr) << name;
    return *entry;
}

// A drawing rasterised at its design size (one pixel a unit) on transparency.
class Raster {
public:
    explicit Raster(const ArtEntry& entry)
        : width_(static_cast<int>(std::ceil(entry.width))), height_(static_cast<int>(std::ceil(entry.height))),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_), cairo_surface_destroy) {
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(fileOf(entry).c_str(), &error);
        EXPECT_NE(handle, nullptr) << (error ? error->message : "unreadable");
        if (handle == nullptr) return;
        cairo_t* cr = cairo_create(surface_.get());
        const RsvgRectangle viewport{0, 0, entry.width, entry.height};
        EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, &error));
        cairo_destroy(cr);
        g_object_unref(handle);
        g_clear_error(&error);
        cairo_surface_flush(surface_.get());
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // Channels 0 to 255, colour premultiplied by alpha.
    unsigned alpha(int x, int y) const { return pixel(x, y) >> 24; }
    unsigned red(int x, int y) const { return (pixel(x, y) >> 16) & 0xFF; }
    unsigned green(int x, int y) const { return (pixel(x, y) >> 8) & 0xFF; }
    unsigned blue(int x, int y) const { return pixel(x, y) & 0xFF; }

    struct Bounds {
        int left, top, right, bottom;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    // The box around every pixel at least half covered.
    Bounds inkBounds() const {
        Bounds ink{width_, height_, -1, -1};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (alpha(x, y) >= 128) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }

    int coveredPixels() const {
        int covered = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) covered += alpha(x, y) >= 128;
        return covered;
    }

private:
    std::uint32_t pixel(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                                   y * cairo_image_surface_get_stride(surface_.get());
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    int width_, height_;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

// The product of every scale() in a transform attribute (translations and turns keep lengths).
double scaleOf(const std::string& transform) {
    double scale = 1;
    static const std::regex SCALE(R"(scale\(\s*([-\d.]+)(?:[\s,]+([-\d.]+))?\s*\))");
    for (std::sregex_iterator it(transform.begin(), transform.end(), SCALE), end; it != end; ++it) {
        const double x = std::stod((*it)[1]);
        const double y = (*it)[2].matched ? std::stod((*it)[2]) : x;
        scale *= std::min(std::fabs(x), std::fabs(y));
    }
    return scale;
}

void collectThinStrokes(const pugi::xml_node& node, double scale, double thinnest, std::vector<std::string>& thin) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const double inner = scale * scaleOf(child.attribute("transform").value());
        const pugi::xml_attribute stroke = child.attribute("stroke");
        const pugi::xml_attribute width = child.attribute("stroke-width");
        if (stroke && std::string(stroke.value()) != "none" && width) {
            const double drawn = width.as_double() * inner;
            if (drawn < thinnest - 1e-6) thin.push_back(std::string(child.name()) + " " + std::to_string(drawn));
        }
        collectThinStrokes(child, inner, thinnest, thin);
    }
}

class EveryDrawing : public testing::TestWithParam<const ArtEntry*> {};

// At the smallest phone's scale, 0.47, a line of 2 units is still a whole pixel.
TEST_P(EveryDrawing, DrawsNoLineThinnerThanTwoUnits) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(fileOf(*GetParam()).c_str()));
    std::vector<std::string> thin;
    collectThinStrokes(document.document_element(), 1.0, 2.0, thin);
    EXPECT_TRUE(thin.empty()) << testing::PrintToString(thin);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryDrawing, testing::ValuesIn(everyDrawing()),
                         [](const testing::TestParamInfo<const ArtEntry*>& info) {
                             return std::string(info.param->name);
                         });

// Where the game screen puts its six blossoms, in the background's units.
struct Place {
    int x, y;
};
constexpr Place BLOSSOM_PLACES[] = {{75, 554}, {278, 580}, {152, 640}, {520, 460}, {612, 530}, {715, 505}};

// Pollen is golden specks of 6 to 8 pixels: around a blossom nothing else may look like it.
TEST(GameBackground, KeepsTheMeadowAroundEveryBlossomClearOfBrightSpecks) {
    const Raster meadow(entryOf("GameBackground"));
    constexpr int CLEARING = 85;
    for (const Place& place : BLOSSOM_PLACES) {
        int specks = 0;
        for (int y = place.y - CLEARING; y <= place.y + CLEARING; ++y) {
            for (int x = std::max(0, place.x - CLEARING); x <= std::min(meadow.width() - 1, place.x + CLEARING); ++x) {
                if (std::hypot(x - place.x, y - place.y) > CLEARING) continue;
                const int r = static_cast<int>(meadow.red(x, y)), g = static_cast<int>(meadow.green(x, y)),
                          b = static_cast<int>(meadow.blue(x, y));
                const bool warm = r > g + 8;  // yellow, orange, pink: the meadow is green and the sky blue
                const bool white = r > 235 && g > 235 && b > 235;
                specks += warm || white;
            }
        }
        EXPECT_EQ(specks, 0) << "around the blossom at " << place.x << ", " << place.y;
    }
}

// At 360 × 640 the first boss must read as a boss at a glance beside the second ground bug: the
// horned beetle it replaced covered twice the bug, mostly with thin horns, and looked its size.
TEST(FirstBoss, TowersOverTheSecondGroundBugAndFillsItsBox) {
    const int groundBug = Raster(entryOf("Bug1State1")).coveredPixels();
    for (const char* frame : {"BocekucusState1", "BocekucusState2", "BocekucusState3", "BocekucusState4"}) {
        const ArtEntry& entry = entryOf(frame);
        const Raster boss(entry);
        EXPECT_GT(boss.coveredPixels(), 2.5 * groundBug) << frame;
        const Raster::Bounds ink = boss.inkBounds();
        EXPECT_GT(ink.width(), 0.9 * entry.width) << frame;
        EXPECT_GT(ink.height(), 0.9 * entry.height) << frame;
    }
}

// The splash squashes the loading text into a 191 × 34 box; shown there, the word must keep the
// proportions of its letters (about 4.8 to 1, where the squashed drawing showed 7.5 to 1) and
// fill the box's height.
TEST(LoadingText, LooksRightInTheSplashsBox) {
    const ArtEntry& entry = entryOf("LoadingText");
    const Raster::Bounds ink = Raster(entry).inkBounds();
    const double shownWidth = ink.width() * 191 / entry.width;
    const double shownHeight = ink.height() * 34 / entry.height;
    EXPECT_LT(shownWidth / shownHeight, 5.5);
    EXPECT_GT(shownWidth / shownHeight, 4.0);
    EXPECT_GT(shownHeight, 0.85 * 34);
}

}  // namespace
