#pragma once

#include "game/screens/GameURLs.hpp"

#include "gaming/components/Image.hpp"

namespace game {

// A cross-promotion picture: a touch that begins on it opens its game's store page.
class AdItem : public gaming::Image {
public:
    AdItem(std::shared_ptr<platform::Texture> texture, GameURL link);

private:
    GameURL link_;
    platform::ScopedListener touches_;
};

}  // namespace game
