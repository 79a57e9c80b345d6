#pragma once

namespace gaming::TextureConsts {

// The largest texture edge; the content scale factor is measured against it.
inline constexpr double MAX_WIDTH = 2048;
inline constexpr double MAX_HEIGHT = 2048;

}  // namespace gaming::TextureConsts
