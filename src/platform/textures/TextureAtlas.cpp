/*
 * Parses an XML descriptor once, in the constructor, and turns each usable element into a
 * sub-texture of one shared texture, kept by name in a sorted map. The lookups only read that map,
 * by exact name or by prefix, so the order of what they return comes from its sorting.
 */
#include "platform/textures/TextureAtlas.hpp"

#include "platform/core/Log.hpp"

#include <pugixml.hpp>

#include <cmath>

namespace platform {

namespace {

// A required attribute, or none when it is missing or not a number.
std::optional<double> number(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    const std::string text = attribute.value();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // An empty value needs its own test: strtod reads nothing from it, so `end` equals the end of
    // the text just as after a full read. Trailing characters, as in "12px", are refused, and so
    // is a value that overflows to infinity.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& descriptorXml)
    : texture_(std::move(texture)) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(descriptorXml.c_str());
    if (!parsed) {
        logError(std::string("Cannot read a texture atlas descriptor: ") + parsed.description());
        return;
    }
    const double scale = texture_->scale();
    for (const pugi::xml_node& node : document.document_element().children("SubTexture")) {
        const std::string name = node.attribute("name").value();
        const auto x = number(node, "x"), y = number(node, "y");
        const auto w = number(node, "width"), h = number(node, "height");
        if (name.empty() || !x || !y || !w || !h || *w < 0 || *h < 0) {
            logWarn("Skipping a SubTexture without a name and a region: \"" + name + "\"");
            continue;
        }
        std::optional<Rectangle> frame;
        const auto fx = number(node, "frameX"), fy = number(node, "frameY");
        const auto fw = number(node, "frameWidth"), fh = number(node, "frameHeight");
        // The frame's size alone decides whether there is a frame; a missing frameX or frameY
        // counts as 0. At a scale of 2, a frameWidth of 64 becomes 32 points.
        if (fw && fh && *fw > 0 && *fh > 0)
            frame = Rectangle{fx.value_or(0) / scale, fy.value_or(0) / scale, *fw / scale, *fh / scale};
        auto region = std::make_shared<SubTexture>(texture_, Rectangle{*x / scale, *y / scale, *w / scale, *h / scale}, frame);
        region->setName(name);
        // emplace leaves an existing entry alone, so of two elements with the same name the first
        // wins.
        regions_.emplace(name, std::move(region));
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    const auto found = regions_.find(name);
    return found == regions_.end() ? nullptr : found->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> names;
    // Names sharing a prefix stand together in the sorted map, so the walk can end at the first
    // that differs. Order is by character: "walk_10" comes before "walk_2".
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& name : getNames(prefix)) textures.push_back(regions_.at(name));
    return textures;
}

}  // namespace platform
