#pragma once

#include "pindra/textures/helpers/Drawable.hpp"

#include "platform/textures/Texture.hpp"

#include <optional>

namespace pindra {

// Uploads what drawings paint into a shared straight canvas, as each one paints, into texture
// storage of the canvas's size, made in the current context when the first drawing lands (a
// frame whose work the runtime measures, unlike the one that learns the canvas's size). The
// texture built from the finished canvas then takes the storage over instead of uploading the
// whole picture in one frame; the canvas's rows go up as they are, with nothing copied beside it.
class CanvasUpload {
public:
    explicit CanvasUpload(RasterPtr canvas);
    ~CanvasUpload();
    CanvasUpload(const CanvasUpload&) = delete;
    CanvasUpload& operator=(const CanvasUpload&) = delete;

    // None before anything was painted.
    platform::TextureStorage* storage() { return storage_ ? &*storage_ : nullptr; }

    // Once every drawing has painted: the canvas's white texel is searched.
    void finish();
    // None before `finish`.
    const std::optional<platform::FoundWhiteTexel>& whiteTexel() const { return whiteTexel_; }

private:
    void painted(const platform::RectI& region);

    RasterPtr canvas_;
    std::optional<platform::TextureStorage> storage_;
    std::optional<platform::FoundWhiteTexel> whiteTexel_;
};

}  // namespace pindra
