#pragma once

#include "platform/graphics/Raster.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// One character of a bitmap font: its rectangle on the page and how it sits on the line, in the
// font's own pixels.
struct Glyph {
    char32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    double xOffset = 0, yOffset = 0, xAdvance = 0;
};

// A bitmap font: an AngelCode BMFont text descriptor with its single page image.
class BitmapFont {
public:
    // None, with the reason in `error`, when the descriptor is malformed or a glyph lies outside
    // the page.
    static std::shared_ptr<BitmapFont> parse(const std::string& descriptor, Raster page, std::string* error);
    // Reads a descriptor and its page PNG (named by the descriptor, beside it) from the
    // application files; none, with a log line, when either cannot be read.
    static std::shared_ptr<BitmapFont> load(const std::string& descriptorPath);

    // The process-wide registry, by face name. The first font registered is the default.
    static void registerFont(std::shared_ptr<BitmapFont> font);
    // The font of that face; an unknown name gives the default font (or, with none registered,
    // a small built-in one) and is logged once per name. Never null.
    static std::shared_ptr<BitmapFont> find(const std::string& name);
    static bool isRegistered(const std::string& name);
    // Forgets every registered font (shutdown, tests).
    static void clearRegistry();
    // The built-in font used when nothing is registered: Latin capitals, digits and punctuation.
    static std::shared_ptr<BitmapFont> builtIn();

    const std::string& name() const { return name_; }
    // The em size the glyphs were made at, in pixels.
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    // Distance from the top of a line to the baseline.
    double base() const { return base_; }
    // Null for a character the font lacks.
    const Glyph* glyph(char32_t id) const;
    double kerning(char32_t first, char32_t second) const;
    const Raster& page() const { return page_; }
    // The page file named by the descriptor.
    const std::string& pageFile() const { return pageFile_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    friend class BitmapFontParser;
    friend class BuiltInFont;
    BitmapFont() = default;

    std::string name_;
    double size_ = 0;
    double lineHeight_ = 0;
    double base_ = 0;
    std::string pageFile_;
    Raster page_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, double> kernings_;
};

}  // namespace platform
