#pragma once

#include <pugixml.hpp>

#include <string>

namespace pindra {

class XMLUtil {
public:
    XMLUtil() = delete;

    // Scales every `SubTexture` region of an atlas descriptor in place by the texture scale: x, y,
    // width, height and the trim frame, where present. Nothing is rounded.
    static pugi::xml_document& adjustAtlasXML(pugi::xml_document& descriptor);

    // The size that holds every `SubTexture` region: the largest x + width and y + height,
    // starting from 0.
    struct Extent {
        double width = 0;
        double height = 0;
    };
    static Extent atlasExtent(const pugi::xml_document& descriptor);

    static std::string toText(const pugi::xml_document& descriptor);
};

}  // namespace pindra
