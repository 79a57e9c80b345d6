/*
 * Runs the loaders of a texture bundle and turns their results into textures, texture lists,
 * atlases and skeleton factories held by key. A load starts every loader on the texture thread; as
 * each finishes, its build step calls back into the create methods here, which fill the maps. The
 * recorded GPU context decides whether a load builds at all, and unload clears it along with the
 * GPU storage. The stored objects outlive an unload, so later builds refill them in place.
 */
#include "pindra/textures/internal/TextureRegistry.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/async/Completer.hpp"
#include "pindra/async/GroupCompleter.hpp"
#include "pindra/concurrency/GreenThread.hpp"
#include "pindra/textures/helpers/XMLUtil.hpp"
#include "pindra/utils/Log.hpp"

#include "platform/formats/CompressedTexture.hpp"

#include <algorithm>

namespace pindra::internal {

namespace {

// Keeps missing data out of the maps: a null or empty raster creates no entry and leaves a stored
// texture untouched.
bool usable(const RasterPtr& raster) { return raster && !raster->empty(); }

std::optional<platform::Raster> decodeCompressed(const TextureKey& key, const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) return std::nullopt;  // the loader has logged why
    std::string error;
    auto decoded = platform::CompressedTexture::decode(bytes, &error);
    if (!decoded) Log::error("Compressed texture {0} cannot be decoded: {1}", key.text(), error);
    return decoded;
}

}  // namespace

// Loaders count as equal when their ids match, whatever their other settings. The loader must not
// be null, as its id is read when others are registered.
void TextureRegistry::registerLoader(TextureLoaderPtr loader) {
    const bool known = std::any_of(loaders_.begin(), loaders_.end(),
                                   [&](const TextureLoaderPtr& existing) { return existing->id() == loader->id(); });
    if (!known) loaders_.push_back(std::move(loader));
}

// The context is held weakly, so one that has been destroyed locks to null and counts as not
// built, as does one that still exists but is disposed. With no current context the answer is
// false too, since the recorded one must be non-null to match.
bool TextureRegistry::builtInCurrentContext() const {
    const auto recorded = context_.lock();
    return recorded && !recorded->isDisposed() && recorded == platform::GpuContext::current();
}

FuturePtr TextureRegistry::load() {
    if (builtInCurrentContext()) return Future::nextFrame();
    // Recorded before the loaders run, so another load in the same context starts no second build
    // while they are at work.
    context_ = platform::GpuContext::current();
    // A group without members would never complete.
    if (loaders_.empty()) return Future::nextFrame();
    std::vector<FuturePtr> builds;
    for (const TextureLoaderPtr& loader : loaders_) {
        // Each loader gets its own completer, completed only after its build step, so the group
        // waits for building as well as loading.
        auto built = std::make_shared<Completer>();
        builds.push_back(built->future());
        textureThread()
            .schedule([loader]() -> FuturePtr { return loader->load(); })
            ->then([self = shared_from_this(), loader, built] { self->buildStep(loader, built); });
    }
    return GroupCompleter::create(std::move(builds))->future();
}

// The loader's data is dropped as soon as build returns, even if the returned future is still
// pending, so a build must not need the loader's own data after that. A null future means the
// build is already done.
void TextureRegistry::buildStep(const TextureLoaderPtr& loader, const std::shared_ptr<Completer>& built) {
    const FuturePtr finishing = loader->build(*this);
    loader->unload();
    if (finishing) {
        finishing->then([built] { built->complete(); });
    } else {
        built->complete();
    }
}

void TextureRegistry::unload() {
    for (auto& [key, texture] : textures_) texture->releaseStorage();
    for (auto& [key, list] : textureLists_)
        for (auto& texture : *list) texture->releaseStorage();
    // An atlas may hand out a part of a larger texture; the storage belongs to the root.
    for (auto& [id, atlas] : textureAtlases_) atlas->texture()->root().releaseStorage();
    for (auto& [id, factory] : skeletonFactories_) factory->unload();
    // Without this the next load in the same context would take everything as built and leave the
    // textures without storage.
    context_.reset();
}

// The slot is a reference to the caller's pointer: an empty one receives a new texture, a filled
// one keeps its object and takes new pixels, so pointers handed out earlier stay valid. The
// content scale is passed only when a texture is made.
void TextureRegistry::fillTexture(std::shared_ptr<platform::ConcreteTexture>& slot, const platform::PixelData& data,
                                  platform::TextureStorage* filled) {
    const double scale = Pindra::current().contentScale();
    if (slot && filled) {
        slot->upload(data, *filled);
    } else if (slot) {
        slot->upload(data);
    } else if (filled) {
        slot = platform::ConcreteTexture::fromPixels(data, scale, *filled);
    } else {
        slot = platform::ConcreteTexture::fromPixels(data, scale);
    }
}

void TextureRegistry::createTextureFromRaster(const TextureKey& key, const RasterPtr& raster,
                                              std::optional<platform::FoundWhiteTexel> whiteTexel,
                                              platform::TextureStorage* filled) {
    // The check comes before the map lookup because indexing adds an empty slot for an unknown
    // key.
    if (usable(raster)) fillTexture(textures_[key], platform::pixelsOf(*raster, whiteTexel), filled);
}

void TextureRegistry::createTextureFromBytes(const TextureKey& key, const std::vector<unsigned char>& bytes) {
    if (const auto pixels = decodeCompressed(key, bytes)) fillTexture(textures_[key], platform::pixelsOf(*pixels));
}

void TextureRegistry::createTextureFromRasterList(const TextureKey& key, const std::vector<RasterPtr>& rasters) {
    auto& list = textureLists_[key];
    if (!list) list = std::make_shared<TextureList>();
    // Counts usable rasters only, so the list has no gaps: from A, an empty raster and C, A goes
    // to 0 and C to 1. A later build refills the entries in the same order and adds one only when
    // it runs past the end.
    std::size_t index = 0;
    for (const RasterPtr& raster : rasters) {
        if (!usable(raster)) continue;
        if (index == list->size()) list->emplace_back();
        fillTexture((*list)[index++], platform::pixelsOf(*raster));
    }
}

void TextureRegistry::fillAtlas(const TextureKey& id, const platform::PixelData& pixels,
                                const pugi::xml_document* descriptor, platform::TextureStorage* filled) {
    if (const auto existing = textureAtlases_.find(id); existing != textureAtlases_.end()) {
        // The atlas keeps the regions of its first build.
        platform::ConcreteTexture& root = existing->second->texture()->root();
        if (filled) {
            root.upload(pixels, *filled);
        } else {
            root.upload(pixels);
        }
        return;
    }
    // A first build needs the descriptor for its regions; a rebuild above does without it.
    if (!descriptor) return;
    std::shared_ptr<platform::ConcreteTexture> texture;
    // The local pointer is empty, so this makes a new texture.
    fillTexture(texture, pixels, filled);
    textureAtlases_[id] = std::make_shared<platform::TextureAtlas>(texture, XMLUtil::toText(*descriptor));
}

void TextureRegistry::createTextureAtlasFromRaster(const TextureKey& id, const RasterPtr& raster,
                                                   const pugi::xml_document* descriptor,
                                                   std::optional<platform::FoundWhiteTexel> whiteTexel,
                                                   platform::TextureStorage* filled) {
    if (usable(raster)) fillAtlas(id, platform::pixelsOf(*raster, whiteTexel), descriptor, filled);
}

void TextureRegistry::createTextureAtlasFromBytes(const TextureKey& id, const std::vector<unsigned char>& bytes,
                                                  const pugi::xml_document* descriptor) {
    if (const auto pixels = decodeCompressed(id, bytes)) fillAtlas(id, platform::pixelsOf(*pixels), descriptor);
}

FuturePtr TextureRegistry::createTextureForSkeleton(const TextureKey& key, const std::vector<unsigned char>& bytes,
                                                    bool autoScale) {
    // The null future lets the build step complete at once.
    if (bytes.empty()) return nullptr;  // the loader has logged why
    // The factory is kept per key and reused, so a rebuild loads into the one that callers may
    // already hold.
    auto& factory = skeletonFactories_[key];
    if (!factory) factory = std::make_shared<SkeletonFactory>(generateMipMaps_);
    return factory->load(bytes, autoScale);
}

// Looks up with find, as the getters below do, so that asking for an unknown key returns null and
// adds no empty entry.
std::shared_ptr<platform::ConcreteTexture> TextureRegistry::getTexture(const TextureKey& key) const {
    const auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second;
}

std::shared_ptr<const TextureList> TextureRegistry::getTextureList(const TextureKey& key) const {
    const auto found = textureLists_.find(key);
    return found == textureLists_.end() ? nullptr : found->second;
}

std::shared_ptr<platform::TextureAtlas> TextureRegistry::getTextureAtlas(const TextureKey& id) const {
    const auto found = textureAtlases_.find(id);
    return found == textureAtlases_.end() ? nullptr : found->second;
}

std::shared_ptr<SkeletonFactory> TextureRegistry::getSkeletonFactory(const TextureKey& id) const {
    const auto found = skeletonFactories_.find(id);
    return found == skeletonFactories_.end() ? nullptr : found->second;
}

}  // namespace pindra::internal
