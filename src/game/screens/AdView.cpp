#include "game/screens/AdView.hpp"

#include "game/screens/ScreenView.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace game {

AdView::AdView(Items items, double width, double height) : items_(std::move(items)) {
    addLayout({gaming::$width(width).rcpx(), gaming::$height(height).rcpx()});
    listeners_.emplace_back(addEventListener(platform::DisplayEvent::ADDED_TO_STAGE,
                                             [this](platform::Event&) { showRandomItem(); }));
    listeners_.emplace_back(addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event&) {
        if (numChildren() > 0) removeElementAt(0);
    }));
}

std::shared_ptr<AdView> AdView::largeSet() {
    const CommonTextures common;
    return std::make_shared<AdView>(
        Items{std::make_shared<AdItem>(ScreenView::orBlank(common.advOmbrel()), GameURLs::AD_OMBREL_URL),
              std::make_shared<AdItem>(ScreenView::orBlank(common.advTazzle()), GameURLs::AD_TAZZLE_URL),
              std::make_shared<AdItem>(ScreenView::orBlank(common.advQuindle()), GameURLs::AD_QUINDLE_URL),
              std::make_shared<AdItem>(ScreenView::orBlank(common.advMarrowmoot()), GameURLs::AD_MARROWMOOT_URL)},
        500, 380);
}

std::shared_ptr<AdView> AdView::smallSet() {
    const GameTextures game;
    return std::make_shared<AdView>(
        Items{std::make_shared<AdItem>(ScreenView::orBlank(game.advOmbrelSmall()), GameURLs::AD_OMBREL_URL),
              std::make_shared<AdItem>(ScreenView::orBlank(game.advTazzleSmall()), GameURLs::AD_TAZZLE_URL),
              std::make_shared<AdItem>(ScreenView::orBlank(game.advQuindleSmall()), GameURLs::AD_QUINDLE_URL),
              std::make_shared<AdItem>(ScreenView::orBlank(game.advMarrowmootSmall()), GameURLs::AD_MARROWMOOT_URL)},
        500, 100);
}

std::shared_ptr<AdItem> AdView::shownItem() const {
    return numChildren() > 0 ? std::dynamic_pointer_cast<AdItem>(getChildAt(0)) : nullptr;
}

void AdView::showRandomItem() {
    if (items_.empty()) return;
    const auto count = static_cast<double>(items_.size());
    const auto index = std::min(items_.size() - 1,
                                static_cast<std::size_t>(std::floor(platform::Runtime::current().random() * count)));
    // The picture covers the holder: its natural size is the holder's on the fitted design canvas.
    addElementAt(items_[index], 0, {gaming::$width(100).pct(), gaming::$height(100).pct()});
}

}  // namespace game
