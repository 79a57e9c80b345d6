#pragma once

#include "BmFontFile.hpp"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace fontgen {

struct Colour {
    double r = 0, g = 0, b = 0;
    static Colour fromRgb(std::uint32_t rgb) {
        return {double(rgb >> 16 & 0xFF) / 255.0, double(rgb >> 8 & 0xFF) / 255.0, double(rgb & 0xFF) / 255.0};
    }
};

// A picture of texts drawn with a bitmap font the way a text field draws
// them: glyph rectangles from the page, tinted, kerned, scaled to a pixel
// size, with line breaks and word wrapping. For looking at the font.
class PreviewSheet {
public:
    // Throws std::runtime_error when the descriptor or its page cannot be read.
    PreviewSheet(const std::filesystem::path& descriptorFile, int width);
    ~PreviewSheet();
    PreviewSheet(const PreviewSheet&) = delete;
    PreviewSheet& operator=(const PreviewSheet&) = delete;

    // Adds a band holding the text at the given pixel size.
    void addText(const std::string& utf8, double pixelSize, Colour ink, Colour background);

    // Characters asked for that the font lacks.
    const std::set<char32_t>& missing() const { return missing_; }

    // Throws std::runtime_error when the file cannot be written.
    void save(const std::filesystem::path& file) const;

private:
    struct Stamp {
        const BmChar* glyph;
        double x, y, scale;
        Colour ink;
    };
    struct Band {
        double top, height;
        Colour background;
    };

    const BmChar* find(char32_t c) const;
    double advanceOf(const std::vector<char32_t>& word, double scale) const;
    int kerning(char32_t first, char32_t second) const;
    std::vector<std::vector<char32_t>> wrap(const std::vector<char32_t>& line, double scale) const;

    BmFont font_;
    cairo_surface_t* page_ = nullptr;
    int width_;
    double margin_ = 24;
    double cursorY_ = 0;
    std::vector<Stamp> stamps_;
    std::vector<Band> bands_;
    std::set<char32_t> missing_;
};

} // namespace fontgen
