#pragma once

#include "gaming/components/classic/StageSprite.hpp"

#include "platform/display/Quad.hpp"

#include <memory>

namespace game {

// A black surface on the classic layer that hides the GPU layer while its textures are rebuilt.
// It has no children: it paints one black rectangle of its last size.
class LostContextView : public gaming::StageSprite {
public:
    LostContextView();

    void setActualSize(double width, double height) override;
    void render(platform::Painter& painter, const platform::RenderState& state) override;
    // What it paints.
    const platform::Quad& fill() const { return *fill_; }

private:
    std::shared_ptr<platform::Quad> fill_;
};

}  // namespace game
