// Renders one SVG file into a square or rectangular PNG, for the icon and the particle texture.
//
//   svg-to-png IN.svg WIDTH HEIGHT OUT.png

#include <cstdio>
#include <string>

#include "SvgDraw.hpp"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: svg-to-png IN.svg WIDTH HEIGHT OUT.png\n");
        return 2;
    }
    const int width = std::stoi(argv[2]);
    const int height = std::stoi(argv[3]);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    bool ok = drawSvg(cr, argv[1], 0, 0, width, height);
    cairo_destroy(cr);
    ok = ok && cairo_surface_write_to_png(surface, argv[4]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok ? 0 : 1;
}
