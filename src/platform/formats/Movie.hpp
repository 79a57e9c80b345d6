#pragma once

#include "platform/vector/VectorDrawing.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The platform's animation file (see FORMATS.md): an XML list of SVG frames. A movie of the
// current format (2) can be stepped frame by frame; one of the older format (1) is a single
// picture, its first frame. Shown as one picture, a movie is its first frame at the movie's size.
class Movie {
public:
    static constexpr int STEPPED_FORMAT = 2;
    static constexpr int OLDER_FORMAT = 1;

    // None, with the reason in `error`, for text that is not a movie. A frame whose drawing cannot
    // be read stays in the list as an empty drawing (logged by the drawing).
    static std::optional<Movie> parse(const std::string& text, const std::string& name, std::string* error);

    const std::string& name() const { return name_; }
    bool canStep() const { return format_ == STEPPED_FORMAT; }
    double width() const { return width_; }
    double height() const { return height_; }
    // First to last.
    const std::vector<std::shared_ptr<VectorDrawing>>& frames() const { return frames_; }
    // The frame shown when the movie is not stepped; none for a movie without frames.
    std::shared_ptr<VectorDrawing> firstFrame() const { return frames_.empty() ? nullptr : frames_.front(); }

private:
    Movie() = default;

    std::string name_;
    int format_ = STEPPED_FORMAT;
    double width_ = 0;
    double height_ = 0;
    std::vector<std::shared_ptr<VectorDrawing>> frames_;
};

}  // namespace platform
