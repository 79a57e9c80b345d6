// Prints the outline of a line of text in an outline font as SVG path data, for letters that the
// drawings carry as shapes. Output: the advance width on the first line, the path on the second;
// units are the requested size, baseline at y 0, y growing downwards.
//
//   glyph-paths FONT_FILE SIZE TEXT

#include <cstdio>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

struct PathWriter {
    std::string d;
    double scale = 1;  // font units (26.6 at the loaded size) to output units
    double offsetX = 0;

    void point(const char* command, const FT_Vector* p) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s%.2f %.2f", command, offsetX + p->x * scale, -p->y * scale);
        d += buffer;
    }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* writer = static_cast<PathWriter*>(user);
    if (!writer->d.empty()) {
        writer->d += "Z";
    }
    writer->point("M", to);
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    static_cast<PathWriter*>(user)->point("L", to);
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* writer = static_cast<PathWriter*>(user);
    writer->point("Q", control);
    writer->point(" ", to);
    return 0;
}

int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    auto* writer = static_cast<PathWriter*>(user);
    writer->point("C", control1);
    writer->point(" ", control2);
    writer->point(" ", to);
    return 0;
}

// Decodes one UTF-8 code point and advances `i`.
char32_t nextCodePoint(const std::string& text, size_t& i) {
    auto byte = static_cast<unsigned char>(text[i++]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (; extra > 0 && i < text.size(); --extra) {
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: glyph-paths FONT_FILE SIZE TEXT\n");
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "glyph-paths: cannot open %s\n", argv[1]);
        return 1;
    }
    const double size = std::stod(argv[2]);
    FT_Set_Char_Size(face, 0, 64 * 64, 72, 72);  // outlines at 64 units per em, scaled below
    PathWriter writer;
    writer.scale = size / 64.0 / 64.0;
    const FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    const std::string text = argv[3];
    FT_UInt previous = 0;
    for (size_t i = 0; i < text.size();) {
        FT_UInt glyph = FT_Get_Char_Index(face, nextCodePoint(text, i));
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kerning);
            writer.offsetX += kerning.x * size / face->units_per_EM;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) {
            continue;
        }
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &writer);
        writer.offsetX += face->glyph->advance.x * writer.scale;
        previous = glyph;
    }
    if (!writer.d.empty()) {
        writer.d += "Z";
    }
    std::printf("%.2f\n%s\n", writer.offsetX, writer.d.c_str());
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
