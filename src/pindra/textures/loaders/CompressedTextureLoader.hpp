#pragma once

#include "pindra/textures/ITextureLoader.hpp"
#include "pindra/textures/helpers/FileRead.hpp"

#include <string>
#include <vector>

namespace pindra {

// Reads a compressed-texture file as raw bytes; the bundle uploads it at its stored size.
class CompressedTextureLoader : public ITextureLoader {
public:
    CompressedTextureLoader(TextureKey id, std::string path);

    const TextureKey& id() const override { return id_; }
    // Canvas and position play no part: the file is uploaded as it is.
    FuturePtr load(RasterPtr canvas = nullptr, std::optional<platform::Point> position = std::nullopt) override;
    void unload() override;
    FuturePtr build(internal::TextureBuildTarget& bundle) override;

    // Empty until loaded, and after a failed read.
    const std::vector<unsigned char>& data() const { return data_; }

private:
    TextureKey id_;
    std::string path_;
    FileRead read_;
    std::vector<unsigned char> data_;
};

}  // namespace pindra
