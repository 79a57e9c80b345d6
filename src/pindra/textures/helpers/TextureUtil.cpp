#include "pindra/textures/helpers/TextureUtil.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/internal/PindraAccess.hpp"
#include "pindra/layouts/LayoutContext.hpp"
#include "pindra/textures/helpers/PixelSize.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>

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

RasterPtr TextureUtil::createRaster(const Drawable& drawing, double w, double h, bool autoScale,
                                    const LayoutContext* layoutContext, RasterPtr canvas,
                                    std::optional<platform::Point> position) {
    if (autoScale || layoutContext || canvas) {
        const double s = autoScale ? textureScale() : 1;
        const double scaledWidth = scaledUpToWholePixels(w, s), scaledHeight = scaledUpToWholePixels(h, s);
        const bool ownCanvas = !canvas;
        if (ownCanvas) canvas = newCanvas(scaledWidth, scaledHeight);
        platform::Point offset = position.value_or(platform::Point{});
        std::optional<platform::RectF> clip;
        if (layoutContext) {
            const Rectangle window = layoutContext->getTextureRect(scaledWidth, scaledHeight, layoutContext->vAlign(),
                                                                   layoutContext->hAlign());
            offset = {window.x, window.y};
            clip = platform::RectF{0, 0, window.width, window.height};
        }
        drawing.drawInto(*canvas, platform::Affine::scale(s, s).then(platform::Affine::translate(offset.x, offset.y)),
                         clip, true);
        return ownCanvas ? finished(canvas) : canvas;
    }
    if (drawing.raster()) return drawing.raster();
    RasterPtr raster = newCanvas(w, h);
    drawing.drawInto(*raster, platform::Affine{}, std::nullopt, true);
    return finished(raster);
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
