#pragma once

#include "platform/textures/Texture.hpp"

#include <memory>
#include <vector>

namespace pindra {

// The textures of a movie's frames, first to last.
using TextureList = std::vector<std::shared_ptr<platform::ConcreteTexture>>;

}  // namespace pindra
