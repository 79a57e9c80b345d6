/*
 * Copies a page's coverage values into a Cairo ARGB32 surface and saves it as a PNG. The write
 * status is kept until the surface has been destroyed, so a failed write frees it before throwing.
 */
#include "PageImage.hpp"

#include <cairo.h>
#include <stdexcept>

namespace fontgen {

void writePagePng(const AlphaPage& page, const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < page.height; ++y) {
        // Rows lie `stride` bytes apart, which Cairo may pad beyond four bytes per pixel.
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < page.width; ++x) {
            std::uint32_t a = page.alpha[std::size_t(y) * std::size_t(page.width) + std::size_t(x)];
            // Coverage 128 gives 0x80808080.
            row[x] = a << 24 | a << 16 | a << 8 | a; // premultiplied white
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
    }
}

} // namespace fontgen
