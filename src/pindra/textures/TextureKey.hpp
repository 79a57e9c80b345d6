#pragma once

#include "pindra/textures/DrawingKind.hpp"

#include <compare>
#include <concepts>
#include <memory>
#include <string>

namespace pindra {

// What a texture bundle stores a texture under: a drawing kind or a text id. Two keys of drawing
// kinds are equal when the kinds have the same qualified name; a kind and an id never are.
class TextureKey {
public:
    TextureKey(DrawingKindPtr drawing) : drawing_(std::move(drawing)), text_(drawing_ ? drawing_->qualifiedName() : "") {}
    template <class Kind>
        requires std::derived_from<Kind, DrawingKind>
    TextureKey(std::shared_ptr<Kind> drawing) : TextureKey(DrawingKindPtr(std::move(drawing))) {}
    TextureKey(std::string id) : text_(std::move(id)) {}
    TextureKey(const char* id) : text_(id) {}

    bool isDrawing() const { return drawing_ != nullptr; }
    // None for a text id.
    const DrawingKindPtr& drawing() const { return drawing_; }
    // The kind's qualified name, or the id.
    const std::string& text() const { return text_; }
    // The name of the key's region in an atlas descriptor: the kind's short name, or the id.
    std::string regionName() const { return drawing_ ? drawing_->className() : text_; }

    bool operator==(const TextureKey& other) const { return isDrawing() == other.isDrawing() && text_ == other.text_; }
    std::strong_ordering operator<=>(const TextureKey& other) const {
        if (const auto order = isDrawing() <=> other.isDrawing(); order != 0) return order;
        return text_ <=> other.text_;
    }

private:
    DrawingKindPtr drawing_;
    std::string text_;
};

}  // namespace pindra
