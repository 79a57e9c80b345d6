/*
 * Builds bitmap fonts from a text descriptor and one page image, keeps them in a registry by face
 * name, and lends out their page pixels. The descriptor is parsed first, then the page is checked
 * against the glyph rectangles and attached; a font that fails either step is dropped. `load` also
 * records the page's path, which lets `takePage` give the decoded image away and read the file
 * again later. That hand-over is guarded by a mutex, while the registry has no lock of its own.
 */
#include "platform/text/BitmapFont.hpp"

#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/graphics/Png.hpp"
#include "platform/text/BmFontDescriptor.hpp"

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

namespace platform {

namespace {

// Packs an ordered pair into one map key: 65 and 86 give 65 * 2^32 + 86, a different key from 86
// and 65. The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
std::uint64_t kerningKey(char32_t first, char32_t second) {
    return (std::uint64_t(first) << 32) | std::uint64_t(second);
}

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

struct Registry {
    std::vector<std::shared_ptr<BitmapFont>> fonts;  // in order of registration
    // Names already warned about, so that a text drawn again and again with an unknown face logs
    // one line.
    std::set<std::string> reportedMissing;
};

// Built on first use, so it is ready even for a call made while other statics are being set up.
Registry& registry() {
    static Registry instance;
    return instance;
}

std::shared_ptr<BitmapFont> registered(const std::string& name) {
    for (const auto& font : registry().fonts)
        if (font->name() == name) return font;
    return nullptr;
}

}  // namespace

// Turns descriptor lines into a font; the page is attached and checked separately so that `load`
// can learn the page's file name first.
class BitmapFontParser {
public:
    static std::shared_ptr<BitmapFont> parseDescriptor(const std::string& descriptor, std::string& error) {
        // The constructor is private and open to this class as a friend; `std::make_shared` could
        // not reach it.
        std::shared_ptr<BitmapFont> font(new BitmapFont());
        bool haveInfo = false, haveCommon = false;
        int lineNumber = 0;
        for (const BmFontLine& line : splitBmFontLines(descriptor)) {
            lineNumber = line.lineNumber;
            std::string problem;
            // Lines with a tag not handled below are skipped without an error.
            if (line.tag == "info") {
                haveInfo = readInfo(line, *font, problem);
            } else if (line.tag == "common") {
                haveCommon = readCommon(line, *font, problem);
            } else if (line.tag == "page") {
                readPage(line, *font, problem);
            } else if (line.tag == "char") {
                readChar(line, *font, problem);
            } else if (line.tag == "kerning") {
                readKerning(line, *font, problem);
            }
            // The first bad line ends the parse, and the half-filled font goes with it.
            if (!problem.empty()) {
                error = "line " + std::to_string(lineNumber) + ": " + problem;
                return nullptr;
            }
        }
        // These can only be judged once all lines are read, as the loop demands no order among
        // them.
        if (!haveInfo) error = "no \"info\" line";
        else if (!haveCommon) error = "no \"common\" line";
        else if (font->glyphs_.empty()) error = "no characters";
        return error.empty() ? font : nullptr;
    }

    // Every glyph must fit before the page is taken. On a page 256 wide, x 248 with width 8 ends
    // at 256 and fits; x 250 ends at 258 and is refused. A glyph of zero size passes.
    static bool attachPage(BitmapFont& font, Raster page, std::string& error) {
        for (const auto& [id, glyph] : font.glyphs_) {
            const bool inside = glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0 &&
                                glyph.x + glyph.width <= page.width && glyph.y + glyph.height <= page.height;
            if (!inside) {
                error = "character " + std::to_string(std::uint32_t(id)) + " lies outside the " +
                        std::to_string(page.width) + " x " + std::to_string(page.height) + " page";
                return false;
            }
        }
        font.setPage(std::move(page));
        return true;
    }

private:
    static bool readInfo(const BmFontLine& line, BitmapFont& font, std::string& problem) {
        font.name_ = line.text("face");
        // Only the magnitude counts: a size of -32 is kept as 32.
        const double size = std::abs(line.number("size", problem));
        if (problem.empty() && font.name_.empty()) problem = "the font has no face name";
        if (problem.empty() && size == 0) problem = "the font size is zero";
        font.size_ = size;
        return problem.empty();
    }

    static bool readCommon(const BmFontLine& line, BitmapFont& font, std::string& problem) {
        font.lineHeight_ = line.number("lineHeight", problem);
        font.base_ = line.number("base", problem);
        const long pages = line.wholeOr("pages", 1, problem);
        // Each check runs only while `problem` is empty, so the first message is the one reported.
        if (problem.empty() && font.lineHeight_ <= 0) problem = "the line height is not positive";
        if (problem.empty() && pages != 1) problem = "only fonts of one page are supported";
        return problem.empty();
    }

    static void readPage(const BmFontLine& line, BitmapFont& font, std::string& problem) {
        // `wholeOr` runs before `problem.empty()` is tested, so a message it sets is not
        // overwritten.
        if (line.wholeOr("id", 0, problem) != 0 && problem.empty()) problem = "only page 0 is supported";
        // An empty name is no error at this point: `parse` is handed its page, and only `load`
        // needs the file.
        font.pageFile_ = line.text("file");
    }

    static void readChar(const BmFontLine& line, BitmapFont& font, std::string& problem) {
        Glyph glyph;
        const long id = line.whole("id", problem);
        glyph.x = int(line.whole("x", problem));
        glyph.y = int(line.whole("y", problem));
        glyph.width = int(line.whole("width", problem));
        glyph.height = int(line.whole("height", problem));
        glyph.xOffset = line.numberOr("xoffset", 0, problem);
        glyph.yOffset = line.numberOr("yoffset", 0, problem);
        // The glyph's own width is the fallback, so a character 8 wide then moves the pen by 8.
        glyph.xAdvance = line.numberOr("xadvance", glyph.width, problem);
        if (line.wholeOr("page", 0, problem) != 0 && problem.empty()) problem = "only page 0 is supported";
        // The range is tested while the id is still a `long`; after the cast to `char32_t`, -1
        // would be a huge positive id.
        if (problem.empty() && !isCharacter(id)) problem = "character id out of range";
        if (!problem.empty()) return;
        glyph.id = char32_t(id);
        // A repeated id replaces the earlier glyph.
        font.glyphs_[glyph.id] = glyph;
    }

    static void readKerning(const BmFontLine& line, BitmapFont& font, std::string& problem) {
        const long first = line.whole("first", problem);
        const long second = line.whole("second", problem);
        const double amount = line.number("amount", problem);
        if (problem.empty() && !(isCharacter(first) && isCharacter(second))) problem = "character id out of range";
        // The pair need not have glyphs in the font, and a repeated pair keeps its last amount.
        if (problem.empty()) font.kernings_[kerningKey(char32_t(first), char32_t(second))] = amount;
    }

    static bool isCharacter(long id) { return id >= 0 && id <= 0x10FFFF; }
};

// Leaves `pagePath_` empty, which tells `takePage` that this page has no file to come back from
// and must stay.
std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& descriptor, Raster page, std::string* error) {
    std::string problem;
    auto font = BitmapFontParser::parseDescriptor(descriptor, problem);
    if (font && BitmapFontParser::attachPage(*font, std::move(page), problem)) return font;
    setError(error, problem);
    return nullptr;
}

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& descriptorPath) {
    auto fail = [&descriptorPath](const std::string& reason) -> std::shared_ptr<BitmapFont> {
        logError("Bitmap font \"" + descriptorPath + "\" cannot be loaded: " + reason);
        return nullptr;
    };
    const FileText descriptor = AppFiles::current().readTextNow(descriptorPath);
    if (!descriptor.ok) return fail(descriptor.error);
    std::string problem;
    auto font = BitmapFontParser::parseDescriptor(descriptor.text, problem);
    if (!font) return fail(problem);
    if (font->pageFile_.empty()) return fail("the descriptor names no page file");
    // The page is looked for beside the descriptor: "fonts/a.fnt" naming "a.png" gives
    // "fonts/a.png".
    const auto pagePath = (std::filesystem::path(descriptorPath).parent_path() / font->pageFile_).generic_string();
    const FileBytes pageBytes = AppFiles::current().readBytesNow(pagePath);
    if (!pageBytes.ok) return fail(pageBytes.error);
    auto page = decodePng(pageBytes.bytes, &problem);
    if (!page) return fail("\"" + pagePath + "\" is " + problem);
    if (!BitmapFontParser::attachPage(*font, std::move(*page), problem)) return fail(problem);
    // From here on `takePage` may give the decoded page away, since it can be read again.
    font->pagePath_ = pagePath;
    return font;
}

// The size is kept apart from the pixels because `page_` may be handed out, while `empty` and
// `readPageAgain` still need it.
void BitmapFont::setPage(Raster page) {
    pageWidth_ = page.width;
    pageHeight_ = page.height;
    page_ = std::make_shared<const Raster>(std::move(page));
}

// Of several callers on a loaded font, one gets the decoded page and the others find `page_` null.
// The lock ends before the file is read, so slow reading does not hold up other callers.
std::shared_ptr<const Raster> BitmapFont::takePage() const {
    {
        const std::lock_guard guard(pageLock_);
        if (page_) return pagePath_.empty() ? page_ : std::exchange(page_, nullptr);
    }
    return readPageAgain();
}

// The result is not put back into `page_`, so each later call reads the file anew. It never
// returns null, which `FontPage::pixels` relies on.
std::shared_ptr<const Raster> BitmapFont::readPageAgain() const {
    const FileBytes bytes = AppFiles::current().readBytesNow(pagePath_);
    std::string problem = bytes.error;
    auto page = bytes.ok ? decodePng(bytes.bytes, &problem) : std::nullopt;
    // The glyph rectangles were checked against the first page's size; a smaller one could leave
    // them outside.
    if (page && (page->width != pageWidth_ || page->height != pageHeight_)) {
        problem = "its size has changed";
        page.reset();
    }
    if (page) return std::make_shared<const Raster>(std::move(*page));
    logError("Bitmap font \"" + name_ + "\" cannot read its page \"" + pagePath_ + "\" again: " + problem);
    // A blank page of the old size keeps every glyph rectangle valid; the text is merely
    // invisible.
    return std::make_shared<const Raster>(pageWidth_, pageHeight_, TRANSPARENT_WHITE);
}

// Answers from the stored size, so asking does not use up the decoded page.
bool FontPage::empty() const { return font_->pageWidth_ <= 0 || font_->pageHeight_ <= 0; }

// The first call takes the page and later calls reuse it. The reference lasts only while this
// object or a copy sharing the pixels lives, and the font, held by plain pointer, must still exist
// at that first call.
const Raster& FontPage::pixels() const {
    if (!pixels_) pixels_ = font_->takePage();
    return *pixels_;
}

void BitmapFont::registerFont(std::shared_ptr<BitmapFont> font) {
    if (!font) return;
    auto& fonts = registry().fonts;
    for (auto& existing : fonts) {
        if (existing->name() == font->name()) {
            // Replacing in place keeps the position, so a new version of the first font stays the
            // default. Holders of the old one keep it alive.
            existing = std::move(font);
            return;
        }
    }
    fonts.push_back(std::move(font));
}

std::shared_ptr<BitmapFont> BitmapFont::find(const std::string& name) {
    if (auto font = registered(name)) return font;
    Registry& r = registry();
    auto fallback = r.fonts.empty() ? builtIn() : r.fonts.front();
    // `insert` reports true only for a name not yet in the set.
    if (r.reportedMissing.insert(name).second)
        logWarn("Bitmap font \"" + name + "\" is not registered; using \"" + fallback->name() + "\"");
    return fallback;
}

bool BitmapFont::isRegistered(const std::string& name) { return registered(name) != nullptr; }

void BitmapFont::clearRegistry() {
    registry().fonts.clear();
    // Forgotten as well, so a name still missing afterwards is logged again.
    registry().reportedMissing.clear();
}

// The pointer leads into the font's own map, so it must not outlive the font.
const Glyph* BitmapFont::glyph(char32_t id) const {
    const auto found = glyphs_.find(id);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// Order matters, and a pair without an entry gives 0.
double BitmapFont::kerning(char32_t first, char32_t second) const {
    const auto found = kernings_.find(kerningKey(first, second));
    return found == kernings_.end() ? 0.0 : found->second;
}

}  // namespace platform
