/*
 * Turns SVG text into librsvg handles and paints them through cairo into rasters. A drawing starts
 * as plain text; the first call that needs its size or content parses it exactly once, which fills
 * in the design size and the document together or leaves both empty. Drawing then maps design
 * coordinates through a transform onto the target's pixels, and rasterizing is the same drawing
 * stretched over a blank raster. Failures are logged and end in a drawing that paints nothing, so
 * callers need no error path of their own.
 */
#include "platform/vector/VectorDrawing.hpp"

#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/graphics/CairoCanvas.hpp"

#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

// librsvg picks antialiasing per shape from `shape-rendering`, overriding the cairo context, so
// unsmoothed drawing needs the property forced on every element.
constexpr const char* CRISP_STYLESHEET =
    "* { shape-rendering: crispEdges !important; image-rendering: optimizeSpeed !important; }";

// A handle is a GObject with a reference count, so it is released by dropping the reference, not
// with delete.
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle parseSvg(const std::string& svg, std::string& error) {
    if (svg.empty()) {
        error = "the document is empty";
        return nullptr;
    }
    GError* failure = nullptr;
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure));
    if (!handle) {
        // The message belongs to the GError, so it is copied into `error` before the GError is
        // freed.
        error = failure ? failure->message : "the document cannot be parsed";
        if (failure) g_error_free(failure);
        return nullptr;
    }
    // Physical units become pixels through this value, so 1in counts as 96 pixels. It has to be
    // set before the handle is asked for its size in pixels or drawn.
    rsvg_handle_set_dpi(handle.get(), 96);
    return handle;
}

// A length in pixels written as a plain number, with or without "px"; none for other units.
std::optional<double> plainPixels(std::string_view text) {
    double value = 0;
    // from_chars stops at the first character that is not part of the number, and the rest is
    // taken as the unit: "12.5px" gives 12.5 with "px", while "50%" leaves "%" and gives none. An
    // empty or missing attribute fails in `code`.
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    const std::string_view unit = text.substr(std::size_t(end - text.data()));
    if (code != std::errc() || !(unit.empty() || unit == "px") || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The root's start tag, closed so that it reads as a document of its own, found past the XML
// declaration, processing instructions and comments before it; none when something else comes
// first (a document type) or the tag does not end.
std::optional<std::string> rootStartTag(std::string_view svg) {
    std::size_t at = 0;
    for (;;) {
        at = svg.find('<', at);
        if (at == std::string_view::npos || at + 1 >= svg.size()) return std::nullopt;
        std::string_view skipTo;
        if (svg.substr(at, 4) == "<!--") {
            skipTo = "-->";
        } else if (svg[at + 1] == '?') {
            skipTo = "?>";
        } else if (svg[at + 1] == '!') {
            // Giving up here is not an error: the caller then parses the whole text instead of the
            // tag alone.
            return std::nullopt;
        } else {
            break;
        }
        at = svg.find(skipTo, at + 2);
        if (at == std::string_view::npos) return std::nullopt;
        at += skipTo.size();
    }
    // A '>' inside a quoted attribute value does not end the tag, so the scan remembers which
    // quote character is open and ignores everything up to its match.
    char quote = 0;
    for (std::size_t end = at + 1; end < svg.size(); ++end) {
        const char c = svg[end];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            std::string tag(svg.substr(at, end + 1 - at));
            // The slash goes just before the final '>': <svg width="10"> becomes <svg
            // width="10"/>, which parses without a closing tag.
            if (svg[end - 1] != '/') tag.insert(tag.size() - 1, "/");
            return tag;
        }
    }
    return std::nullopt;
}

// librsvg keeps lengths in single precision, so plain root sizes are read from the text itself to
// keep their fractions exactly (50.0005 stays 50.0005). Only the root's start tag is parsed where
// it can be found, rather than the whole document.
bool exactRootSize(const std::string& svg, double& width, double& height) {
    const std::optional<std::string> tag = rootStartTag(svg);
    // This is a view into `tag` or `svg`, so `tag` has to stay alive until the parse below is
    // done.
    const std::string_view text = tag ? std::string_view(*tag) : std::string_view(svg);
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_minimal)) return false;
    const pugi::xml_node root = document.document_element();
    const auto w = plainPixels(root.attribute("width").value());
    const auto h = plainPixels(root.attribute("height").value());
    // Both lengths must be plain, or neither is used. The outputs are still untouched at this
    // point, so the caller can go on to ask librsvg.
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

// The root's width and height in pixels, else the view box's size.
bool designSize(const std::string& svg, RsvgHandle* handle, double& width, double& height) {
    // The text comes first because it is exact; librsvg is asked when the text gives no plain
    // pair, for example with lengths in inches. Once either of them answers, a size of zero fails
    // at once and the view box is not tried.
    if (exactRootSize(svg, width, height) ||
        rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height))
        return width > 0 && height > 0;
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    width = viewBox.width;
    height = viewBox.height;
    return hasViewBox && width > 0 && height > 0;
}

void logUnreadable(const std::string& name, const std::string& reason) {
    logError("Vector drawing \"" + name + "\" cannot be read: " + reason);
}

bool finite(const Affine& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

// Having no clip is valid. Only finiteness is checked, not the sign of the size.
bool validClip(const std::optional<RectF>& clip) {
    return !clip || (std::isfinite(clip->x) && std::isfinite(clip->y) && std::isfinite(clip->width) &&
                     std::isfinite(clip->height));
}

}  // namespace

// What a successful parse leaves behind. The text is kept because the crisp handle is parsed from
// it later. There are two handles because a stylesheet stays on the handle it was set on, and
// smooth drawing must not pick up the crisp one.
struct VectorDrawing::Document {
    std::string svg;
    Handle smooth;
    Handle crisp;  // made on the first unsmoothed draw

    RsvgHandle* handle(bool smoothing) {
        if (smoothing) return smooth.get();
        if (!crisp) {
            std::string ignored;
            crisp = parseSvg(svg, ignored);
            rsvg_handle_set_stylesheet(crisp.get(), reinterpret_cast<const guint8*>(CRISP_STYLESHEET),
                                       std::char_traits<char>::length(CRISP_STYLESHEET), nullptr);
        }
        return crisp ? crisp.get() : smooth.get();
    }
};

VectorDrawing::VectorDrawing(std::string name, std::string svg) : name_(std::move(name)), svg_(std::move(svg)) {}

// Defined here because destroying the unique_ptr needs the complete Document, which the header
// only declares.
VectorDrawing::~VectorDrawing() = default;

// Using up the once flag also keeps a later parse from logging a second error about the empty
// text.
std::shared_ptr<VectorDrawing> VectorDrawing::broken(const std::string& name, const std::string& reason) {
    logUnreadable(name, reason);
    auto drawing = std::shared_ptr<VectorDrawing>(new VectorDrawing(name, ""));
    std::call_once(drawing->parsed_, [] {});  // nothing to parse: it stays empty
    return drawing;
}

std::shared_ptr<VectorDrawing> VectorDrawing::load(const std::string& assetPath) {
    auto drawing = loadDeferred(assetPath);
    drawing->parseOnce();
    return drawing;
}

std::shared_ptr<VectorDrawing> VectorDrawing::loadDeferred(const std::string& assetPath) {
    FileText file = AppFiles::current().readTextNow(assetPath);
    if (!file.ok) return broken(assetPath, file.error);
    return std::shared_ptr<VectorDrawing>(new VectorDrawing(assetPath, std::move(file.text)));
}

std::shared_ptr<VectorDrawing> VectorDrawing::fromSvgText(const std::string& svg, const std::string& name) {
    auto drawing = std::shared_ptr<VectorDrawing>(new VectorDrawing(name, svg));
    drawing->parseOnce();
    return drawing;
}

void VectorDrawing::parseOnce() const {
    // Threads that arrive during the parse wait for it, so after parseOnce returns the size and
    // `document_` can be read without a lock.
    std::call_once(parsed_, [this] {
        // Moving the text out releases it when the parse fails; on success it moves on into the
        // Document.
        std::string svg = std::move(svg_);
        std::string error;
        Handle handle = parseSvg(svg, error);
        if (handle && !designSize(svg, handle.get(), width_, height_)) {
            error = "the root has no usable width and height";
            handle.reset();
            // A refused size may already have been written, such as 0 by 10, so both are cleared
            // to keep a broken drawing at 0 by 0.
            width_ = height_ = 0;
        }
        if (!handle) {
            logUnreadable(name_, error);
            return;
        }
        // This is reached only with a positive width and height, so a non-null `document_` also
        // promises a usable design size.
        document_ = std::make_unique<Document>(Document{std::move(svg), std::move(handle), nullptr});
    });
}

bool VectorDrawing::ok() const {
    parseOnce();
    return document_ != nullptr;
}

double VectorDrawing::designWidth() const {
    parseOnce();
    return width_;
}

double VectorDrawing::designHeight() const {
    parseOnce();
    return height_;
}

void VectorDrawing::drawInto(Raster& target, const Affine& transform, const std::optional<RectF>& clip,
                             bool smoothing) const {
    // ok() has to come first: it runs the parse that sets `width_` and `height_`, which the canvas
    // below is given.
    if (!ok() || target.empty() || !finite(transform) || !validClip(clip)) return;
    CairoCanvas canvas(target, transform, width_, height_, clip);
    if (!canvas.ok()) return;
    cairo_set_antialias(canvas.context(), smoothing ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // The viewport is the design size at the origin; any scaling to raster pixels comes from
    // `transform`, not from here.
    const RsvgRectangle viewport{0, 0, width_, height_};
    GError* failure = nullptr;
    if (!rsvg_handle_render_document(document_->handle(smoothing), canvas.context(), &viewport, &failure)) {
        logError("Vector drawing \"" + name_ + "\" cannot be drawn: " +
                 (failure ? failure->message : "unknown failure"));
        if (failure) g_error_free(failure);
        return;
    }
    // Reached only after a complete render; a failed one returns above without committing.
    canvas.commit();
}

Raster VectorDrawing::rasterize(int width, int height, bool smoothing) const {
    Raster raster = blankPremultiplied(width, height);
    // ok() also guards the divisions, since a readable drawing has no zero side. The axes scale
    // separately: a 50 by 20 drawing on a 100 by 60 raster is stretched 2 times across and 3 times
    // down.
    if (ok() && !raster.empty())
        drawInto(raster, Affine::scale(raster.width / width_, raster.height / height_), std::nullopt, smoothing);
    // Runs even when nothing was drawn, so the result is converted from premultiplied alpha in
    // every case.
    toStraightAlpha(raster, 0);
    return raster;
}

}  // namespace platform
