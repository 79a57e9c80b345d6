/*
 * Holds a set of touchable pictures and keeps one of them as its child while the holder itself is
 * on the stage. Entering the stage draws a picture at random and adds it at index 0; leaving
 * removes it, so the next showing draws again. The two factories build their sets from atlas
 * textures, paired with links by position.
 */
#include "game/screens/AdView.hpp"

#include "game/screens/ScreenView.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Runtime.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

AdView::AdView(Items items, double width, double height) : items_(std::move(items)) {
    addLayout({gaming::$width(width).rcpx(), gaming::$height(height).rcpx()});
    listeners_.emplace_back(addEventListener(platform::DisplayEvent::ADDED_TO_STAGE,
                                             [this](platform::Event&) { showRandomItem(); }));
    listeners_.emplace_back(addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event&) {
        // With an empty set nothing was added on entry, so there may be no child to remove.
        if (numChildren() > 0) removeElementAt(0);
    }));
}

namespace {
// One picture per game of the maker, in the order of the cross-promotion sets.
AdView::Items itemsOf(const std::array<ScreenView::Texture, 4>& ombrelTazzleQuindleMarrowmoot) {
    // The textures must arrive in this same order, as index i takes its link from here and its
    // picture from the argument.
    const std::array<GameURL, 4> links{GameURLs::AD_OMBREL_URL, GameURLs::AD_TAZZLE_URL, GameURLs::AD_QUINDLE_URL,
                                       GameURLs::AD_MARROWMOOT_URL};
    AdView::Items items;
    for (std::size_t i = 0; i < links.size(); ++i)
        items.push_back(std::make_shared<AdItem>(ScreenView::orBlank(ombrelTazzleQuindleMarrowmoot[i]), links[i]));
    return items;
}
}  // namespace

std::shared_ptr<AdView> AdView::largeSet() {
    const CommonTextures common;
    return std::make_shared<AdView>(
        itemsOf({common.advOmbrel(), common.advTazzle(), common.advQuindle(), common.advMarrowmoot()}), 500, 380);
}

std::shared_ptr<AdView> AdView::smallSet() {
    const GameTextures game;
    return std::make_shared<AdView>(
        itemsOf({game.advOmbrelSmall(), game.advTazzleSmall(), game.advQuindleSmall(), game.advMarrowmootSmall()}), 500,
        100);
}

std::shared_ptr<AdItem> AdView::shownItem() const {
    return numChildren() > 0 ? std::dynamic_pointer_cast<AdItem>(getChildAt(0)) : nullptr;
}

void AdView::showRandomItem() {
    if (items_.empty()) return;
    const auto count = static_cast<double>(items_.size());
    // With four items a random value of 0.6 gives floor(2.4) = 2; the min keeps a value of 1 from
    // indexing past the end.
    const auto index = std::min(items_.size() - 1,
                                static_cast<std::size_t>(std::floor(platform::Runtime::current().random() * count)));
    // The picture covers the holder: its natural size is the holder's on the fitted design canvas.
    addElementAt(items_[index], 0, {gaming::$width(100).pct(), gaming::$height(100).pct()});
}

}  // namespace game
