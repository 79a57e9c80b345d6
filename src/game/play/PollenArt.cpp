/*
 * Reads the pollen emitter description from the app's files once, when the object is made, and
 * keeps the text. A failed read is logged and does not stop construction.
 */
#include "game/play/PollenArt.hpp"

#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"

namespace game {

namespace {

std::string readDescription() {
    const platform::FileText file = platform::AppFiles::current().readTextNow(PollenArt::DESCRIPTION_FILE);
    if (!file.ok) {
        platform::logError(std::string("Pollen: the emitter description ") + PollenArt::DESCRIPTION_FILE +
                           " cannot be read: " + file.error);
    }
    return file.text;
}

}  // namespace

PollenArt::PollenArt() : description_(readDescription()) {}

}  // namespace game
