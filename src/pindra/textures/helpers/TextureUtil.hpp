#pragma once

#include "pindra/textures/helpers/Drawable.hpp"

#include "platform/display/Geometry.hpp"
#include "platform/textures/Texture.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace pindra {

class LayoutContext;

class TextureUtil {
public:
    TextureUtil() = delete;

    // Rasterises a picture of design size w × h.
    //
    // Scaled (autoScale, or a layout context, or a canvas given): s is the texture scale with
    // autoScale and 1 without; the picture is drawn, smoothed, scaled by s with its top-left corner
    // at `position` (the origin when none) into `canvas`, or into a new transparent-white raster of
    // ceil(w·s) × ceil(h·s) pixels when none is given (floating-point noise above a whole pixel
    // does not make another one). A layout context crops to the stage's aspect ratio: the picture
    // moves by the offset of its stage window (`getTextureRect`) and is clipped to the window's
    // size at the raster's top-left corner. Returns the canvas.
    //
    // Otherwise a raster comes back as it is (the same object), and anything else is drawn
    // untransformed into a new raster of w × h pixels, fractions dropped.
    static RasterPtr createRaster(const Drawable& drawing, double w, double h, bool autoScale = true,
                                  const LayoutContext* layoutContext = nullptr, RasterPtr canvas = nullptr,
                                  std::optional<platform::Point> position = std::nullopt);
    // What the worker hands back: the raster, and for a raster of its own its white texel, searched
    // there so that its upload on the main thread need not.
    struct DrawnRaster {
        RasterPtr raster;
        std::optional<platform::FoundWhiteTexel> whiteTexel;
    };
    // The same pixels, drawn on the worker pool: `done` receives them on the main thread at a later
    // frame (`Runtime::runOffThread`). The drawing must not be drawn elsewhere meanwhile; a given
    // canvas is written only on the main thread.
    static void createRasterOffThread(const Drawable& drawing, double w, double h, bool autoScale,
                                      const LayoutContext* layoutContext, RasterPtr canvas,
                                      std::optional<platform::Point> position, std::function<void(DrawnRaster)> done);

    // The pixel size of the raster `createRaster` makes for a vector drawing when no canvas is given.
    struct RasterSize {
        int width = 0, height = 0;
    };
    static RasterSize rasterSize(double w, double h, bool autoScale, const LayoutContext* layoutContext);

    // A blank canvas of width × height pixels, for drawings to paint into in place (an atlas): held
    // premultiplied and 0, or straight and transparent white. Its pixels are cleared on the worker
    // pool, so that the frame that learns a large canvas's size does not pay for its megabytes;
    // what paints into it here waits for them, and anything else touching them waits first with
    // `awaitPixels`. Drawings paint into it through `createRaster` and `createRasterOffThread`
    // only, which keep track of where it is no longer blank.
    static RasterPtr blankCanvas(int width, int height, bool premultiplied = true);
    // Returns once the canvas's pixels are there (at once for any other raster).
    static void awaitPixels(const RasterPtr& canvas);

    // Told, on the main thread, of the pixels of a shared canvas that a drawing has just painted,
    // for each drawing `createRaster` or `createRasterOffThread` paints into it: an atlas uploads
    // them as they come. One listener per canvas; an empty one stops listening.
    using PaintListener = std::function<void(const platform::RectI& painted)>;
    static void listenToCanvas(const platform::Raster& canvas, PaintListener listener);

    // Skeleton positions scaled in place by the texture scale divided by the content scale: every
    // bone's global and transform x and y; in every animation's timelines the origin pivot and
    // origin transform and every frame's global, pivot and transform x and y; in every skin's
    // slots the pivot and transform x and y of every display.
    static nlohmann::json& adjustSkeletonData(nlohmann::json& data);
    // Atlas regions in JSON scaled in place by the same factor: in every list member of the data,
    // the x, y, width and height of each entry that has them.
    static nlohmann::json& adjustTextureAtlasRawData(nlohmann::json& data);

private:
    // Where and how a picture is drawn: into `canvas` when one is given, else into a new raster
    // of width × height.
    struct Plan {
        int width = 0, height = 0;
        RasterPtr canvas;
        platform::Affine transform;
        std::optional<platform::RectF> clip;
    };
    static Plan plan(double w, double h, bool autoScale, const LayoutContext* layoutContext, RasterPtr canvas,
                     std::optional<platform::Point> position);
};

}  // namespace pindra
