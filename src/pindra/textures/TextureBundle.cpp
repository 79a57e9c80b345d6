/*
 * Gives the handles of one concrete bundle type a common registry and forwards loading, unloading
 * and lookups to it. Whatever a handle is first asked for goes through shared(), which finds or
 * creates the type's registry and, if it is new, runs regTextures. The reg methods wrap their
 * arguments in a matching loader and pass it to add, which puts it into that same registry.
 * Handles cache the registry pointer, so the type map is consulted once per handle.
 */
#include "pindra/textures/TextureBundle.hpp"

#include "pindra/textures/internal/TextureRegistry.hpp"
#include "pindra/textures/atlases/AtlasBitmapLoader.hpp"
#include "pindra/textures/atlases/AtlasCompressedLoader.hpp"
#include "pindra/textures/atlases/AtlasMovieLoader.hpp"
#include "pindra/textures/atlases/AtlasVectorLoader.hpp"
#include "pindra/textures/loaders/BitmapLoader.hpp"
#include "pindra/textures/loaders/CompressedTextureLoader.hpp"
#include "pindra/textures/loaders/MovieLoader.hpp"
#include "pindra/textures/loaders/SkeletonLoader.hpp"
#include "pindra/textures/loaders/VectorLoader.hpp"
#include "pindra/utils/Log.hpp"
#include "pindra/utils/StringUtil.hpp"

#include <map>
#include <typeindex>

namespace pindra {

namespace {
// One shared state per concrete bundle type, for the life of the process.
std::map<std::type_index, std::shared_ptr<internal::TextureRegistry>>& sharedStates() {
    // Made on the first call, so handles used during static initialisation elsewhere find it
    // ready. Entries are never removed, which lets a registry outlive the handles that use it.
    static std::map<std::type_index, std::shared_ptr<internal::TextureRegistry>> states;
    return states;
}
}  // namespace

internal::TextureRegistry& TextureBundle::shared() const {
    if (shared_) return *shared_;
    // typeid gives the dynamic type, so handles of one subclass meet at one entry even through
    // base references. Inside a base class constructor it would name that base instead, so the
    // first use must come after the base constructors have finished. A new entry starts as null.
    auto& state = sharedStates()[std::type_index(typeid(*this))];
    const bool first = state == nullptr;
    if (first) state = std::make_shared<internal::TextureRegistry>(generateMipMaps_);
    // Both the map and the handle hold the registry before the hook runs. The hook's registrations
    // come back here through add and return at the first line, so it is not started a second time.
    shared_ = state;
    if (first) regTextures();
    return *shared_;
}

FuturePtr TextureBundle::load() { return shared().load(); }

void TextureBundle::unload() { shared().unload(); }

std::string TextureBundle::name() const { return StringUtil::getQualifiedClassName(*this); }

// A lookup can be the first use of the type: it then runs the registration but loads nothing, so a
// texture is found only after a load has built it.
std::shared_ptr<platform::ConcreteTexture> TextureBundle::getTexture(const TextureKey& key) const {
    return shared().getTexture(key);
}

std::shared_ptr<const TextureList> TextureBundle::getTextureList(const std::string& id) const {
    return shared().getTextureList(id);
}

std::shared_ptr<platform::TextureAtlas> TextureBundle::getTextureAtlas(const std::string& name) const {
    return shared().getTextureAtlas(name);
}

std::shared_ptr<SkeletonFactory> TextureBundle::getSkeletonFactory(const std::string& id) const {
    return shared().getSkeletonFactory(id);
}

bool TextureBundle::generateMipMaps() const { return shared().generateMipMaps(); }

void TextureBundle::add(TextureLoaderPtr loader) const { shared().registerLoader(std::move(loader)); }

void TextureBundle::regVectorTexture(DrawingKindPtr drawing, bool autoScale, bool keepStageAspectRatio,
                                     const std::string& vAlign, const std::string& hAlign) const {
    // A TextureKey made from a null drawing would pass for a text id without text, so the call is
    // logged and nothing is registered.
    if (!drawing) {
        Log::error("{0}: a vector texture needs a drawing", name());
        return;
    }
    add(std::make_shared<VectorLoader>(std::move(drawing), autoScale, keepStageAspectRatio, vAlign, hAlign));
}

void TextureBundle::regBitmapTexture(const std::string& id, const std::string& path, bool autoScale,
                                     bool keepStageAspectRatio, const std::string& vAlign, const std::string& hAlign) const {
    add(std::make_shared<BitmapLoader>(id, path, autoScale, keepStageAspectRatio, vAlign, hAlign));
}

// There is no autoScale or alignment to pass on, unlike for bitmaps, movies and drawings.
void TextureBundle::regCompressedTexture(const std::string& id, const std::string& path) const {
    add(std::make_shared<CompressedTextureLoader>(id, path));
}

void TextureBundle::regMovieTexture(const std::string& id, const std::string& path, bool autoScale,
                                    bool keepStageAspectRatio, const std::string& vAlign, const std::string& hAlign) const {
    add(std::make_shared<MovieLoader>(id, path, autoScale, keepStageAspectRatio, vAlign, hAlign));
}

void TextureBundle::regSkeletonFactory(const std::string& id, const std::string& path, bool autoScale) const {
    add(std::make_shared<SkeletonLoader>(id, path, autoScale));
}

void TextureBundle::regBitmapTextureAtlas(const std::string& id, const std::string& bitmapPath,
                                          const std::string& xmlPath, bool autoScale) const {
    add(std::make_shared<AtlasBitmapLoader>(id, bitmapPath, xmlPath, autoScale));
}

// The descriptor must match the file's stored pixel size, as neither of them is scaled.
void TextureBundle::regCompressedTextureAtlas(const std::string& id, const std::string& path,
                                              const std::string& xmlPath) const {
    add(std::make_shared<AtlasCompressedLoader>(id, path, xmlPath));
}

// The descriptor has to name its regions by the short names of the kinds: "PlayUpButton" for
// "game::buttons::PlayUpButton".
void TextureBundle::regVectorTextureAtlas(const std::string& id, const std::vector<DrawingKindPtr>& drawings,
                                          const std::string& xmlPath, bool autoScale) const {
    add(std::make_shared<AtlasVectorLoader>(id, drawings, xmlPath, autoScale));
}

void TextureBundle::regMovieTextureAtlas(const std::string& id, const std::vector<std::string>& paths,
                                         const std::string& xmlPath, bool autoScale) const {
    add(std::make_shared<AtlasMovieLoader>(id, paths, xmlPath, autoScale));
}

}  // namespace pindra
