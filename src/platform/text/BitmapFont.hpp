#pragma once

#include "platform/graphics/Raster.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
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

class BitmapFont;

// A font's page image for as long as it is held. A font read from the application files gives its
// decoded page to the first holder that reads the pixels (the upload of the page's texture) and
// reads and decodes the page file again for any later one (the texture made again after a context
// loss), so that the page is not kept beside its texture. Hold it only while the pixels are used.
class FontPage {
public:
    bool empty() const;
    const Raster& pixels() const;

private:
    friend class BitmapFont;
    explicit FontPage(const BitmapFont& font) : font_(&font) {}

    const BitmapFont* font_;
    mutable std::shared_ptr<const Raster> pixels_;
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
    FontPage page() const { return FontPage(*this); }
    // The page file named by the descriptor.
    const std::string& pageFile() const { return pageFile_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    friend class BitmapFontParser;
    friend class BuiltInFont;
    friend class FontPage;
    BitmapFont() = default;

    void setPage(Raster page);
    // The page decoded at loading, or else read and decoded again.
    std::shared_ptr<const Raster> takePage() const;
    std::shared_ptr<const Raster> readPageAgain() const;

    std::string name_;
    double size_ = 0;
    double lineHeight_ = 0;
    double base_ = 0;
    std::string pageFile_;
    int pageWidth_ = 0, pageHeight_ = 0;
    // Where a page handed out is read again from; empty for a page that was given whole, which stays.
    std::string pagePath_;
    mutable std::mutex pageLock_;
    mutable std::shared_ptr<const Raster> page_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, double> kernings_;
};

}  // namespace platform
