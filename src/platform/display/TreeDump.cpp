/*
 * Describes a display tree as JSON and can write it to a file. dumpTree() on an object records its
 * common properties, lets describeContent() add what is particular to its kind, and calls itself
 * for the children of a container. The overload for a display joins two such trees, and
 * writeTreeDump() saves that result.
 */
#include "platform/display/TreeDump.hpp"

#include "platform/classic/VectorImage.hpp"
#include "platform/core/ClassName.hpp"
#include "platform/display/Button.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/ParticleSystem.hpp"
#include "platform/display/TextField.hpp"
#include "platform/vector/VectorDrawing.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

std::string hexColor(std::uint32_t rgb) {
    // Exactly the hash sign, six digits and the closing zero. The mask below keeps the number to
    // six digits, so 0x0000FF gives "#0000FF" and nothing is cut off.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return hex;
}

nlohmann::json rectangle(const Rectangle& r) { return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }

// What the object shows, by the kind of platform object it is.
void describeContent(const DisplayObject& object, nlohmann::json& out) {
    // MovieClip derives from Image, so it must be tested first or its frame and playing state
    // would be left out. An object of none of these kinds adds nothing.
    if (const auto* clip = dynamic_cast<const MovieClip*>(&object)) {
        out["texture"] = clip->texture()->name();
        out["frame"] = clip->currentFrame();
        out["playing"] = clip->isPlaying();
    } else if (const auto* image = dynamic_cast<const Image*>(&object)) {
        out["texture"] = image->texture()->name();
    } else if (const auto* quad = dynamic_cast<const Quad*>(&object)) {
        out["color"] = hexColor(quad->color());
    } else if (const auto* text = dynamic_cast<const TextField*>(&object)) {
        out["text"] = text->text();
        out["font"] = text->fontName();
    } else if (const auto* button = dynamic_cast<const Button*>(&object)) {
        if (!button->text().empty()) out["text"] = button->text();
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&object)) {
        out["texture"] = particles->texture()->name();
        out["particles"] = particles->numParticles();
        out["emitting"] = particles->simulation().emitting();
    } else if (const auto* drawing = dynamic_cast<const classic::VectorImage*>(&object)) {
        out["drawing"] = drawing->drawing()->name();
    }
}

}  // namespace

nlohmann::json dumpTree(const DisplayObject& object) {
    nlohmann::json node;
    node["type"] = className(object);
    if (!object.name().empty()) node["name"] = object.name();
    node["x"] = object.x();
    node["y"] = object.y();
    node["width"] = object.width();
    node["height"] = object.height();
    node["bounds"] = rectangle(object.getBounds(nullptr));
    node["alpha"] = object.alpha();
    node["visible"] = object.visible();
    node["touchable"] = object.touchable();
    describeContent(object, node);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        // Created as an array up front, so a container without children shows an empty list and
        // not null.
        nlohmann::json& children = node["children"] = nlohmann::json::array();
        for (const auto& child : container->children()) children.push_back(dumpTree(*child));
    }
    return node;
}

nlohmann::json dumpTree(const Display& display) {
    nlohmann::json out;
    const auto& renderer = display.renderer();
    // Without a renderer the key is still there, with the value null.
    out["gpu"] = renderer ? dumpTree(*renderer->stagePtr()) : nlohmann::json();
    out["classic"] = dumpTree(*display.classicLayerPtr());
    return out;
}

bool writeTreeDump(const Display& display, const std::string& path, std::string& error) {
    std::error_code ignored;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has no folder to create. An error here is ignored because a missing folder
    // makes opening the file fail, which is reported below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    std::ofstream out(path);
    out << dumpTree(display).dump(2) << '\n';
    // Closed before the test, since buffered text may only reach the disk now; a failure to open,
    // write or flush then shows in the stream's state.
    out.close();
    if (!out) {
        error = "Cannot write the tree dump \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace platform
