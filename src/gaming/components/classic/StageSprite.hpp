#pragma once

#include "gaming/components/classic/ClassicElement.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

namespace gaming {

// The container of the classic layer. Its children are laid out in its layout context; its size
// is its content's until set by a layout (then that size, without scaling the content).
class StageSprite : public DisplayContainer<ClassicElement<platform::DisplayObjectContainer>> {
public:
    StageSprite();


protected:
    // Only when layouts are passed with it.
    bool laysOutOnInsertion(const IVisualElement&, const Layouts& passed) const override { return !passed.empty(); }

    // Called once, when the container is first attached to the stage, before any other listener.
    virtual void createChildren() {}

private:
    platform::ScopedListener firstAttach_;
};

}  // namespace gaming
