#pragma once

#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/helpers/FileRead.hpp"

#include <string>
#include <vector>

namespace pindra {

// Reads a packed skeleton file as raw bytes; the bundle's skeleton factory unpacks and builds it.
class SkeletonLoader : public ITextureLoader {
public:
    SkeletonLoader(TextureKey id, std::string path, bool autoScale = true);

    const TextureKey& id() const override { return id_; }
    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    // Finishes when the factory has built the skeleton's atlas.
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    const std::vector<unsigned char>& data() const { return data_; }

private:
    TextureKey id_;
    std::string path_;
    bool autoScale_;
    FileRead read_;
    std::vector<unsigned char> data_;
};

}  // namespace pindra
