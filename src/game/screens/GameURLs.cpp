/*
 * Hands a link to the platform's link service; an empty link or an unsupported service gives false
 * before any attempt to open it.
 */
#include "game/screens/GameURLs.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/Services.hpp"

#include <string>

namespace game::GameURLs {

bool open(const GameURL& link) {
    if (link.url.empty()) {
        platform::logInfo("The link " + std::string(link.name) + " is not configured in this build: nothing opens");
        return false;
    }
    const auto& links = platform::Services::current().links;
    return links->isSupported() && links->open(std::string(link.url));
}

}  // namespace game::GameURLs
