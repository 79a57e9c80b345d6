#pragma once

#include "gaming/components/Sprite.hpp"

namespace gaming {

// The root of the GPU layer, made by the renderer. Its children are measured against the
// application object, which keeps the stage's size.
class RootView : public Sprite {
public:
    // The host of the root's layout context is the application of the framework's globals.
    RootView();
    explicit RootView(IVisualElement* application);
};

}  // namespace gaming
