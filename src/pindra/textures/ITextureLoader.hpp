#pragma once

#include "pindra/async/Future.hpp"
#include "pindra/textures/TextureKey.hpp"
#include "pindra/textures/helpers/Drawable.hpp"

#include "platform/display/Geometry.hpp"

#include <optional>

namespace pindra {

namespace internal {
class TextureBuildTarget;
}

// Produces the data of one texture (or atlas, list, skeleton) of a bundle. A loader is made once
// at registration and reused for every load of its bundle: `load` → `build` → `unload`.
class ITextureLoader {
public:
    virtual ~ITextureLoader() = default;

    // The key the bundle stores the result under.
    virtual const TextureKey& id() const = 0;
    // Makes the loader's data; completes, with no value, when it is ready. An atlas passes its
    // shared canvas and the member's position so that the loader draws there instead.
    virtual FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) = 0;
    // Releases the intermediate data: rasters, bytes, descriptors.
    virtual void unload() = 0;
    // Hands the data to one of the bundle's build operations; a returned future means the build
    // finishes when it completes.
    virtual FuturePtr build(internal::TextureBuildTarget& bundle) = 0;
};

using TextureLoaderPtr = std::shared_ptr<ITextureLoader>;

}  // namespace pindra
