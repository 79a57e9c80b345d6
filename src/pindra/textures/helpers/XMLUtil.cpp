/*
 * Scales the regions of an XML atlas descriptor in place, measures the area they span and writes
 * the descriptor out as text.
 */
#include "pindra/textures/helpers/XMLUtil.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/internal/PindraAccess.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pindra {

namespace {

constexpr const char* SCALED_ATTRIBUTES[] = {"x", "y", "width", "height", "frameX", "frameY", "frameHeight", "frameWidth"};

// Absent or unreadable values count as 0.
double number(const pugi::xml_node& node, const char* name) {
    const double value = node.attribute(name).as_double(0);
    return std::isfinite(value) ? value : 0;
}

// At 17 significant digits a double survives the trip through text: 12.5 gives "12.5", 0.1 gives
// "0.10000000000000001".
std::string shortest(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

}  // namespace

// Each call multiplies the values already there, so a second call on one document scales it twice.
pugi::xml_document& XMLUtil::adjustAtlasXML(pugi::xml_document& descriptor) {
    const double t = internal::PindraAccess::textureScale(Pindra::current());
    for (pugi::xml_node region : descriptor.document_element().children("SubTexture")) {
        for (const char* name : SCALED_ATTRIBUTES) {
            pugi::xml_attribute attribute = region.attribute(name);
            // Absent attributes are skipped, not added.
            if (attribute) attribute.set_value(shortest(attribute.as_double(0) * t).c_str());
        }
    }
    return descriptor;
}

// Regions at x 0, width 100 and x 90, width 20 give a width of 110.
XMLUtil::Extent XMLUtil::atlasExtent(const pugi::xml_document& descriptor) {
    Extent extent;
    for (const pugi::xml_node region : descriptor.document_element().children("SubTexture")) {
        extent.width = std::max(extent.width, number(region, "x") + number(region, "width"));
        extent.height = std::max(extent.height, number(region, "y") + number(region, "height"));
    }
    return extent;
}

std::string XMLUtil::toText(const pugi::xml_document& descriptor) {
    std::ostringstream out;
    descriptor.save(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace pindra
