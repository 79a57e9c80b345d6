#pragma once

#include "gaming/components/classic/StageSprite.hpp"

namespace gaming {

// The root of the GPU layer, made by the renderer. Its children are measured against the
// application object, which keeps the stage's size.
//
// A stand-in until the GPU-layer container exists: it takes the place the components' RootView
// (a Sprite) will fill, with the same layout context.
class RootView : public StageSprite {
public:
    RootView();
    std::string typeName() const override { return "RootView"; }
};

}  // namespace gaming
