#pragma once

#include "pindra/assets/IAssetBundle.hpp"
#include "pindra/textures/DrawingKind.hpp"
#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/TextureKey.hpp"
#include "pindra/textures/TextureList.hpp"

#include "platform/textures/TextureAtlas.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pindra {

class SkeletonFactory;
namespace internal {
class TextureRegistry;
}

// The base of every texture registry. A subclass lists its textures once, in `regTextures`; the
// bundle loads them all into GPU textures, releases their GPU storage again and answers lookups.
//
// All handles of one concrete bundle type share one state: the first handle that is used makes
// it and runs the registration hook; every later handle, wherever it is made, sees the same
// loaders and textures. Handles are cheap; make them wherever textures are needed.
class TextureBundle : public IAssetBundle {
public:
    explicit TextureBundle(bool generateMipMaps = false) : generateMipMaps_(generateMipMaps) {}

    // Builds every registered texture when the textures are not in the current GPU context (a
    // first load, after `unload`, after a context loss); otherwise completes on the next frame.
    FuturePtr load() override;
    // Releases the GPU storage of everything built; the objects stay and the next load refills them.
    void unload() override;
    // The qualified name of the concrete bundle type, the same for all its handles.
    std::string name() const override;

    // None for a key that has nothing (never registered, or not built yet).
    std::shared_ptr<platform::ConcreteTexture> getTexture(const TextureKey& key) const;
    std::shared_ptr<const TextureList> getTextureList(const std::string& id) const;
    std::shared_ptr<platform::TextureAtlas> getTextureAtlas(const std::string& name) const;
    std::shared_ptr<SkeletonFactory> getSkeletonFactory(const std::string& id) const;

protected:
    // The registration hook, run once per bundle type. It lists the type's textures in the shared
    // state, changing nothing of the handle it runs on: hence const, like the lookups that may
    // be the first use.
    virtual void regTextures() const {}

    // Each registers a loader under its key in the shared state; a key already registered keeps
    // its first loader.
    void regVectorTexture(DrawingKindPtr drawing, bool autoScale = true, bool keepStageAspectRatio = false,
                          const std::string& vAlign = "", const std::string& hAlign = "") const;
    void regBitmapTexture(const std::string& id, const std::string& path, bool autoScale = true,
                          bool keepStageAspectRatio = false, const std::string& vAlign = "",
                          const std::string& hAlign = "") const;
    void regCompressedTexture(const std::string& id, const std::string& path) const;
    void regMovieTexture(const std::string& id, const std::string& path, bool autoScale = true,
                         bool keepStageAspectRatio = false, const std::string& vAlign = "",
                         const std::string& hAlign = "") const;
    void regSkeletonFactory(const std::string& id, const std::string& path, bool autoScale = true) const;
    void regBitmapTextureAtlas(const std::string& id, const std::string& bitmapPath, const std::string& xmlPath,
                               bool autoScale = true) const;
    void regCompressedTextureAtlas(const std::string& id, const std::string& path, const std::string& xmlPath) const;
    void regVectorTextureAtlas(const std::string& id, const std::vector<DrawingKindPtr>& drawings,
                               const std::string& xmlPath, bool autoScale = true) const;
    void regMovieTextureAtlas(const std::string& id, const std::vector<std::string>& paths,
                              const std::string& xmlPath, bool autoScale = true) const;

    // As the first handle of the type was constructed.
    bool generateMipMaps() const;

private:
    // The type's shared state, made (and the hook run) on first use.
    internal::TextureRegistry& shared() const;
    void add(TextureLoaderPtr loader) const;

    bool generateMipMaps_;
    mutable std::shared_ptr<internal::TextureRegistry> shared_;
};

}  // namespace pindra
