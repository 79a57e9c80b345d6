#pragma once

#include "platform/graphics/Raster.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// A vector drawing read from an SVG document. Its design size is the document's own width and
// height (fractions kept); its coordinates run from (0, 0) at the top-left corner to that size.
// A drawing that could not be read stays usable: it is 0 × 0 and draws nothing.
class VectorDrawing {
public:
    // Reads an SVG from the application files. Never null: a missing or broken file logs an error
    // and gives an empty drawing.
    static std::shared_ptr<VectorDrawing> load(const std::string& assetPath);
    // `name` appears in log lines and in `name()`.
    static std::shared_ptr<VectorDrawing> fromSvgText(const std::string& svg, const std::string& name);
    // Reads the SVG now and parses it on first use, on whichever thread uses it first: a loader
    // reads on the main thread and leaves the parsing to the worker that draws. A missing file is
    // logged at once, a broken one when it is first used.
    static std::shared_ptr<VectorDrawing> loadDeferred(const std::string& assetPath);

    ~VectorDrawing();
    VectorDrawing(const VectorDrawing&) = delete;
    VectorDrawing& operator=(const VectorDrawing&) = delete;

    bool ok() const;
    const std::string& name() const { return name_; }
    double designWidth() const;
    double designHeight() const;

    // Draws over the raster's pixels: drawing coordinates go through `transform` into raster
    // pixels; `clip`, in raster pixels, limits what is touched. Without smoothing, edges are
    // neither antialiased nor filtered. A raster held premultiplied is painted in place.
    void drawInto(Raster& target, const Affine& transform, const std::optional<RectF>& clip,
                  bool smoothing) const;
    // The whole drawing stretched over a new, fully transparent width × height raster.
    Raster rasterize(int width, int height, bool smoothing = true) const;

private:
    struct Document;
    VectorDrawing(std::string name, std::string svg);
    static std::shared_ptr<VectorDrawing> broken(const std::string& name, const std::string& reason);
    // Parses the text the first time it is called; whatever reads the document calls it first.
    void parseOnce() const;

    std::string name_;
    mutable std::once_flag parsed_;
    // What the parse fills in, from the text it then lets go of.
    mutable std::string svg_;
    mutable std::unique_ptr<Document> document_;
    mutable double width_ = 0;
    mutable double height_ = 0;
};

}  // namespace platform
