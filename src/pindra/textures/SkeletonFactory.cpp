/*
 * Turns the bytes of a packed skeleton into scaled skeleton data and a texture atlas, both kept in
 * maps under the skeleton's name. load unpacks and stores the data at once, then leaves the image
 * to the next frame, where imageDecoded decodes it and buildAtlas rasterises and uploads it. The
 * atlas descriptor may arrive as XML or JSON; scaledAtlasDescriptor brings both to XML text.
 * Skeleton data can therefore be looked up before its atlas exists.
 */
#include "pindra/textures/SkeletonFactory.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/async/Completer.hpp"
#include "pindra/textures/helpers/TextureUtil.hpp"
#include "pindra/textures/helpers/XMLUtil.hpp"
#include "pindra/utils/Log.hpp"

#include "platform/formats/PackedSkeleton.hpp"
#include "platform/graphics/Png.hpp"

#include <pugixml.hpp>

#include <stdexcept>

namespace pindra {

namespace {

// Regions given as JSON lists become the XML descriptor that texture atlases read.
std::string descriptorOfRawData(const nlohmann::json& data) {
    // The outer keys are dropped and their lists merged under one root. An entry without a text
    // name is skipped, and a field that is missing or not a number gets no attribute. Data that is
    // not an object, such as the result of a failed parse, yields a root without regions.
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("TextureAtlas");
    if (data.is_object()) {
        for (const auto& member : data) {
            if (!member.is_array()) continue;
            for (const auto& entry : member) {
                if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
                pugi::xml_node region = root.append_child("SubTexture");
                region.append_attribute("name").set_value(entry["name"].get<std::string>().c_str());
                for (const char* field : {"x", "y", "width", "height"})
                    if (entry.contains(field) && entry[field].is_number())
                        region.append_attribute(field).set_value(entry[field].get<double>());
            }
        }
    }
    return XMLUtil::toText(document);
}

// Tells the formats apart by the first character that is not white space; empty or blank text
// counts as not XML.
bool looksLikeXml(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '<';
}

}  // namespace

FuturePtr SkeletonFactory::load(const std::vector<unsigned char>& bytes, bool autoScale) {
    if (bytes.empty()) throw std::invalid_argument("SkeletonFactory.load needs the bytes of a packed skeleton");
    autoScale_ = autoScale;
    std::string error;
    auto packed = platform::PackedSkeleton::unpack(bytes, &error);
    if (!packed) {
        Log::error("Skeleton cannot be unpacked: {0}", error);
        return Future::nextFrame();
    }
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below instead of throwing.
    nlohmann::json skeleton = nlohmann::json::parse(packed->skeletonData, nullptr, false);
    if (!skeleton.is_object() || !skeleton.contains("name") || !skeleton["name"].is_string()) {
        Log::error("Skeleton data cannot be read: {0}", "it is not an object with a name");
        return Future::nextFrame();
    }
    // Copied out first, because the skeleton is moved into the map below while the name is still
    // needed as a key and by the callback.
    const std::string name = skeleton["name"].get<std::string>();
    if (autoScale) TextureUtil::adjustSkeletonData(skeleton);
    skeletons_[name] = std::move(skeleton);
    atlasData_[name] = std::move(packed->atlasData);
    auto loading = std::make_shared<Completer>();
    FuturePtr future = loading->future();
    // The platform decodes content between frames, not inside the call.
    Future::nextFrame()->then([this, alive = life_.watch(), loading, name, image = std::move(packed->atlasImage)] {
        // The callback can outlive the factory, so its members are touched only while the life
        // token holds. The future completes either way, and whoever waits on it is not left
        // hanging.
        if (!alive.expired()) imageDecoded(name, image);
        loading->complete();
    });
    return future;
}

// On a decoding error the previous atlas and atlasName_ stay as they were.
void SkeletonFactory::imageDecoded(const std::string& name, const std::vector<unsigned char>& image) {
    std::string error;
    auto decoded = platform::decodePng(image, &error);
    if (!decoded) {
        Log::error("Skeleton atlas image cannot be decoded: {0}", error);
        return;
    }
    atlasName_ = name;
    buildAtlas(name, *decoded);
}

void SkeletonFactory::buildAtlas(const std::string& name, const platform::Raster& image) {
    auto picture = std::make_shared<platform::Raster>(image);
    const RasterPtr raster = TextureUtil::createRaster(Drawable(picture), picture->width, picture->height, autoScale_);
    if (raster->empty()) return;
    // A known name keeps its texture object, so holders of the atlas see the new pixels without
    // another lookup. The regions remain those of the first build.
    if (const auto existing = atlases_.find(name); existing != atlases_.end()) {
        existing->second->texture()->root().upload(platform::pixelsOf(*raster));
        return;
    }
    auto texture = platform::ConcreteTexture::fromPixels(platform::pixelsOf(*raster), Pindra::current().contentScale());
    atlases_[name] = std::make_shared<platform::TextureAtlas>(texture, scaledAtlasDescriptor(atlasData_[name]));
}

std::string SkeletonFactory::scaledAtlasDescriptor(const std::string& atlasData) const {
    if (looksLikeXml(atlasData)) {
        pugi::xml_document document;
        // Text that starts like XML but does not parse is passed on unchanged, without scaling.
        if (!document.load_string(atlasData.c_str())) return atlasData;
        if (autoScale_) XMLUtil::adjustAtlasXML(document);
        return XMLUtil::toText(document);
    }
    nlohmann::json data = nlohmann::json::parse(atlasData, nullptr, false);
    if (autoScale_) TextureUtil::adjustTextureAtlasRawData(data);
    return descriptorOfRawData(data);
}

// The atlases stay in the map, so the next load of the same name takes the upload path in
// buildAtlas.
void SkeletonFactory::unload() {
    for (auto& [name, atlas] : atlases_) atlas->texture()->root().releaseStorage();
}

// The pointer leads into the map: loading other names leaves it valid, while reloading this name
// replaces the data behind it.
const nlohmann::json* SkeletonFactory::getSkeletonData(const std::string& name) const {
    const auto found = skeletons_.find(name);
    return found == skeletons_.end() ? nullptr : &found->second;
}

std::shared_ptr<platform::TextureAtlas> SkeletonFactory::getTextureAtlas(const std::string& name) const {
    const auto found = atlases_.find(name);
    return found == atlases_.end() ? nullptr : found->second;
}

}  // namespace pindra
