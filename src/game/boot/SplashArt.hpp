#pragma once

#include "gaming/components/classic/StageImage.hpp"

#include <memory>
#include <string_view>

namespace game {

// A drawing of the art catalogue for the classic layer, at its design size.
std::shared_ptr<gaming::StageImage> splashDrawing(std::string_view name);

}  // namespace game
