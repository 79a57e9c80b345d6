/*
 * Reads the settings of a particle emitter from XML and refuses numbers outside their allowed
 * ranges. Two tables tie element and attribute names to fields of EmitterConfig, so one routine
 * serves the numeric elements and another the colours. The reader takes the root's attributes,
 * then its child elements, then checks that required values were given, stopping at the first
 * problem and keeping its message. Settings the XML leaves out keep the defaults of EmitterConfig.
 * The caller gets a complete config or none.
 */
#include "platform/particles/ParticleEmitter.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

namespace platform {

namespace {

// Every number has a range: far past anything an effect needs, near enough that no value can
// overflow a conversion or make one frame emit without end.
struct Range {
    double min, max;
    // Refuses the lower bound itself; the upper bound is always allowed.
    bool minExcluded = false;
};

constexpr double MAX_LENGTH = 16384;       // pixels: positions, sizes and their spreads
constexpr double MAX_SPEED = 100000;       // pixels per second, and per second² for gravity
constexpr double MAX_DEGREES = 3600;       // ten turns
constexpr double MAX_SECONDS = 3600;       // lifespans
constexpr double MAX_DURATION = 86400;     // a day of emission; negative: endless

// Quantities with a direction run both ways from 0, while sizes and spreads start at 0.
constexpr Range COORDINATE{-MAX_LENGTH, MAX_LENGTH};
constexpr Range SPREAD{0, MAX_LENGTH};
constexpr Range SIZE{0, MAX_LENGTH};
constexpr Range SPEED{-MAX_SPEED, MAX_SPEED};
constexpr Range SPEED_SPREAD{0, MAX_SPEED};
constexpr Range ANGLE{-MAX_DEGREES, MAX_DEGREES};
constexpr Range ANGLE_SPREAD{0, MAX_DEGREES};

struct NumberAttribute {
    const char* name;
    // A pointer to member names the field without an object; the reader applies it to its own
    // config with `.*`.
    double EmitterConfig::*field;
    Range range;
    // Also makes the enclosing element required, since the attribute cannot be present without it.
    bool required = false;
};

struct NumberElement {
    const char* name;
    std::vector<NumberAttribute> attributes;
};

const std::vector<NumberElement>& numberElements() {
    using C = EmitterConfig;
    // Built on the first call and then shared; pointers into it stay good for the whole run. In
    // the "lifespan" row the inner `true` excludes 0 from the range and the outer one makes the
    // value required. A new numeric setting needs only a row here and a field to hold it.
    static const std::vector<NumberElement> elements = {
        {"position", {{"x", &C::x, COORDINATE}, {"y", &C::y, COORDINATE}, {"xVariance", &C::xVariance, SPREAD},
                      {"yVariance", &C::yVariance, SPREAD}}},
        {"emission", {{"rate", &C::emissionRate, {0, EmitterConfig::MAX_RATE}, true}, {"duration", &C::duration, {-MAX_DURATION, MAX_DURATION}}}},
        {"lifespan", {{"value", &C::lifespan, {0, MAX_SECONDS, true}, true}, {"variance", &C::lifespanVariance, {0, MAX_SECONDS}}}},
        {"speed", {{"value", &C::speed, SPEED}, {"variance", &C::speedVariance, SPEED_SPREAD}}},
        {"angle", {{"value", &C::angle, ANGLE}, {"variance", &C::angleVariance, ANGLE_SPREAD}}},
        {"gravity", {{"x", &C::gravityX, SPEED}, {"y", &C::gravityY, SPEED}}},
        {"startSize", {{"value", &C::startSize, SIZE}, {"variance", &C::startSizeVariance, SIZE}}},
        {"endSize", {{"value", &C::endSize, SIZE}, {"variance", &C::endSizeVariance, SIZE}}},
        {"startRotation", {{"value", &C::startRotation, ANGLE}, {"variance", &C::startRotationVariance, ANGLE_SPREAD}}},
        {"endRotation", {{"value", &C::endRotation, ANGLE}, {"variance", &C::endRotationVariance, ANGLE_SPREAD}}},
    };
    return elements;
}

// A stream drops trailing zeros, so messages say 0.5 where std::to_string would say 0.500000.
std::string shortNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

struct ColorElement {
    const char* name;
    ParticleColor EmitterConfig::*field;
};

// No ranges here: colour channels share the limits 0 to 1, which readColor checks.
constexpr ColorElement COLOR_ELEMENTS[] = {
    {"startColor", &EmitterConfig::startColor},
    {"startColorVariance", &EmitterConfig::startColorVariance},
    {"endColor", &EmitterConfig::endColor},
    {"endColorVariance", &EmitterConfig::endColorVariance},
};

class ConfigReader {
public:
    std::optional<EmitterConfig> read(const std::string& xml) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
        const pugi::xml_node root = document.document_element();
        // The parse result is tested before the root's name, so broken XML is reported as such and
        // not as a wrong root. The chain after it stops at the first step that fails, which leaves
        // that step's message in place.
        if (!parsed) fail(std::string("not well-formed XML: ") + parsed.description());
        else if (std::strcmp(root.name(), "emitter") != 0) fail("the root element is not <emitter>");
        else if (readRoot(root) && readElements(root) && checkRequired(root)) return config_;
        return std::nullopt;
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so that a check can record its message and give up in one statement.
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    bool number(const pugi::xml_attribute attribute, const std::string& where, double& out) {
        const std::string text = attribute.value();
        const char* end = text.data() + text.size();
        // from_chars ignores the locale, so the decimal sign is a point everywhere.
        const auto [ptr, code] = std::from_chars(text.data(), end, out);
        // Requiring the whole text to be used refuses "1.5px", which stops at the p. Empty text
        // gives an error code, and isfinite refuses "inf" and "nan", which do parse.
        if (code == std::errc() && ptr == end && std::isfinite(out)) return true;
        return fail(where + " \"" + attribute.name() + "\" is not a number: \"" + text + "\"");
    }

    bool readRoot(const pugi::xml_node root) {
        for (const pugi::xml_attribute attribute : root.attributes()) {
            const std::string name = attribute.name();
            if (name == "texture") {
                config_.texture = attribute.value();
            } else if (name == "maxParticles") {
                // Read as a double so that 2.5 or 1e12 can be refused with a clear message before
                // the conversion to int.
                double value = 0;
                if (!number(attribute, "<emitter>", value)) return false;
                if (value < 1 || value > EmitterConfig::MAX_PARTICLES || value != std::floor(value)) {
                    return fail("<emitter> \"maxParticles\" must be a whole number from 1 to " + std::to_string(EmitterConfig::MAX_PARTICLES));
                }
                config_.maxParticles = int(value);
            } else {
                // An unknown name is an error, so a misspelt setting is reported and does not
                // quietly leave the default in force.
                return fail("<emitter> has an unknown attribute \"" + name + "\"");
            }
        }
        // Tested after the loop, as attributes may come in any order; an empty value is refused
        // like a missing one.
        if (config_.texture.empty()) {
            return fail("<emitter> names no \"texture\"");
        }
        return true;
    }

    bool readElements(const pugi::xml_node root) {
        // Comments and text between the elements are passed over. An element that appears twice is
        // read twice, the later values replacing the earlier.
        for (const pugi::xml_node element : root.children())
            if (element.type() == pugi::node_element && !readElement(element)) return false;
        return true;
    }

    bool readElement(const pugi::xml_node element) {
        const std::string name = element.name();
        // The name picks the table row, and the row decides which fields may be filled.
        for (const NumberElement& kind : numberElements())
            if (name == kind.name) return readNumbers(element, kind);
        for (const ColorElement& kind : COLOR_ELEMENTS)
            if (name == kind.name) return readColor(element, config_.*kind.field);
        return fail("unknown element <" + name + ">");
    }

    bool readNumbers(const pugi::xml_node element, const NumberElement& kind) {
        const std::string where = "<" + std::string(kind.name) + ">";
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const NumberAttribute* known = nullptr;
            for (const NumberAttribute& candidate : kind.attributes)
                if (std::strcmp(candidate.name, attribute.name()) == 0) known = &candidate;
            if (!known) return fail(where + " has an unknown attribute \"" + attribute.name() + "\"");
            // A reference into the config, so the number is stored before its range is checked.
            // That does no harm because a failure discards the whole config.
            double& value = config_.*known->field;
            if (!number(attribute, where, value)) return false;
            const Range& range = known->range;
            // A lifespan of 0 is not below its minimum of 0 but is refused through minExcluded,
            // with "must lie above 0 to 3600, got 0".
            if (value < range.min || value > range.max || (range.minExcluded && value == range.min)) {
                return fail(where + " \"" + attribute.name() + "\" must lie " + (range.minExcluded ? "above " : "from ") +
                            shortNumber(range.min) + " to " + shortNumber(range.max) + ", got " + attribute.value());
            }
        }
        return true;
    }

    bool readColor(const pugi::xml_node element, ParticleColor& color) {
        const std::string where = "<" + std::string(element.name()) + ">";
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string name = attribute.name();
            // Points at the channel to fill; null marks a name other than r, g, b or a.
            float* channel = name == "r" ? &color.r : name == "g" ? &color.g : name == "b" ? &color.b
                           : name == "a" ? &color.a : nullptr;
            if (!channel) {
                return fail(where + " has an unknown attribute \"" + name + "\"");
            }
            // Parsed as a double and narrowed to float only once it is known to lie in range.
            double value = 0;
            if (!number(attribute, where, value)) return false;
            if (value < 0 || value > 1) {
                return fail(where + " \"" + name + "\" must lie between 0 and 1");
            }
            *channel = float(value);
        }
        return true;
    }

    // An element that is absent never reaches readNumbers, so its missing value can only be
    // noticed here.
    bool checkRequired(const pugi::xml_node root) {
        for (const NumberElement& kind : numberElements()) {
            for (const NumberAttribute& attribute : kind.attributes) {
                // A missing child gives a null node, whose attribute is null as well, so one test
                // covers both a missing element and a missing attribute.
                if (attribute.required && !root.child(kind.name).attribute(attribute.name)) {
                    return fail("<" + std::string(kind.name) + "> with \"" + attribute.name + "\" is required");
                }
            }
        }
        return true;
    }

    // Filled in as elements are read and never reset, so a reader serves for one document.
    EmitterConfig config_;
    std::string error_;
};

}  // namespace

std::optional<EmitterConfig> EmitterConfig::parse(const std::string& xml, std::string* error) {
    ConfigReader reader;
    auto config = reader.read(xml);
    // `error` may be null, and it is written only on failure; after a success it keeps what it
    // held.
    if (!config && error) *error = reader.error();
    return config;
}

}  // namespace platform
