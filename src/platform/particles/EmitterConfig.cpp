#include "platform/particles/ParticleEmitter.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

struct NumberAttribute {
    const char* name;
    double EmitterConfig::*field;
    bool required = false;
};

struct NumberElement {
    const char* name;
    std::vector<NumberAttribute> attributes;
};

const std::vector<NumberElement>& numberElements() {
    using C = EmitterConfig;
    static const std::vector<NumberElement> elements = {
        {"position", {{"x", &C::x}, {"y", &C::y}, {"xVariance", &C::xVariance}, {"yVariance", &C::yVariance}}},
        {"emission", {{"rate", &C::emissionRate, true}, {"duration", &C::duration}}},
        {"lifespan", {{"value", &C::lifespan, true}, {"variance", &C::lifespanVariance}}},
        {"speed", {{"value", &C::speed}, {"variance", &C::speedVariance}}},
        {"angle", {{"value", &C::angle}, {"variance", &C::angleVariance}}},
        {"gravity", {{"x", &C::gravityX}, {"y", &C::gravityY}}},
        {"startSize", {{"value", &C::startSize}, {"variance", &C::startSizeVariance}}},
        {"endSize", {{"value", &C::endSize}, {"variance", &C::endSizeVariance}}},
        {"startRotation", {{"value", &C::startRotation}, {"variance", &C::startRotationVariance}}},
        {"endRotation", {{"value", &C::endRotation}, {"variance", &C::endRotationVariance}}},
    };
    return elements;
}

struct ColorElement {
    const char* name;
    ParticleColor EmitterConfig::*field;
};

constexpr ColorElement COLOR_ELEMENTS[] = {
    {"startColor", &EmitterConfig::startColor},
    {"startColorVariance", &EmitterConfig::startColorVariance},
    {"endColor", &EmitterConfig::endColor},
    {"endColorVariance", &EmitterConfig::endColorVariance},
};

constexpr int MAX_PARTICLES_LIMIT = 10000;

class ConfigReader {
public:
    std::optional<EmitterConfig> read(const std::string& xml) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
        const pugi::xml_node root = document.document_element();
        if (!parsed) fail(std::string("not well-formed XML: ") + parsed.description());
        else if (std::strcmp(root.name(), "emitter") != 0) fail("the root element is not <emitter>");
        else if (readRoot(root) && readElements(root) && checkRequired(root) && checkRanges()) return config_;
        return std::nullopt;
    }

    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    bool number(const pugi::xml_attribute attribute, const std::string& where, double& out) {
        const std::string text = attribute.value();
        const char* end = text.data() + text.size();
        const auto [ptr, code] = std::from_chars(text.data(), end, out);
        if (code == std::errc() && ptr == end && std::isfinite(out)) return true;
        return fail(where + " \"" + attribute.name() + "\" is not a number: \"" + text + "\"");
    }

    bool readRoot(const pugi::xml_node root) {
        for (const pugi::xml_attribute attribute : root.attributes()) {
            const std::string name = attribute.name();
            if (name == "texture") {
                config_.texture = attribute.value();
            } else if (name == "maxParticles") {
                double value = 0;
                if (!number(attribute, "<emitter>", value)) return false;
                if (value < 1 || value > MAX_PARTICLES_LIMIT || value != std::floor(value)) {
                    return fail("<emitter> \"maxParticles\" must be a whole number from 1 to " + std::to_string(MAX_PARTICLES_LIMIT));
                }
                config_.maxParticles = int(value);
            } else {
                return fail("<emitter> has an unknown attribute \"" + name + "\"");
            }
        }
        if (config_.texture.empty()) {
            return fail("<emitter> names no \"texture\"");
        }
        return true;
    }

    bool readElements(const pugi::xml_node root) {
        for (const pugi::xml_node element : root.children())
            if (element.type() == pugi::node_element && !readElement(element)) return false;
        return true;
    }

    bool readElement(const pugi::xml_node element) {
        const std::string name = element.name();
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
            if (!number(attribute, where, config_.*known->field)) return false;
        }
        return true;
    }

    bool readColor(const pugi::xml_node element, ParticleColor& color) {
        const std::string where = "<" + std::string(element.name()) + ">";
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string name = attribute.name();
            float* channel = name == "r" ? &color.r : name == "g" ? &color.g : name == "b" ? &color.b
                           : name == "a" ? &color.a : nullptr;
            if (!channel) {
                return fail(where + " has an unknown attribute \"" + name + "\"");
            }
            double value = 0;
            if (!number(attribute, where, value)) return false;
            if (value < 0 || value > 1) {
                return fail(where + " \"" + name + "\" must lie between 0 and 1");
            }
            *channel = float(value);
        }
        return true;
    }

    bool checkRequired(const pugi::xml_node root) {
        for (const NumberElement& kind : numberElements()) {
            for (const NumberAttribute& attribute : kind.attributes) {
                if (attribute.required && !root.child(kind.name).attribute(attribute.name)) {
                    return fail("<" + std::string(kind.name) + "> with \"" + attribute.name + "\" is required");
                }
            }
        }
        return true;
    }

    bool checkRanges() {
        const EmitterConfig& c = config_;
        if (c.emissionRate < 0) return fail("the emission rate must not be negative");
        if (c.lifespan <= 0) return fail("the lifespan must be positive");
        const double variances[] = {c.xVariance, c.yVariance, c.lifespanVariance, c.speedVariance, c.angleVariance,
                                    c.startSizeVariance, c.endSizeVariance, c.startRotationVariance,
                                    c.endRotationVariance};
        for (const double variance : variances)
            if (variance < 0) return fail("variances must not be negative");
        if (c.startSize < 0 || c.endSize < 0) return fail("sizes must not be negative");
        return true;
    }

    EmitterConfig config_;
    std::string error_;
};

}  // namespace

std::optional<EmitterConfig> EmitterConfig::parse(const std::string& xml, std::string* error) {
    ConfigReader reader;
    auto config = reader.read(xml);
    if (!config && error) *error = reader.error();
    return config;
}

}  // namespace platform
