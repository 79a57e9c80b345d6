#pragma once

// Questions to a tree dump: {"gpu": tree or null, "classic": tree}, each node with its "type"
// (the class name for screens and components), "name", geometry, "texture" or "text", and its
// "children".

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

using Node = nlohmann::json;

// Depth first, the first node for which `matches` holds; none without one.
template <class Matches>
const Node* findFirst(const Node& node, const Matches& matches) {
    if (!node.is_object()) return nullptr;
    if (matches(node)) return &node;
    if (const auto children = node.find("children"); children != node.end())
        for (const auto& child : *children)
            if (const Node* found = findFirst(child, matches)) return found;
    return nullptr;
}

inline const Node* findType(const Node& tree, std::string_view type) {
    return findFirst(tree, [&](const Node& n) { return n.value("type", "") == type; });
}
// The picture showing the atlas region: inside a button, the button's own picture.
inline const Node* findTexture(const Node& tree, std::string_view region) {
    return findFirst(tree, [&](const Node& n) { return n.value("texture", "") == region; });
}
inline const Node* findText(const Node& tree, std::string_view text) {
    return findFirst(tree, [&](const Node& n) { return n.value("text", "") == text; });
}

inline std::vector<std::string> childTypes(const Node* node) {
    std::vector<std::string> types;
    if (node && node->contains("children"))
        for (const auto& child : (*node)["children"]) types.push_back(child.value("type", ""));
    return types;
}
// What the main view shows, bottom first: screens, the pop-up cover, pop-ups, by class.
using Shown = std::vector<std::string>;
inline Shown shownOnMainView(const Node& dump) {
    return childTypes(findType(dump["gpu"], "MainView"));
}
// What the classic layer holds above the GPU layer.
inline std::vector<std::string> shownOnClassicLayer(const Node& dump) { return childTypes(&dump["classic"]); }

// The centre of the node's bounds in stage pixels; none without a node.
inline std::optional<std::pair<double, double>> centreOf(const Node* node) {
    if (!node || !node->contains("bounds")) return std::nullopt;
    const Node& b = (*node)["bounds"];
    return std::make_pair(b.value("x", 0.0) + b.value("width", 0.0) / 2,
                          b.value("y", 0.0) + b.value("height", 0.0) / 2);
}

}  // namespace e2e
