#pragma once

#include "game/screens/AdItem.hpp"

#include "gaming/components/Sprite.hpp"

#include <memory>
#include <vector>

namespace game {

// A holder of cross-promotion pictures that shows one of them, drawn afresh at each showing.
class AdView : public gaming::Sprite {
public:
    using Items = std::vector<std::shared_ptr<AdItem>>;

    // Sized `width` × `height` design units.
    AdView(Items items, double width, double height);

    // The four large pictures (500 × 380) of the common atlas, for the pause pop-up.
    static std::shared_ptr<AdView> largeSet();
    // The four small pictures (500 × 100) of the game atlas, for the score screen.
    static std::shared_ptr<AdView> smallSet();

    const Items& items() const { return items_; }
    // The picture shown, none while the holder is off the display tree.
    std::shared_ptr<AdItem> shownItem() const;


private:
    void showRandomItem();

    Items items_;
    std::vector<platform::ScopedListener> listeners_;
};

}  // namespace game
