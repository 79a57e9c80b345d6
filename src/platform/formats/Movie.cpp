/*
 * Turns a movie's XML text into a list of drawings, one for each frame element directly under the
 * root. Each frame's SVG is serialised back to text for the drawing parser, and the movie's size
 * is settled last because it may come from the first drawing.
 */
#include "platform/formats/Movie.hpp"

#include "platform/formats/Refusal.hpp"

#include <pugixml.hpp>

#include <cmath>
#include <sstream>

namespace platform {

namespace {

// The movie's size when it gives one, else the first frame's.
double sizeOf(const pugi::xml_node& root, const char* attribute, double fallback) {
    // A missing attribute yields NAN, which fails the finite test, so it takes the fallback just
    // as zero, negative or infinite sizes do.
    const double value = root.attribute(attribute).as_double(NAN);
    return std::isfinite(value) && value > 0 ? value : fallback;
}

std::string markupOf(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

std::optional<Movie> Movie::parse(const std::string& text, const std::string& name, std::string* error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(text.c_str());
    if (!parsed) return formats::refuse(error, std::string("the movie is not XML: ") + parsed.description());
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "movie") return formats::refuse(error, "the root element is not a movie");
    Movie movie;
    movie.name_ = name;
    // A movie without a format attribute counts as the stepped format.
    movie.format_ = root.attribute("format").as_int(STEPPED_FORMAT);
    if (movie.format_ != STEPPED_FORMAT && movie.format_ != OLDER_FORMAT)
        return formats::refuse(error, "unknown movie format " + std::to_string(movie.format_));
    int index = 0;
    for (const pugi::xml_node frame : root.children("frame")) {
        // Frames are numbered from 0, so a movie named "intro" has "intro#0" first.
        const std::string frameName = name + "#" + std::to_string(index++);
        movie.frames_.push_back(VectorDrawing::fromSvgText(markupOf(frame.child("svg")), frameName));
    }
    const auto first = movie.firstFrame();
    movie.width_ = sizeOf(root, "width", first ? first->designWidth() : 0);
    movie.height_ = sizeOf(root, "height", first ? first->designHeight() : 0);
    return movie;
}

}  // namespace platform
