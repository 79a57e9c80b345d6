#pragma once

#include "gaming/components/Sprite.hpp"

namespace gaming {

// The root of the GPU layer, made by the renderer. Its children are measured against the
// application object, which keeps the stage's size.
class RootView : public Sprite {
public:
    // `application`: the host of the root's layout context; none takes the root itself.
    explicit RootView(IVisualElement* application = nullptr);
    std::string typeName() const override { return "RootView"; }
};

}  // namespace gaming
