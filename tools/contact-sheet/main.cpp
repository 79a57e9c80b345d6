// Renders every drawing of the art catalogue on a checkerboard, labelled with its name, at scales
// 1 and 0.47 (one sheet per group), and every animation list as a strip of its frames.
//
//   contact-sheet-render ASSETS_DIR OUT_DIR

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <cairo.h>

#include "SvgDraw.hpp"
#include "game/textures/ArtCatalogue.hpp"

namespace fs = std::filesystem;

namespace {

// Room above each drawing or strip for its text; the artwork starts this far below the label's y.
constexpr int LABEL_HEIGHT = 18;
constexpr int GAP = 12;
constexpr int SHEET_WIDTH = 1800;

// Sizes here are rounded up, for layout and checkerboard; the SVG itself is drawn at its exact
// scaled size.
struct Cell {
    const game::ArtEntry* entry;
    int width;   // pixels of the drawing at the sheet's scale
    int height;
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    constexpr double square = 8;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Cuts off squares that overhang the box: for w = 20 the loop fills columns 0 to 2, 24 pixels
    // in all. The save and restore around it keep the clip from limiting later drawing.
    cairo_clip(cr);
    for (double row = 0; row * square < h; ++row) {
        for (double col = 0; col * square < w; ++col) {
            bool dark = static_cast<int>(row + col) % 2 == 1;
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.92, dark ? 0.78 : 0.92, dark ? 0.8 : 0.94);
            cairo_rectangle(cr, x + col * square, y + row * square, square, square);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.05);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    // Cairo places text by its baseline, while y is the top of the label area. Of the 18 pixels
    // reserved, 6 stay below the baseline for descenders.
    cairo_move_to(cr, x, y + 12);
    cairo_show_text(cr, text.c_str());
}

// Rounding up leaves room for a fractional last pixel: 101 units at scale 0.47 are 47.47 pixels
// and take 48.
int rasterSide(double designSide, double scale) { return static_cast<int>(std::ceil(designSide * scale)); }

// Rows of cells, left to right, wrapping at the sheet width. Returns the sheet height.
int arrange(const std::vector<Cell>& cells, std::vector<std::pair<int, int>>& positions) {
    int x = GAP, y = GAP, rowHeight = 0;
    for (const Cell& cell : cells) {
        int cellWidth = std::max(cell.width, 120);
        // The x > GAP test lets a cell wider than the sheet stay at the start of its row instead
        // of wrapping again. Cells of the minimum width 120 advance x by 132, so 13 fit: the 14th
        // would start at 1728 and end at 1848, past the limit of 1788.
        if (x > GAP && x + cellWidth > SHEET_WIDTH - GAP) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        positions.emplace_back(x, y);
        x += cellWidth + GAP;
        rowHeight = std::max(rowHeight, cell.height + LABEL_HEIGHT);
    }
    // y is still the top of the last row, so that row's height and a bottom margin are added.
    // Without cells the result is 24.
    return y + rowHeight + GAP;
}

bool writeSheet(const fs::path& assets, const fs::path& out, const std::vector<const game::ArtEntry*>& entries,
                double scale) {
    std::vector<Cell> cells;
    for (const game::ArtEntry* entry : entries) {
        cells.push_back({entry, rasterSide(entry->width, scale), rasterSide(entry->height, scale)});
    }
    std::vector<std::pair<int, int>> positions;
    // Layout has to come before the surface, which needs its height at creation. It adds one
    // position per cell in the same order, so both vectors share an index below.
    int height = arrange(cells, positions);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_WIDTH, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    bool ok = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        auto [x, y] = positions[i];
        const Cell& cell = cells[i];
        label(cr, std::string(cell.entry->name), x, y);
        checkerboard(cr, x, y + LABEL_HEIGHT, cell.width, cell.height);
        // The call stands before `&& ok` so that one failed drawing does not keep the rest from
        // being drawn, while the failure still reaches the result.
        ok = drawSvg(cr, assets / cell.entry->path(), x, y + LABEL_HEIGHT, cell.entry->width * scale,
                     cell.entry->height * scale) && ok;
    }
    cairo_destroy(cr);
    ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS && ok;
    cairo_surface_destroy(surface);
    std::printf("%s\n", out.c_str());
    return ok;
}

// Works in two passes: the first measures every strip to size the sheet, the second draws them one
// below another. Both must use the same rounding and gaps, or frames would run off the surface.
bool writeStrips(const fs::path& assets, const fs::path& out, double scale) {
    struct Strip {
        std::string title;
        std::vector<const game::ArtEntry*> frames;
        int width = 0, height = 0;
    };
    std::vector<Strip> strips;
    int sheetWidth = 0, sheetHeight = GAP;
    for (const game::ArtAnimation& animation : game::ArtCatalogue::animations()) {
        // The width starts with the left margin, and each frame adds its own width and a gap: two
        // frames of 50 pixels give 12 + 62 + 62 = 136.
        Strip strip{std::string(animation.accessor), {}, GAP, 0};
        for (std::string_view name : animation.frames) {
            const game::ArtEntry* entry = game::ArtCatalogue::find(name);
            strip.frames.push_back(entry);
            strip.width += rasterSide(entry->width, scale) + GAP;
            strip.height = std::max(strip.height, rasterSide(entry->height, scale));
        }
        sheetWidth = std::max(sheetWidth, strip.width + GAP);
        sheetHeight += strip.height + LABEL_HEIGHT + GAP;
        strips.push_back(std::move(strip));
    }
    // The minimum of 200 leaves some room for titles over narrow strips, and keeps the width
    // positive when there are no animations.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(sheetWidth, 200), sheetHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    bool ok = true;
    int y = GAP;
    for (const Strip& strip : strips) {
        label(cr, strip.title, GAP, y);
        int x = GAP;
        for (const game::ArtEntry* entry : strip.frames) {
            int w = rasterSide(entry->width, scale), h = rasterSide(entry->height, scale);
            checkerboard(cr, x, y + LABEL_HEIGHT, w, h);
            ok = drawSvg(cr, assets / entry->path(), x, y + LABEL_HEIGHT, entry->width * scale,
                         entry->height * scale) && ok;
            x += w + GAP;
        }
        // The same step that was added to sheetHeight for this strip.
        y += strip.height + LABEL_HEIGHT + GAP;
    }
    cairo_destroy(cr);
    ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS && ok;
    cairo_surface_destroy(surface);
    std::printf("%s\n", out.c_str());
    return ok;
}

std::string scaleText(double scale) {
    char buffer[16];
    // %g drops trailing zeros, so 1.0 becomes "1" and 0.47 stays "0.47" in the file names.
    std::snprintf(buffer, sizeof buffer, "%g", scale);
    return buffer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contact-sheet-render ASSETS_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = argv[2];
    fs::create_directories(out);
    // Collects failures across all sheets: the remaining ones are still written, and the exit code
    // becomes 1 at the end.
    bool ok = true;
    for (double scale : {1.0, 0.47}) {
        // Entries with an empty group go to the sheet named "root". An entry whose group is not in
        // this list appears on no drawings sheet, so a new group has to be added here.
        for (std::string_view group : {"buttons", "characters", ""}) {
            std::vector<const game::ArtEntry*> entries;
            for (const game::ArtEntry& entry : game::ArtCatalogue::all()) {
                if (entry.group == group) {
                    entries.push_back(&entry);
                }
            }
            std::string name = group.empty() ? "root" : std::string(group);
            ok = writeSheet(assets, out / ("drawings-" + name + "-" + scaleText(scale) + ".png"), entries, scale) && ok;
        }
        ok = writeStrips(assets, out / ("animations-" + scaleText(scale) + ".png"), scale) && ok;
    }
    // Enlarged strips, for judging the motion frame by frame.
    ok = writeStrips(assets, out / "animations-3.png", 3.0) && ok;
    return ok ? 0 : 1;
}
