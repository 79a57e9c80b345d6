/*
 * Reads an atlas descriptor as text, then parses, optionally scales and keeps it for the atlas
 * that asks for it.
 */
#include "pindra/textures/atlases/AtlasXMLLoader.hpp"

#include "pindra/textures/helpers/XMLUtil.hpp"
#include "pindra/utils/Log.hpp"

namespace pindra {

namespace {
constexpr const char* READ_FAILED = "Loading xml IO error: {0}";
}

AtlasXMLLoader::AtlasXMLLoader(TextureKey id, std::string path, bool autoScale)
    : id_(std::move(id)), path_(std::move(path)), autoScale_(autoScale) {}

FuturePtr AtlasXMLLoader::load(RasterPtr, std::optional<platform::Point>) {
    // Capturing `this` relies on `read_` being a member: its destruction ends the listening, so
    // `arrived` is not called on a loader that is gone.
    return read_.text(path_, READ_FAILED, [this](std::string&& text) { arrived(text); });
}

void AtlasXMLLoader::arrived(const std::string& text) {
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed = document->load_string(text.c_str());
    if (!parsed || !document->document_element()) {
        Log::error(READ_FAILED, path_ + ": " + (parsed ? "no root element" : parsed.description()));
        return;
    }
    // Scaled before it is stored, so `xml()` does not show a half-adjusted document.
    if (autoScale_) XMLUtil::adjustAtlasXML(*document);
    xml_ = std::move(document);
}

void AtlasXMLLoader::unload() {
    // Stopped first, so that a read still pending cannot fill `xml_` again after the unload.
    read_.stop();
    xml_.reset();
}

FuturePtr AtlasXMLLoader::build(internal::TextureBuildTarget&) { return nullptr; }

}  // namespace pindra
