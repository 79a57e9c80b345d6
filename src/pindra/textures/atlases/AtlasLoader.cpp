/*
 * Loads an atlas in stages: read the descriptor, make a canvas of its extent, have the members
 * draw on it, then hand canvas and descriptor to the bundle. load starts the chain and its future
 * completes after the drawing stage. Members draw as tasks of the texture thread, so unload may
 * come while some are pending; callbacks therefore hold the life token or a weak pointer to the
 * upload. build belongs between load and unload, since it uses what unload drops.
 */
#include "pindra/textures/atlases/AtlasLoader.hpp"

#include "pindra/async/Completer.hpp"
#include "pindra/async/GroupCompleter.hpp"
#include "pindra/concurrency/GreenThread.hpp"
#include "pindra/textures/atlases/CanvasUpload.hpp"
#include "pindra/textures/helpers/PixelSize.hpp"
#include "pindra/textures/helpers/XMLUtil.hpp"
#include "pindra/textures/internal/TextureBuildTarget.hpp"

namespace pindra {

namespace {

// The task holds its own shared pointers, so member and canvas live until the drawing has run,
// even if the atlas drops them.
FuturePtr scheduleDrawing(const TextureLoaderPtr& member, const RasterPtr& canvas,
                          std::optional<platform::Point> position) {
    return internal::textureThread().schedule(
        [member, canvas, position]() -> FuturePtr { return member->load(canvas, position); });
}

// The members have drawn: the canvas's white texel is searched, unless the atlas let go of it
// meanwhile.
void finishDrawing(const std::weak_ptr<CanvasUpload>& upload, const std::shared_ptr<Completer>& done) {
    if (const auto drawn = upload.lock()) drawn->finish();
    // Completed even when the upload is gone, so a waiter is released after an unload too.
    done->complete();
}

// The first region of that name, or none.
pugi::xml_node regionNamed(const pugi::xml_document& descriptor, const std::string& name) {
    return descriptor.document_element().find_child_by_attribute("SubTexture", "name", name.c_str());
}

}  // namespace

AtlasLoader::AtlasLoader(TextureKey id, std::vector<TextureLoaderPtr> members, std::string descriptorPath,
                         bool autoScale)
    : id_(std::move(id)), members_(std::move(members)), descriptorPath_(std::move(descriptorPath)),
      autoScale_(autoScale) {}

AtlasLoader::~AtlasLoader() = default;

FuturePtr AtlasLoader::load(RasterPtr, std::optional<platform::Point>) {
    auto done = std::make_shared<Completer>();
    FuturePtr future = done->future();
    reader_ = std::make_unique<AtlasXMLLoader>(id_, descriptorPath_, autoScale_);
    reader_->load()->then([this, done, alive = life_.watch()] {
        if (!alive.expired()) drawMembers(done);
    });
    return future;
}

void AtlasLoader::drawMembers(const std::shared_ptr<Completer>& done) {
    const pugi::xml_document* descriptor = this->descriptor();
    // Without a descriptor there is no size for a canvas, so the load completes with nothing
    // drawn.
    if (!descriptor) {
        done->complete();
        return;
    }
    const XMLUtil::Extent extent = XMLUtil::atlasExtent(*descriptor);
    // Held straight: what members paint lands on it as the pixels the texture shows.
    canvas_ = TextureUtil::blankCanvas(wholePixels(extent.width), wholePixels(extent.height), false);
    // Must exist before drawing is scheduled, because the callbacks take weak pointers to it.
    upload_ = std::make_shared<CanvasUpload>(canvas_);
    if (members_.size() == 1) {
        drawSingleMember(done);
    } else {
        drawMembersAtTheirRegions(done);
    }
}

// Passes no position and looks up no region, so a lone member's key need not appear in the
// descriptor.
void AtlasLoader::drawSingleMember(const std::shared_ptr<Completer>& done) {
    scheduleDrawing(members_.front(), canvas_, std::nullopt)->then([upload = std::weak_ptr(upload_), done] {
        finishDrawing(upload, done);
    });
}

void AtlasLoader::drawMembersAtTheirRegions(const std::shared_ptr<Completer>& done) {
    std::vector<FuturePtr> drawings;
    for (const TextureLoaderPtr& member : members_) {
        const pugi::xml_node region = regionNamed(*descriptor(), member->id().regionName());
        // A member without a region of its name is left out; a region lacking x or y places its
        // member at 0 on that axis.
        if (!region) continue;
        const platform::Point position{region.attribute("x").as_double(0), region.attribute("y").as_double(0)};
        drawings.push_back(scheduleDrawing(member, canvas_, position));
    }
    // No member matched, so there is nothing to wait for and the blank canvas is finished at once.
    if (drawings.empty()) {
        finishDrawing(upload_, done);
        return;
    }
    GroupCompleter::create(std::move(drawings))->future()->then([upload = std::weak_ptr(upload_), done] {
        finishDrawing(upload, done);
    });
}

// The members themselves stay registered for the next load, which makes a new reader, canvas and
// upload.
void AtlasLoader::unload() {
    for (const TextureLoaderPtr& member : members_) member->unload();
    if (reader_) reader_->unload();
    reader_.reset();
    upload_.reset();
    canvas_.reset();
}

FuturePtr AtlasLoader::build(internal::TextureBuildTarget& bundle) {
    bundle.createTextureAtlasFromRaster(id_, canvas_, descriptor(), upload_ ? upload_->whiteTexel() : std::nullopt,
                                        upload_ ? upload_->storage() : nullptr);
    return nullptr;
}

}  // namespace pindra
