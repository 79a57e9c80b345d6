#pragma once

#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/SkeletonFactory.hpp"
#include "pindra/textures/TextureList.hpp"
#include "pindra/textures/internal/TextureBuildTarget.hpp"

#include "platform/render/GpuContext.hpp"
#include "platform/textures/Texture.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <map>
#include <memory>
#include <vector>

namespace pindra {

class Completer;

namespace internal {

// The one shared state of a texture bundle type: its loaders and everything they built. Texture,
// list and atlas objects stay for the life of the process; `unload` releases only their GPU
// storage and the next `load` uploads new pixels into the same objects.
class TextureRegistry final : public TextureBuildTarget, public std::enable_shared_from_this<TextureRegistry> {
public:
    explicit TextureRegistry(bool generateMipMaps) : generateMipMaps_(generateMipMaps) {}

    // The first loader of a key wins; a later one is dropped.
    void registerLoader(TextureLoaderPtr loader);
    std::size_t loaderCount() const { return loaders_.size(); }
    bool generateMipMaps() const { return generateMipMaps_; }

    // Builds everything when nothing is built in the current GPU context yet (a first load, a new
    // or a lost context); otherwise, and for a registry without loaders, completes on the next frame.
    FuturePtr load();
    void unload();

    std::shared_ptr<platform::ConcreteTexture> getTexture(const TextureKey& key) const;
    std::shared_ptr<const TextureList> getTextureList(const TextureKey& key) const;
    std::shared_ptr<platform::TextureAtlas> getTextureAtlas(const TextureKey& id) const;
    std::shared_ptr<SkeletonFactory> getSkeletonFactory(const TextureKey& id) const;

    void createTextureFromRaster(const TextureKey& key, const RasterPtr& raster,
                                 std::optional<platform::FoundWhiteTexel> whiteTexel = std::nullopt,
                                 platform::TextureStorage* filled = nullptr) override;
    void createTextureFromBytes(const TextureKey& key, const std::vector<unsigned char>& bytes) override;
    void createTextureFromRasterList(const TextureKey& key, const std::vector<RasterPtr>& rasters) override;
    void createTextureAtlasFromRaster(const TextureKey& id, const RasterPtr& raster,
                                      const pugi::xml_document* descriptor,
                                      std::optional<platform::FoundWhiteTexel> whiteTexel,
                                      platform::TextureStorage* filled) override;
    void createTextureAtlasFromBytes(const TextureKey& id, const std::vector<unsigned char>& bytes,
                                     const pugi::xml_document* descriptor) override;
    FuturePtr createTextureForSkeleton(const TextureKey& key, const std::vector<unsigned char>& bytes,
                                       bool autoScale = true) override;

private:
    bool builtInCurrentContext() const;
    void buildStep(const TextureLoaderPtr& loader, const std::shared_ptr<Completer>& built);
    // Uploads into the texture under the key, or makes and stores a new one.
    // Takes over `filled` when it holds the pixels in the current context.
    void fillTexture(std::shared_ptr<platform::ConcreteTexture>& slot, const platform::PixelData& pixels,
                     platform::TextureStorage* filled = nullptr);
    void fillAtlas(const TextureKey& id, const platform::PixelData& pixels, const pugi::xml_document* descriptor,
                   platform::TextureStorage* filled = nullptr);

    bool generateMipMaps_;
    std::vector<TextureLoaderPtr> loaders_;  // registration order
    std::map<TextureKey, std::shared_ptr<platform::ConcreteTexture>> textures_;
    std::map<TextureKey, std::shared_ptr<TextureList>> textureLists_;
    std::map<TextureKey, std::shared_ptr<SkeletonFactory>> skeletonFactories_;
    std::map<TextureKey, std::shared_ptr<platform::TextureAtlas>> textureAtlases_;
    std::weak_ptr<platform::GpuContext> context_;
};

}  // namespace internal
}  // namespace pindra
