#include "platform/graphics/Png.hpp"

#include "platform/graphics/CairoImage.hpp"

#include <cairo.h>

#include <cstring>
#include <filesystem>

namespace platform {

namespace {

struct ByteReader {
    const std::vector<unsigned char>& bytes;
    std::size_t offset = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Cairo hands back ARGB32 or RGB24 for most files, wider formats for some 16-bit ones; painting
// into ARGB32 turns any of them into premultiplied 8-bit pixels.
CairoSurfacePtr asArgb32(cairo_surface_t* image) {
    if (cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) return CairoSurfacePtr(cairo_surface_reference(image));
    CairoSurfacePtr converted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                                         cairo_image_surface_get_height(image)));
    const CairoContextPtr cr(cairo_create(converted.get()));
    cairo_set_source_surface(cr.get(), image, 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return converted;
}

}  // namespace

std::optional<Raster> decodePng(const std::vector<unsigned char>& bytes, std::string* error) {
    if (bytes.empty()) {
        setError(error, "empty PNG data");
        return std::nullopt;
    }
    ByteReader reader{bytes};
    const CairoSurfacePtr decoded(cairo_image_surface_create_from_png_stream(readBytes, &reader));
    const cairo_status_t status = cairo_surface_status(decoded.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        setError(error, std::string("not a readable PNG: ") + cairo_status_to_string(status));
        return std::nullopt;
    }
    const CairoSurfacePtr image = asArgb32(decoded.get());
    cairo_surface_flush(image.get());
    Raster raster(cairo_image_surface_get_width(image.get()), cairo_image_surface_get_height(image.get()));
    copyFromPremultiplied(cairo_image_surface_get_data(image.get()), cairo_image_surface_get_stride(image.get()),
                          RectI{0, 0, raster.width, raster.height}, raster);
    return raster;
}

bool encodePng(const Raster& raster, const std::string& path, std::string* error) {
    if (raster.empty()) {
        setError(error, "cannot write an empty raster to \"" + path + "\"");
        return false;
    }
    std::error_code folderError;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
    CairoImage image(raster, RectI{0, 0, raster.width, raster.height});
    const cairo_status_t status =
        image.ok() ? cairo_surface_write_to_png(image.surface(), path.c_str()) : cairo_surface_status(image.surface());
    if (status != CAIRO_STATUS_SUCCESS) {
        setError(error, "cannot write \"" + path + "\": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace platform
