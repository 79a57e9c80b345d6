/*
 * Checks loading SVG drawings, reading their design size and painting them into rasters. Most
 * tests draw a small fixture, or SVG text built on the spot, and compare single pixels with
 * colours worked out by hand. Drawings that cannot be read still come back as objects, which log
 * the problem, report a size of zero and paint nothing. The closing tests cover deferred loading,
 * where parsing waits for the first use, which may come from several threads at once.
 */
#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/vector/VectorDrawing.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <thread>
#include <vector>

namespace platform {
namespace {

// WAXMOOR_SOURCE_DIR has to be defined as a string literal, since it is joined to the next one at
// compile time.
const std::string DRAWING_FIXTURES = WAXMOOR_SOURCE_DIR "/tests/platform/fixtures";

// Packed as alpha, red, green, blue from the highest byte down, all fully opaque.
constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;
constexpr std::uint32_t GREY = 0xFF808080;

// A 40 × 20 drawing: left half red, right half blue with a green 10 × 10 square at (20, 0).
std::shared_ptr<VectorDrawing> halves() {
    // Set on each call, so a test using this drawing does not depend on which files an earlier
    // test selected.
    AppFiles::setCurrent(DRAWING_FIXTURES);
    return VectorDrawing::load("vector_halves.svg");
}

// The sizes are passed as text, so units and long fractions reach the parser exactly as written.
std::string svgOfSize(const std::string& width, const std::string& height, const std::string& body = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + width + "' height='" + height + "'>" + body + "</svg>";
}

struct Probe {
    int x, y;
    std::uint32_t colour;
};

// One way of placing the drawing, with the pixels to look at. The clip is in canvas pixels, not
// drawing units: with RectF{10, 0, 50, 20} at scale 2, columns 10 to 59 and rows 0 to 19 are
// painted.
struct DrawCase {
    const char* name;
    Affine transform;
    std::optional<RectF> clip;
    std::vector<Probe> probes;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class VectorDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(VectorDrawTest, PaintsTheRightColoursOverWhatIsThere) {
    const DrawCase& c = GetParam();
    // Both modes must give identical colours, because in these cases the edges of the shapes land
    // on whole pixels and leave nothing to blend.
    for (const bool smoothing : {true, false}) {
        // Grey occurs nowhere in the drawing, so a grey probe means the pixel was left alone.
        Raster canvas(100, 60, GREY);
        halves()->drawInto(canvas, c.transform, c.clip, smoothing);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(canvas.at(probe.x, probe.y), probe.colour)
                << c.name << " at " << probe.x << "," << probe.y << (smoothing ? " smoothed" : " crisp");
    }
}

TEST_P(VectorDrawTest, OnAPremultipliedCanvasGivesTheSamePixelsAsOnTransparentWhite) {
    const DrawCase& c = GetParam();
    for (const bool smoothing : {true, false}) {
        Raster straight(100, 60, TRANSPARENT_WHITE);
        halves()->drawInto(straight, c.transform, c.clip, smoothing);
        Raster inPlace = blankPremultiplied(100, 60);
        halves()->drawInto(inPlace, c.transform, c.clip, smoothing);
        // Untouched pixels must end up as TRANSPARENT_WHITE here too, or the comparison of whole
        // rasters would fail outside the drawing.
        toStraightAlpha(inPlace, TRANSPARENT_WHITE);
        EXPECT_EQ(inPlace.pixels, straight.pixels) << c.name << (smoothing ? " smoothed" : " crisp");
    }
}

// Probes sit just inside and outside the edges. For "scaled then moved", x becomes 0.5x + 10 and y
// becomes 0.5y + 5, so the drawing covers columns 10 to 29 and rows 5 to 14, with green from
// column 20 to 24. In the last case columns 30 to 39 of the drawing land on 0 to 9, which is why
// only blue is left.
INSTANTIATE_TEST_SUITE_P(
    Transforms, VectorDrawTest,
    ::testing::Values(
        DrawCase{"identity", Affine{}, std::nullopt,
                 {{1, 1, RED}, {19, 19, RED}, {21, 1, GREEN}, {29, 9, GREEN}, {31, 1, BLUE}, {25, 15, BLUE}, {41, 5, GREY},
                  {5, 21, GREY}}},
        DrawCase{"scaled", Affine::scale(2, 3), std::nullopt,
                 {{39, 59, RED}, {41, 1, GREEN}, {59, 29, GREEN}, {61, 1, BLUE}, {41, 31, BLUE}, {81, 1, GREY}}},
        DrawCase{"scaled then moved", Affine::scale(0.5, 0.5).then(Affine::translate(10, 5)), std::nullopt,
                 {{9, 5, GREY}, {10, 4, GREY}, {11, 6, RED}, {21, 6, GREEN}, {26, 6, BLUE}, {26, 12, BLUE}, {31, 6, GREY},
                  {15, 16, GREY}}},
        DrawCase{"clipped", Affine::scale(2, 2), RectF{10, 0, 50, 20},
                 {{5, 5, GREY}, {15, 5, RED}, {45, 5, GREEN}, {59, 19, GREEN}, {61, 5, GREY}, {45, 21, GREY}, {15, 30, GREY}}},
        // A quarter turn clockwise, moved right: drawing (x, y) lands at (20 - y, x).
        DrawCase{"turned", Affine{0, 1, -1, 0, 20, 0}, std::nullopt,
                 {{19, 1, RED}, {1, 19, RED}, {15, 25, GREEN}, {5, 25, BLUE}, {5, 35, BLUE}, {21, 5, GREY}, {5, 41, GREY}}},
        DrawCase{"partly outside the raster", Affine::translate(-30, 50), std::nullopt,
                 {{0, 49, GREY}, {1, 51, BLUE}, {9, 59, BLUE}, {11, 51, GREY}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "scaled then moved" becomes
        // "scaled_then_moved". Names must also stay unique within the suite.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Looks only at alpha, so it tells something only for rasters that start out transparent; on an
// opaque canvas a blended edge still has alpha 255.
int partlyCoveredPixels(const Raster& raster) {
    int count = 0;
    for (const std::uint32_t pixel : raster.pixels)
        if ((pixel >> 24) != 0 && (pixel >> 24) != 255) ++count;
    return count;
}

TEST(VectorDrawing, SmoothingAntialiasesEdgesAndCrispDrawingDoesNot) {
    // A radius of 7.3 makes the outline cross pixels, which gives smoothing something to soften.
    const auto circle = VectorDrawing::fromSvgText(
        svgOfSize("20", "20", "<circle cx='10' cy='10' r='7.3' fill='#ff0000'/>"), "circle");
    const Raster smooth = circle->rasterize(20, 20, true);
    const Raster crisp = circle->rasterize(20, 20, false);
    EXPECT_GT(partlyCoveredPixels(smooth), 0);
    EXPECT_EQ(partlyCoveredPixels(crisp), 0);
    EXPECT_EQ(crisp.at(10, 10), RED);
    // A fresh raster starts as transparent black, unlike the transparent white used for canvases
    // elsewhere.
    EXPECT_EQ(crisp.at(0, 0), 0u);
    // Smoothing can be switched on again after a crisp draw.
    EXPECT_EQ(partlyCoveredPixels(circle->rasterize(20, 20, true)), partlyCoveredPixels(smooth));
}

TEST(VectorDrawing, BlendsTranslucentShapesOverTheCanvas) {
    const auto veil = VectorDrawing::fromSvgText(
        svgOfSize("4", "4", "<rect width='4' height='4' fill='#000000' fill-opacity='0.5'/>"), "veil");
    Raster white(4, 4, 0xFFFFFFFF);
    veil->drawInto(white, Affine{}, std::nullopt, true);
    const std::uint32_t pixel = white.at(2, 2);
    // Half-opaque black over opaque white keeps full alpha and leaves about 255 / 2 in each
    // channel; the tolerance of 2 allows for rounding.
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_NEAR(int(pixel & 0xFF), 128, 2);

    Raster clear(4, 4, TRANSPARENT_WHITE);
    veil->drawInto(clear, Affine{}, std::nullopt, true);
    EXPECT_NEAR(int(clear.at(2, 2) >> 24), 128, 2);
    // The white of a fully transparent pixel must not leak into the result: the veil stays pure
    // black at about half alpha.
    EXPECT_EQ(clear.at(2, 2) & 0xFFFFFF, 0u);
}

TEST(VectorDrawing, UntouchedTransparentWhiteStaysWhite) {
    Raster canvas(100, 60, TRANSPARENT_WHITE);
    // Half size covers 20 × 10 pixels, so (25, 5) lies to the right of the drawing and (5, 15)
    // below it.
    halves()->drawInto(canvas, Affine::scale(0.5, 0.5), std::nullopt, true);
    EXPECT_EQ(canvas.at(5, 5), RED);
    EXPECT_EQ(canvas.at(25, 5), TRANSPARENT_WHITE);
    EXPECT_EQ(canvas.at(5, 15), TRANSPARENT_WHITE);
}

TEST(VectorDrawing, RasterizeStretchesTheWholeDrawing) {
    // The two axes scale separately, 8 / 40 and 8 / 20. The green square at x 20 to 30, y 0 to 10
    // lands on columns 4 to 5 and rows 0 to 3, which holds (5, 1).
    const Raster raster = halves()->rasterize(8, 8);
    ASSERT_EQ(raster.width, 8);
    ASSERT_EQ(raster.height, 8);
    EXPECT_EQ(raster.at(1, 6), RED);
    EXPECT_EQ(raster.at(5, 1), GREEN);
    EXPECT_EQ(raster.at(7, 7), BLUE);
    // A zero width gives an empty raster, not an error.
    EXPECT_TRUE(halves()->rasterize(0, 5).empty());
}

struct SizeCase {
    std::string width, height;
    double designWidth, designHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.width << " x " << c.height; }

class VectorDesignSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(VectorDesignSizeTest, KeepsFractions) {
    const SizeCase& c = GetParam();
    const auto drawing = VectorDrawing::fromSvgText(svgOfSize(c.width, c.height), "sized");
    ASSERT_TRUE(drawing->ok());
    // The comparison allows only a few units in the last place of a double, so a size that had
    // passed through a float, such as 50.0005, would fail.
    EXPECT_DOUBLE_EQ(drawing->designWidth(), c.designWidth);
    EXPECT_DOUBLE_EQ(drawing->designHeight(), c.designHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, VectorDesignSizeTest,
                         ::testing::Values(SizeCase{"50.0005", "283.465", 50.0005, 283.465},
                                           SizeCase{"309.562px", "73.1313px", 309.562, 73.1313},
                                           SizeCase{"768", "1360", 768, 1360}));

TEST(VectorDrawing, KeepsTheRootSizesFractionsWhateverComesBeforeOrInsideTheRootTag) {
    const std::string root = "<svg xmlns='http://www.w3.org/2000/svg' width='50.0005' height='283.465'";
    const std::string rest = "><rect width='5' height='5'/></svg>";
    // Each text could mislead a simple search for the root tag: a declaration or doctype before
    // it, a commented-out svg of size 1 × 1, a ">" and a lone double quote inside attribute
    // values, and a root that closes itself.
    for (const std::string& svg : {"<?xml version='1.0' encoding='UTF-8'?>\n" + root + rest,
                                   "<!-- <svg width='1' height='1'> -->" + root + rest,
                                   "<?xml version='1.0'?><!DOCTYPE svg>" + root + rest,
                                   root + " data-note=\"a > b\" data-other='\"'" + rest, root + "/>"}) {
        SCOPED_TRACE(svg);
        const auto drawing = VectorDrawing::fromSvgText(svg, "sized");
        ASSERT_TRUE(drawing->ok());
        EXPECT_DOUBLE_EQ(drawing->designWidth(), 50.0005);
        EXPECT_DOUBLE_EQ(drawing->designHeight(), 283.465);
    }
}

TEST(VectorDrawing, TakesTheViewBoxWhenTheRootHasNoSize) {
    // The third and fourth numbers of the viewBox are its width and height, and they keep their
    // fractions as well.
    const auto drawing = VectorDrawing::fromSvgText(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 12.5 7.25'/>", "boxed");
    ASSERT_TRUE(drawing->ok());
    EXPECT_DOUBLE_EQ(drawing->designWidth(), 12.5);
    EXPECT_DOUBLE_EQ(drawing->designHeight(), 7.25);
}

// The drawing is made through a function, not stored ready-made, so that loading happens after the
// test has started to capture the log.
struct BrokenCase {
    const char* what;
    std::function<std::shared_ptr<VectorDrawing>()> make;
};

TEST(VectorDrawing, BrokenOrMissingDrawingsLogAndDrawNothing) {
    AppFiles::setCurrent(DRAWING_FIXTURES);
    const std::vector<BrokenCase> cases = {
        {"missing file", [] { return VectorDrawing::load("textures/Nowhere.svg"); }},
        {"broken file", [] { return VectorDrawing::load("vector_broken.svg"); }},
        {"path leaving the files", [] { return VectorDrawing::load("../platform/fixtures/vector_halves.svg"); }},
        {"empty text", [] { return VectorDrawing::fromSvgText("", "empty"); }},
        {"not SVG", [] { return VectorDrawing::fromSvgText("<html></html>", "page"); }},
        {"no size", [] { return VectorDrawing::fromSvgText("<svg xmlns='http://www.w3.org/2000/svg'/>", "unsized"); }},
    };
    for (const BrokenCase& c : cases) {
        LogCapture log;
        const auto drawing = c.make();
        // Callers get an object even on failure and can draw with it unchecked; ok() is what tells
        // the difference.
        ASSERT_NE(drawing, nullptr) << c.what;
        EXPECT_FALSE(drawing->ok()) << c.what;
        EXPECT_EQ(drawing->designWidth(), 0) << c.what;
        EXPECT_EQ(drawing->designHeight(), 0) << c.what;
        EXPECT_TRUE(log.contains("cannot be read")) << c.what << ": " << log.text();
        // The message has to name the drawing, or a log from many files would not show which one
        // failed.
        EXPECT_TRUE(log.contains(drawing->name())) << c.what;
        Raster canvas(4, 4, GREY);
        drawing->drawInto(canvas, Affine::scale(2, 2), std::nullopt, true);
        EXPECT_EQ(canvas.pixels, std::vector<std::uint32_t>(16, GREY)) << c.what;
        // The raster still has the requested size, 3 × 3, with its nine pixels transparent.
        EXPECT_EQ(drawing->rasterize(3, 3).pixels, std::vector<std::uint32_t>(9, 0u)) << c.what;
    }
}

TEST(VectorDrawing, IgnoresTransformsAndClipsThatAreNotNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Raster canvas(8, 8, GREY);
    halves()->drawInto(canvas, Affine{nan, 0, 0, 1, 0, 0}, std::nullopt, true);
    halves()->drawInto(canvas, Affine{}, RectF{0, 0, nan, 4}, true);
    // Scale zero is made of valid numbers but squeezes the drawing to a point, so it must leave
    // the canvas alone too.
    halves()->drawInto(canvas, Affine::scale(0, 0), std::nullopt, true);
    EXPECT_EQ(canvas.pixels, std::vector<std::uint32_t>(64, GREY));
}

}  // namespace
TEST(VectorDrawing, ADeferredDrawingLogsAMissingFileAtOnceAndABrokenOneWhenFirstUsed) {
    AppFiles::setCurrent(DRAWING_FIXTURES);
    {
        // This capture ends with its block, so the message about the missing file cannot reach the
        // empty-log check below.
        LogCapture log;
        const auto missing = VectorDrawing::loadDeferred("textures/Nowhere.svg");
        EXPECT_TRUE(log.contains("cannot be read")) << log.text();
        EXPECT_FALSE(missing->ok());
    }
    LogCapture log;
    const auto broken = VectorDrawing::loadDeferred("vector_broken.svg");
    // Must come before any question to the drawing: ok() on the next line is the first use, and it
    // sets off the parse and its message.
    EXPECT_EQ(log.text(), "") << "parsed only when used";
    EXPECT_FALSE(broken->ok());
    EXPECT_TRUE(log.contains("cannot be read")) << log.text();
    EXPECT_TRUE(log.contains("vector_broken.svg")) << log.text();
    EXPECT_EQ(broken->designWidth(), 0);
}

TEST(VectorDrawing, ADeferredDrawingAskedOnSeveralThreadsAtOnceIsParsedForAllOfThem) {
    // Comes from a drawing loaded the ordinary way, as the reference for the deferred one.
    const Raster expected = halves()->rasterize(40, 20);
    AppFiles::setCurrent(DRAWING_FIXTURES);
    const auto deferred = VectorDrawing::loadDeferred("vector_halves.svg");
    // Sized before the threads start, so nothing is reallocated; each thread writes only its own
    // element and needs no lock.
    std::vector<double> widths(4), heights(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < widths.size(); ++i)
        threads.emplace_back([&, i] {
            // No thread asks beforehand whether the drawing is ready, so several may arrive at the
            // first use together. Each must get 40 × 20, not the zero size of an unparsed drawing.
            widths[i] = deferred->designWidth();
            heights[i] = deferred->designHeight();
        });
    // Joined before the results are read, and before the vectors the threads refer to go out of
    // scope.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(widths, std::vector<double>(4, 40));
    EXPECT_EQ(heights, std::vector<double>(4, 20));
    EXPECT_TRUE(deferred->rasterize(40, 20).pixels == expected.pixels);
}

}  // namespace platform
