#pragma once

#include "gaming/components/DisplayElement.hpp"

#include "platform/display/MovieClip.hpp"

#include <memory>
#include <vector>

namespace gaming {

// Frames shown one after another, advanced by the animation clock it is added to; sized like an
// Image of its first frame.
class FrameAnimation : public DisplayElement<platform::MovieClip> {
public:
    explicit FrameAnimation(std::vector<std::shared_ptr<platform::Texture>> textures, double fps = 12);
};

}  // namespace gaming
