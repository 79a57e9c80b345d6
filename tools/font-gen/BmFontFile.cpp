/*
 * Converts a bitmap font description to BMFont text and back. Writing streams the info, common,
 * page, char and kerning lines in that order. Reading splits each line into a tag and a map of
 * string fields, then converts the fields that the structure holds. Fields written as constants,
 * such as bold or chnl, are dropped on reading, and malformed input ends in a std::runtime_error.
 */
#include "BmFontFile.hpp"

#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fontgen {

std::string formatBmFont(const BmFont& font) {
    std::ostringstream out;
    // One padding value serves all four sides, which is why the parser needs only the first entry
    // of the list.
    int p = font.padding;
    out << "info face=\"" << font.face << "\" size=" << font.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1"
        << " padding=" << p << ',' << p << ',' << p << ',' << p
        << " spacing=" << font.spacing << ',' << font.spacing << " outline=0\n";
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base
        << " scaleW=" << font.scaleW << " scaleH=" << font.scaleH
        << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    out << "page id=0 file=\"" << font.pageFile << "\"\n";
    out << "chars count=" << font.chars.size() << '\n';
    for (const BmChar& c : font.chars) {
        // The cast prints the code point as a decimal number, so the letter A is written as id=65.
        out << "char id=" << std::uint32_t(c.id) << " x=" << c.x << " y=" << c.y
            << " width=" << c.width << " height=" << c.height
            << " xoffset=" << c.xoffset << " yoffset=" << c.yoffset
            << " xadvance=" << c.xadvance << " page=0 chnl=15\n";
    }
    out << "kernings count=" << font.kernings.size() << '\n';
    for (const BmKerning& k : font.kernings) {
        out << "kerning first=" << std::uint32_t(k.first) << " second=" << std::uint32_t(k.second)
            << " amount=" << k.amount << '\n';
    }
    return out.str();
}

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// Splits `tag key=value key="quoted value" …` into the tag and its fields.
std::pair<std::string, Fields> splitLine(std::string_view line) {
    std::size_t i = 0;
    auto skipBlanks = [&] { while (i < line.size() && line[i] == ' ') ++i; };
    skipBlanks();
    std::size_t tagEnd = line.find(' ', i);
    // Without a blank after the tag, tagEnd is npos and substr clamps the count to the end of the
    // line. A blank line gives an empty tag and no fields.
    std::string tag(line.substr(i, tagEnd - i));
    i = tagEnd == std::string_view::npos ? line.size() : tagEnd;
    Fields fields;
    while (true) {
        skipBlanks();
        if (i >= line.size()) break;
        std::size_t equals = line.find('=', i);
        if (equals == std::string_view::npos) throw std::runtime_error("field without value: " + std::string(line));
        std::string key(line.substr(i, equals - i));
        i = equals + 1;
        std::string value;
        // Quoted values may hold blanks and equals signs, so they run to the next quote; there is
        // no escape for a quote inside.
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw std::runtime_error("unclosed quote: " + std::string(line));
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            std::size_t end = line.find(' ', i);
            value = line.substr(i, end - i);
            i = end == std::string_view::npos ? line.size() : end;
        }
        // When a key is repeated, the last value wins.
        fields[key] = value;
    }
    return {tag, fields};
}

// Reads a required integer field. The whole text has to be consumed, so "12px", an empty value and
// a number outside the int range all throw, as does a missing key; a leading minus is accepted.
int number(const Fields& fields, std::string_view key) {
    auto found = fields.find(key);
    if (found == fields.end()) throw std::runtime_error("missing field " + std::string(key));
    const std::string& text = found->second;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("field " + std::string(key) + " is not a number: " + text);
    }
    return value;
}

// Takes the first entry of a comma-separated list: "4,4,4,4" gives 4, and a value without a comma
// is used whole. Unlike number, a missing field counts as 0, but a present one that is not a
// number still throws.
int firstOfList(const Fields& fields, std::string_view key) {
    auto found = fields.find(key);
    if (found == fields.end()) return 0;
    // A one-field map lets number do the conversion and name the right key in its error.
    Fields single{{std::string(key), found->second.substr(0, found->second.find(','))}};
    return number(single, key);
}

} // namespace

BmFont parseBmFont(std::string_view text) {
    BmFont font;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file on the line. It would stick to the
        // last value, and "amount=-1\r" would then be rejected as a number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Every line is split before its tag is looked at, so a malformed line throws even under
        // an unused tag. Tags without a branch, such as chars and kernings, are then skipped;
        // their counts are not compared with the entries read.
        auto [tag, fields] = splitLine(line);
        if (tag == "info") {
            // Indexing the map turns a missing face into an empty string, whereas a missing size
            // throws.
            font.face = fields["face"];
            font.size = number(fields, "size");
            font.padding = firstOfList(fields, "padding");
            font.spacing = firstOfList(fields, "spacing");
        } else if (tag == "common") {
            font.lineHeight = number(fields, "lineHeight");
            font.base = number(fields, "base");
            font.scaleW = number(fields, "scaleW");
            font.scaleH = number(fields, "scaleH");
        } else if (tag == "page") {
            font.pageFile = fields["file"];
        } else if (tag == "char") {
            font.chars.push_back({char32_t(number(fields, "id")), number(fields, "x"), number(fields, "y"),
                                  number(fields, "width"), number(fields, "height"), number(fields, "xoffset"),
                                  number(fields, "yoffset"), number(fields, "xadvance")});
        } else if (tag == "kerning") {
            font.kernings.push_back({char32_t(number(fields, "first")), char32_t(number(fields, "second")),
                                     number(fields, "amount")});
        }
    }
    return font;
}

} // namespace fontgen
