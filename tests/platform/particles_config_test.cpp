/*
 * Checks EmitterConfig::parse(), which turns an XML emitter description into settings, or gives a
 * result that tests false and an error text. A fixture file is compared field by field, a short
 * description shows that omitted settings keep the values of a default-constructed config, and a
 * table of faulty descriptions must be refused with a message that names the fault.
 */
#include "platform/particles/ParticleEmitter.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace platform {
namespace {

// The macro has to be a string literal, since the path is joined by literal concatenation. A file
// that cannot be opened gives an empty string, not an error.
std::string readFixture(const std::string& name) {
    std::ifstream in(WAXMOOR_SOURCE_DIR "/tests/platform/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EmitterConfig, ReadsEveryField) {
    std::string error;
    const auto config = EmitterConfig::parse(readFixture("particles_pollen.xml"), &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->texture, "pollen_star.png");
    EXPECT_EQ(config->maxParticles, 60);
    EXPECT_EQ(config->xVariance, 12);
    EXPECT_EQ(config->yVariance, 12);
    EXPECT_EQ(config->emissionRate, 25);
    EXPECT_EQ(config->duration, -1);
    // Exact comparison holds for 1.2 only if the text is read to the same double as the compiler's
    // literal; the colour channels are floats and are compared with a small tolerance.
    EXPECT_EQ(config->lifespan, 1.2);
    EXPECT_EQ(config->lifespanVariance, 0.4);
    EXPECT_EQ(config->speed, 18);
    EXPECT_EQ(config->speedVariance, 8);
    EXPECT_EQ(config->angle, 270);
    EXPECT_EQ(config->angleVariance, 180);
    EXPECT_EQ(config->gravityY, 10);
    EXPECT_EQ(config->startSize, 6);
    EXPECT_EQ(config->endSize, 8);
    EXPECT_EQ(config->startSizeVariance, 1);
    EXPECT_EQ(config->endRotation, 90);
    EXPECT_EQ(config->endRotationVariance, 45);
    EXPECT_FLOAT_EQ(config->startColor.g, 0.92f);
    EXPECT_FLOAT_EQ(config->startColorVariance.b, 0.1f);
    EXPECT_FLOAT_EQ(config->endColor.a, 0);
    EXPECT_FLOAT_EQ(config->endColor.b, 0.7f);
}

TEST(EmitterConfig, LeavesWhatIsNotGivenAtItsDefault) {
    std::string error;
    const auto config = EmitterConfig::parse(
        "<emitter texture='dot.png'><emission rate='5'/><lifespan value='2'/></emitter>", &error);
    ASSERT_TRUE(config) << error;
    // The expected values come from the type itself, so a changed default needs no change here.
    // The text gives emission and lifespan because the parser refuses a description without them.
    const EmitterConfig defaults;
    EXPECT_EQ(config->emissionRate, 5);
    EXPECT_EQ(config->lifespan, 2);
    EXPECT_EQ(config->maxParticles, defaults.maxParticles);
    EXPECT_EQ(config->duration, defaults.duration);
    EXPECT_EQ(config->startSize, defaults.startSize);
    EXPECT_FLOAT_EQ(config->startColor.a, defaults.startColor.a);
}

// The label what is printed when a case fails; message is a fragment that the parser's error has
// to contain, not the whole text.
struct BadEmitter {
    const char* what;
    std::string body;  // inside <emitter texture='dot.png'> … </emitter> unless it starts with '!'
    const char* message;
};

TEST(EmitterConfig, RefusesFaultyDescriptions) {
    // The two required elements, put into a case so that it has no fault but the one it is about.
    const std::string needed = "<emission rate='5'/><lifespan value='1'/>";
    // Numeric cases sit outside the accepted ranges: a rate may lie from 0 to 10000, so -1, 1e12
    // and 1e300 are refused, while a lifespan must lie above 0, so 0 itself is refused as well as
    // 1e9, past the upper bound of 3600.
    const std::vector<BadEmitter> cases = {
        {"not XML", "!<emitter texture='dot.png'><emission", "well-formed"},
        {"other root", "!<particles texture='dot.png'/>", "<emitter>"},
        {"no texture", "!<emitter>" + needed + "</emitter>", "texture"},
        {"unknown root attribute", "!<emitter texture='dot.png' colour='red'>" + needed + "</emitter>", "colour"},
        {"bad capacity", "!<emitter texture='dot.png' maxParticles='2.5'>" + needed + "</emitter>", "maxParticles"},
        {"no emission", "<lifespan value='1'/>", "<emission>"},
        {"no lifespan", "<emission rate='5'/>", "<lifespan>"},
        {"unknown element", needed + "<wind x='1'/>", "<wind>"},
        {"unknown attribute", needed + "<speed value='1' varience='2'/>", "varience"},
        {"not a number", needed + "<gravity x='1' y='down'/>", "down"},
        {"number with junk", needed + "<gravity x='1px'/>", "1px"},
        {"negative rate", "<emission rate='-1'/><lifespan value='1'/>", "rate"},
        {"zero lifespan", "<emission rate='1'/><lifespan value='0'/>", "lifespan"},
        {"negative variance", needed + "<speed value='1' variance='-2'/>", "variance"},
        {"negative size", needed + "<endSize value='-3'/>", "<endSize> \"value\" must lie from 0 to 16384, got -3"},
        // Past the float-to-integer conversion of the emission count.
        {"overflowing rate", "<emission rate='1e300'/><lifespan value='1'/>", "<emission> \"rate\" must lie from 0 to 10000, got 1e300"},
        // Some 1.6e10 particles due in one frame.
        {"endless rate", "<emission rate='1e12'/><lifespan value='1'/>", "<emission> \"rate\""},
        {"endless lifespan", "<emission rate='1'/><lifespan value='1e9'/>", "<lifespan> \"value\" must lie above 0 to 3600"},
        {"huge size", needed + "<startSize value='1e7'/>", "<startSize> \"value\""},
        {"huge spread", needed + "<position xVariance='1e30'/>", "<position> \"xVariance\""},
        {"huge speed", needed + "<speed value='-1e9'/>", "<speed> \"value\""},
        {"huge gravity", needed + "<gravity y='1e200'/>", "<gravity> \"y\""},
        {"huge angle", needed + "<angle variance='1e20'/>", "<angle> \"variance\""},
        {"huge rotation", needed + "<endRotation value='1e20'/>", "<endRotation> \"value\""},
        {"huge duration", "<emission rate='1' duration='1e12'/><lifespan value='1'/>", "<emission> \"duration\""},
        {"too many particles", "!<emitter texture='dot.png' maxParticles='1e300'>" + needed + "</emitter>", "maxParticles"},
        {"colour out of range", needed + "<startColor r='1.5'/>", "between 0 and 1"},
        {"unknown channel", needed + "<endColor x='1'/>", "\"x\""},
    };
    for (const BadEmitter& c : cases) {
        // front() needs a non-empty body. After '!' the rest is the whole document; otherwise a
        // correct root element with its texture is put around the body, so the fault lies inside
        // it.
        const std::string xml =
            c.body.front() == '!' ? c.body.substr(1) : "<emitter texture='dot.png'>" + c.body + "</emitter>";
        // A new string for each case, so an earlier message cannot satisfy the search below.
        std::string error;
        EXPECT_FALSE(EmitterConfig::parse(xml, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace platform
