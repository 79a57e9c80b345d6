#include "pindra/textures/helpers/TextureUtil.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/internal/PindraAccess.hpp"
#include "pindra/layouts/LayoutContext.hpp"
#include "pindra/textures/helpers/PixelSize.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/core/WorkerPool.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <future>
#include <initializer_list>
#include <iterator>
#include <map>
#include <vector>

namespace pindra {

namespace {

double textureScale() { return internal::PindraAccess::textureScale(Pindra::current()); }

// Skeleton data is scaled so that, shown with the content scale, it covers its scaled size.
double skeletonScale() { return textureScale() / Pindra::current().contentScale(); }

// Drawn premultiplied, in place; `finished` turns it into transparent white where nothing was drawn.
RasterPtr newCanvas(double width, double height) {
    return std::make_shared<platform::Raster>(platform::blankPremultiplied(wholePixels(width), wholePixels(height)));
}

const RasterPtr& finished(const RasterPtr& canvas) {
    platform::toStraightAlpha(*canvas, platform::TRANSPARENT_WHITE);
    return canvas;
}

// Canvases whose blank pixels a worker is still clearing, until the main thread first needs them.
// An entry of a canvas let go of before that is dropped when its address is met again.
struct PendingPixels {
    std::weak_ptr<platform::Raster> canvas;
    std::shared_future<void> cleared;
};
std::map<const platform::Raster*, PendingPixels>& pendingPixels() {
    static auto* pending = new std::map<const platform::Raster*, PendingPixels>;
    return *pending;
}

// Never destroyed: an atlas still loading when the process ends stops listening as the bundle
// registries go, which may be after this file's statics.
std::map<const platform::Raster*, TextureUtil::PaintListener>& paintListeners() {
    static auto* listeners = new std::map<const platform::Raster*, TextureUtil::PaintListener>;
    return *listeners;
}

void tellPainted(const platform::Raster& canvas, const platform::RectI& painted) {
    const auto listener = paintListeners().find(&canvas);
    if (listener != paintListeners().end() && !painted.empty()) listener->second(painted);
}

// Where drawings have painted so far into each canvas `blankCanvas` made: elsewhere it is still
// blank, so a patch lands there without the canvas's pixels being read. An entry of a canvas let
// go of is dropped when the next canvas is made.
struct ReachedRegions {
    std::weak_ptr<platform::Raster> canvas;
    std::vector<platform::RectI> regions;
};
std::map<const platform::Raster*, ReachedRegions>& reachedRegions() {
    static auto* reached = new std::map<const platform::Raster*, ReachedRegions>;
    return *reached;
}

// None for a canvas of unknown pixels: any of them may have been reached.
std::vector<platform::RectI>* reachedRegionsOf(const platform::Raster& canvas) {
    const auto found = reachedRegions().find(&canvas);
    if (found == reachedRegions().end() || found->second.canvas.lock().get() != &canvas) return nullptr;
    return &found->second.regions;
}

void tellReached(const platform::Raster& canvas, const platform::RectI& painted) {
    if (std::vector<platform::RectI>* reached = reachedRegionsOf(canvas); reached && !painted.empty())
        reached->push_back(painted);
}

// After `drawing` was drawn into the canvas in place.
void tellDrawn(const platform::Raster& canvas, const Drawable& drawing, const platform::Affine& transform,
               const std::optional<platform::RectF>& clip) {
    const platform::RectI touched = drawing.touchedPixels(canvas, transform, clip);
    tellReached(canvas, touched);
    tellPainted(canvas, touched);
}

// Premultiplied `over` in 8 bits, rounded as pixman rounds.
std::uint32_t over(std::uint32_t top, std::uint32_t under) {
    const std::uint32_t keep = 255 - (top >> 24);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t t = (under >> shift & 0xFF) * keep + 0x80;
        const std::uint32_t channel = std::min<std::uint32_t>((top >> shift & 0xFF) + ((t + (t >> 8)) >> 8), 255);
        result |= channel << shift;
    }
    return result;
}

// How a patch lands on a canvas held premultiplied, the patch premultiplied too: as it stands
// where the canvas is blank, else over what is there.
struct OntoPremultiplied {
    static constexpr std::uint32_t BLANK = 0;
    static std::uint32_t blend(std::uint32_t top, std::uint32_t under) { return over(top, under); }
};

// How a patch lands on a canvas held straight, the patch turned straight too, exactly as laying
// it premultiplied and turning the result straight would: a straight pixel premultiplies back to
// the very value it was made from, so a blend meets the pixels it would have met premultiplied.
struct OntoStraight {
    static constexpr std::uint32_t BLANK = platform::TRANSPARENT_WHITE;
    static std::uint32_t blend(std::uint32_t top, std::uint32_t under) {
        return platform::unpremultiply(over(platform::premultiply(top), platform::premultiply(under)));
    }
};

// Members of an atlas seldom overlap, so most of a patch lands on blank pixels: where the canvas
// may have been reached, a run of blocks found blank is copied whole, and only blocks another
// drawing reached are blended pixel by pixel.
constexpr int LAYING_BLOCK = 32;

// Lays columns [begin, end) of a patch's row onto the canvas's row `to` (the patch's first column
// at to[0]), reading the canvas a block at a time to tell where another drawing reached it.
template <class Onto>
void layCheckedRow(const platform::Raster& patch, int row, std::uint32_t* to, int begin, int end) {
    const std::uint32_t* from = patch.row(row);
    int blankFrom = begin;  // where the run of blank blocks not copied yet begins
    for (int start = begin; start < end; start += LAYING_BLOCK) {
        const int count = std::min(LAYING_BLOCK, end - start);
        std::uint32_t reached = 0;
        for (int column = start; column < start + count; ++column) reached |= to[column] ^ Onto::BLANK;
        if (reached == 0) continue;
        std::copy(from + blankFrom, from + start, to + blankFrom);
        blankFrom = start + count;
        for (int column = start; column < start + count; ++column)
            if (from[column] != Onto::BLANK) to[column] = Onto::blend(from[column], to[column]);
    }
    std::copy(from + blankFrom, from + end, to + blankFrom);
}

// Lays a patch painted over blank pixels, held as the canvas is, onto the canvas at (x, y). Only
// the columns that the regions reached before (all of them when those are unknown) are read; the
// rest is copied.
template <class Onto>
void layOver(platform::Raster& canvas, const platform::Raster& patch, int x, int y,
             const std::vector<platform::RectI>* reachedBefore) {
    std::vector<platform::RectI> meeting;  // the regions reached before that the patch meets
    if (reachedBefore)
        std::copy_if(reachedBefore->begin(), reachedBefore->end(), std::back_inserter(meeting),
                     [&](const platform::RectI& r) {
                         return r.x < x + patch.width && x < r.x + r.width && r.y < y + patch.height &&
                                y < r.y + r.height;
                     });
    for (int row = 0; row < patch.height; ++row) {
        const std::uint32_t* from = patch.row(row);
        std::uint32_t* to = canvas.row(y + row) + x;
        int begin = reachedBefore ? patch.width : 0, end = patch.width;
        if (reachedBefore) {
            end = 0;
            for (const platform::RectI& r : meeting) {
                if (y + row < r.y || y + row >= r.y + r.height) continue;
                begin = std::min(begin, std::max(r.x - x, 0));
                end = std::max(end, std::min(r.x + r.width - x, patch.width));
            }
            if (begin >= end) begin = end = patch.width;
        }
        std::copy(from, from + begin, to);
        layCheckedRow<Onto>(patch, row, to, begin, end);
        std::copy(from + end, from + patch.width, to + end);
    }
}

void layOver(platform::Raster& canvas, const platform::Raster& patch, int x, int y) {
    std::vector<platform::RectI>* reached = reachedRegionsOf(canvas);
    if (canvas.premultiplied) {
        layOver<OntoPremultiplied>(canvas, patch, x, y, reached);
    } else {
        layOver<OntoStraight>(canvas, patch, x, y, reached);
    }
    if (reached) reached->push_back({x, y, patch.width, patch.height});
}

// The pixels one drawing paints into a shared canvas, painted over blank pixels.
struct Patch {
    platform::RectI region;
    platform::Raster pixels;

    // Reads only the canvas's size, which stays as it is while drawings paint into it. For a
    // straight canvas the patch is turned straight here, while its pixels are at hand.
    void paint(const Drawable& drawing, const platform::Raster& canvas, bool straight,
               const platform::Affine& transform, std::optional<platform::RectF> clip) {
        region = drawing.touchedPixels(canvas, transform, clip);
        if (region.empty()) return;
        pixels = platform::blankPremultiplied(region.width, region.height);
        if (clip) clip = platform::RectF{clip->x - region.x, clip->y - region.y, clip->width, clip->height};
        drawing.drawInto(pixels, transform.then(platform::Affine::translate(-region.x, -region.y)), clip, true);
        if (straight) platform::toStraightAlpha(pixels, platform::TRANSPARENT_WHITE);
    }
};

void scaleFields(nlohmann::json& object, std::initializer_list<const char*> fields, double k) {
    if (!object.is_object()) return;
    for (const char* field : fields) {
        auto found = object.find(field);
        if (found != object.end() && found->is_number()) *found = found->get<double>() * k;
    }
}

// The x and y of the point held under `name`, when there is one.
void scalePoint(nlohmann::json& owner, const char* name, double k) {
    if (owner.is_object() && owner.contains(name)) scaleFields(owner[name], {"x", "y"}, k);
}

// The members of the list held under `name`; none when it is missing or not a list.
template <class Visit>
void forEachIn(nlohmann::json& owner, const char* name, Visit visit) {
    if (!owner.is_object()) return;
    auto found = owner.find(name);
    if (found == owner.end() || !found->is_array()) return;
    for (auto& member : *found) visit(member);
}

void scaleArmature(nlohmann::json& armature, double k) {
    forEachIn(armature, "bone", [k](nlohmann::json& bone) {
        scalePoint(bone, "global", k);
        scalePoint(bone, "transform", k);
    });
    forEachIn(armature, "animation", [k](nlohmann::json& animation) {
        forEachIn(animation, "timeline", [k](nlohmann::json& timeline) {
            scalePoint(timeline, "originPivot", k);
            scalePoint(timeline, "originTransform", k);
            forEachIn(timeline, "frame", [k](nlohmann::json& frame) {
                for (const char* point : {"global", "pivot", "transform"}) scalePoint(frame, point, k);
            });
        });
    });
    forEachIn(armature, "skin", [k](nlohmann::json& skin) {
        forEachIn(skin, "slot", [k](nlohmann::json& slot) {
            forEachIn(slot, "display", [k](nlohmann::json& display) {
                scalePoint(display, "pivot", k);
                scalePoint(display, "transform", k);
            });
        });
    });
}

}  // namespace

TextureUtil::Plan TextureUtil::plan(double w, double h, bool autoScale,
                                    const LayoutContext* layoutContext, RasterPtr canvas,
                                    std::optional<platform::Point> position) {
    Plan plan;
    if (!(autoScale || layoutContext || canvas)) {
        plan.width = wholePixels(w);
        plan.height = wholePixels(h);
        return plan;
    }
    const double s = autoScale ? textureScale() : 1;
    const double scaledWidth = scaledUpToWholePixels(w, s), scaledHeight = scaledUpToWholePixels(h, s);
    plan.width = wholePixels(scaledWidth);
    plan.height = wholePixels(scaledHeight);
    plan.canvas = std::move(canvas);
    platform::Point offset = position.value_or(platform::Point{});
    if (layoutContext) {
        const Rectangle window = layoutContext->getTextureRect(scaledWidth, scaledHeight, layoutContext->vAlign(),
                                                               layoutContext->hAlign());
        // A window at a fraction of a pixel (x = -1.5 on a 9:16 stage) would cost librsvg twice
        // the time; the half pixel it moves by is not seen.
        offset = {std::round(window.x), std::round(window.y)};
        plan.clip = platform::RectF{0, 0, window.width, window.height};
    }
    plan.transform = platform::Affine::scale(s, s).then(platform::Affine::translate(offset.x, offset.y));
    return plan;
}

TextureUtil::RasterSize TextureUtil::rasterSize(double w, double h, bool autoScale, const LayoutContext* layoutContext) {
    const Plan planned = plan(w, h, autoScale, layoutContext, nullptr, std::nullopt);
    return {planned.width, planned.height};
}

RasterPtr TextureUtil::createRaster(const Drawable& drawing, double w, double h, bool autoScale,
                                    const LayoutContext* layoutContext, RasterPtr canvas,
                                    std::optional<platform::Point> position) {
    if (!(autoScale || layoutContext || canvas) && drawing.raster()) return drawing.raster();
    Plan plan = TextureUtil::plan(w, h, autoScale, layoutContext, std::move(canvas), position);
    if (plan.canvas) {
        awaitPixels(plan.canvas);
        drawing.drawInto(*plan.canvas, plan.transform, plan.clip, true);
        tellDrawn(*plan.canvas, drawing, plan.transform, plan.clip);
        return plan.canvas;
    }
    RasterPtr raster = newCanvas(plan.width, plan.height);
    drawing.drawInto(*raster, plan.transform, plan.clip, true);
    return finished(raster);
}

void TextureUtil::createRasterOffThread(const Drawable& drawing, double w, double h, bool autoScale,
                                        const LayoutContext* layoutContext, RasterPtr canvas,
                                        std::optional<platform::Point> position, std::function<void(DrawnRaster)> done) {
    platform::Runtime& runtime = platform::Runtime::current();
    if (!(autoScale || layoutContext || canvas) && drawing.raster()) {
        runtime.runOffThread([] {}, [raster = drawing.raster(), done = std::move(done)] { done({raster, {}}); });
        return;
    }
    Plan plan = TextureUtil::plan(w, h, autoScale, layoutContext, std::move(canvas), position);
    if (!plan.canvas) {
        // A raster of its own: made, drawn, turned straight and searched for its white texel on the
        // worker, so that the main thread only uploads it.
        auto drawn = std::make_shared<DrawnRaster>();
        runtime.runOffThread([drawing, plan, drawn] {
            drawn->raster = newCanvas(plan.width, plan.height);
            drawing.drawInto(*drawn->raster, plan.transform, plan.clip, true);
            drawn->whiteTexel = platform::searchWhiteTexel(*finished(drawn->raster));
        }, [drawn, done = std::move(done)] { done(std::move(*drawn)); });
        return;
    }
    // A shared canvas: other drawings paint into it at the same time, so each paints the pixels
    // it touches into a patch of its own, laid into the canvas on the main thread in start order.
    // The worker finds those pixels too, since that needs the drawing parsed.
    auto patch = std::make_shared<Patch>();
    runtime.runOffThread(
        [drawing, plan, patch, straight = !plan.canvas->premultiplied] {
            patch->paint(drawing, *plan.canvas, straight, plan.transform, plan.clip);
        },
        [canvas = plan.canvas, patch, done = std::move(done)] {
            awaitPixels(canvas);
            if (!patch->region.empty()) {
                layOver(*canvas, patch->pixels, patch->region.x, patch->region.y);
                tellPainted(*canvas, patch->region);
            }
            done({canvas, {}});
        });
}

RasterPtr TextureUtil::blankCanvas(int width, int height, bool premultiplied) {
    // Transparent either way: 0 held premultiplied, transparent white straight.
    const std::uint32_t blank = premultiplied ? 0 : platform::TRANSPARENT_WHITE;
    if (width <= 0 || height <= 0) {
        auto empty = std::make_shared<platform::Raster>(width, height, blank);
        empty->premultiplied = premultiplied;
        return empty;
    }
    auto canvas = std::make_shared<platform::Raster>();
    canvas->width = width;
    canvas->height = height;
    canvas->premultiplied = premultiplied;
    // Drawings read only the size meanwhile; the pixels are the worker's until awaited.
    auto cleared = std::make_shared<std::promise<void>>();
    std::erase_if(pendingPixels(), [](const auto& entry) { return entry.second.canvas.expired(); });
    pendingPixels()[canvas.get()] = {canvas, cleared->get_future().share()};
    std::erase_if(reachedRegions(), [](const auto& entry) { return entry.second.canvas.expired(); });
    reachedRegions()[canvas.get()] = {canvas, {}};
    platform::WorkerPool::shared().submit([canvas, cleared, blank] {
        try {
            canvas->pixels.assign(std::size_t(canvas->width) * std::size_t(canvas->height), blank);
            cleared->set_value();
        } catch (...) {
            cleared->set_exception(std::current_exception());
        }
    });
    return canvas;
}

void TextureUtil::awaitPixels(const RasterPtr& canvas) {
    const auto pending = pendingPixels().find(canvas.get());
    if (pending == pendingPixels().end()) return;
    const PendingPixels entry = std::move(pending->second);
    pendingPixels().erase(pending);
    if (entry.canvas.lock() == canvas) entry.cleared.get();
}

void TextureUtil::listenToCanvas(const platform::Raster& canvas, PaintListener listener) {
    if (listener) {
        paintListeners()[&canvas] = std::move(listener);
    } else {
        paintListeners().erase(&canvas);
    }
}

nlohmann::json& TextureUtil::adjustSkeletonData(nlohmann::json& data) {
    const double k = skeletonScale();
    forEachIn(data, "armature", [k](nlohmann::json& armature) { scaleArmature(armature, k); });
    return data;
}

nlohmann::json& TextureUtil::adjustTextureAtlasRawData(nlohmann::json& data) {
    const double k = skeletonScale();
    if (!data.is_object()) return data;
    for (auto& member : data) {
        if (!member.is_array()) continue;
        for (auto& entry : member) scaleFields(entry, {"x", "y", "width", "height"}, k);
    }
    return data;
}

}  // namespace pindra
