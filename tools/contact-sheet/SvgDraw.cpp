/*
 * Loads an SVG with librsvg and renders it into a viewport of an existing cairo context, reporting
 * failures on standard error.
 */
#include "SvgDraw.hpp"

#include <cstdio>

#include <librsvg/rsvg.h>

bool drawSvg(cairo_t* cr, const std::filesystem::path& file, double x, double y, double width, double height) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (handle == nullptr) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error ? error->message : "unreadable");
        g_clear_error(&error);
        return false;
    }
    RsvgRectangle viewport{x, y, width, height};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error ? error->message : "cannot render");
        g_clear_error(&error);
    }
    // Reached after a failed render too, so the handle is released on both outcomes.
    g_object_unref(handle);
    return ok;
}
