#pragma once

#include "game/qa/AutoPlayer.hpp"
#include "game/qa/Skill.hpp"

#include "platform/app/Host.hpp"

#include <memory>

namespace game::qa {

// The automatic player on the running program: it looks at the GPU layer the program draws, and
// its fingers are reported as the device reports fingers, on the system's event queue, so that
// the program takes them with its next frame like any other input and a recording keeps them.
std::unique_ptr<AutoPlayer> playOnHost(platform::Host& host, Skill skill);

}  // namespace game::qa
