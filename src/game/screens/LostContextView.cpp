#include "game/screens/LostContextView.hpp"

#include <cmath>

namespace game {

LostContextView::LostContextView() : fill_(std::make_shared<platform::Quad>(0, 0, 0)) {}

void LostContextView::setActualSize(double width, double height) {
    StageSprite::setActualSize(width, height);
    // The drawing is cleared and filled again: one rectangle of the latest size.
    fill_ = std::make_shared<platform::Quad>(std::isnan(actualWidth()) ? 0 : actualWidth(),
                                             std::isnan(actualHeight()) ? 0 : actualHeight(), 0);
}

void LostContextView::render(platform::Painter& painter, const platform::RenderState& state) {
    fill_->render(painter, state);
}

}  // namespace game
