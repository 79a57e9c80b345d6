#pragma once

#include "gaming/components/classic/ClassicElement.hpp"

#include "platform/classic/VectorImage.hpp"

namespace gaming {

// A vector drawing on the classic layer as a layout element: its natural size is the drawing's
// design size, and a layout scales it.
class StageImage : public ClassicElement<platform::classic::VectorImage> {
public:
    explicit StageImage(std::shared_ptr<platform::VectorDrawing> drawing) : ClassicElement(std::move(drawing)) {}
};

}  // namespace gaming
