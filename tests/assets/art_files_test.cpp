/*
 * Checks the SVG file behind each catalogue entry, one generated test per drawing and check. The
 * first check reads the file as plain XML and compares the root's size attributes with the
 * catalogue, then walks the tree for forbidden elements and references. The second loads the same
 * file through librsvg, measures the drawn area against the design box and fails on any message
 * the library logged meanwhile. Both take their entries from everyDrawing, so a new catalogue
 * entry is covered without a change here.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include "art_entries.hpp"
#include "game/textures/ArtCatalogue.hpp"

namespace fs = std::filesystem;
using game::ArtEntry;
using art_entries::everyDrawing;
using art_entries::fileOf;

namespace {

// Without a precision, to_chars writes the fewest digits that read back as the same double: 300
// gives "300" and 73.1313 gives "73.1313". It adds no terminating zero, so the string's end comes
// from result.ptr.
std::string shortest(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Collects every GLib message librsvg logs while it lives.
class RsvgMessages {
public:
    // GLib keeps this object's address until the destructor removes the handler, so the object
    // must stay in place while it listens.
    RsvgMessages() {
        handler_ = g_log_set_handler("librsvg", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), collect, this);
    }
    ~RsvgMessages() { g_log_remove_handler("librsvg", handler_); }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    // Static because GLib calls a plain C function; self is the pointer handed over at
    // registration.
    static void collect(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
        static_cast<RsvgMessages*>(self)->messages_.emplace_back(message);
    }
    guint handler_;
    std::vector<std::string> messages_;
};

// Names of elements and references a drawing must not carry: words must be shapes, and nothing
// may run or pull in outside or raster content.
void findForbidden(const pugi::xml_node& node, std::vector<std::string>& found) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        std::string name = child.name();
        if (name == "text" || name == "tspan" || name == "script" || name == "image" || name == "foreignObject" ||
            name == "use" || name == "style") {
            found.push_back("<" + name + ">");
        }
        for (pugi::xml_attribute attribute : child.attributes()) {
            std::string key = attribute.name();
            std::string value = attribute.value();
            // A reference starting with # points inside the same document and is allowed.
            bool outsideReference = (key == "href" || key == "xlink:href") && !value.starts_with("#");
            // Only a value that begins with url(# passes: fill="url(#a)" is accepted, but
            // style="fill:url(#a)" is reported because the url does not come first.
            bool outsideUrl = value.find("url(") != std::string::npos && !value.starts_with("url(#");
            if (key.starts_with("on") || outsideReference || outsideUrl) {
                found.push_back(name + " " + key + "=\"" + value + "\"");
            }
        }
        findForbidden(child, found);
    }
}

class ArtFile : public testing::TestWithParam<const ArtEntry*> {};

TEST_P(ArtFile, DeclaresItsDesignSizeAndCarriesNoForbiddenContent) {
    const ArtEntry& entry = *GetParam();
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(fileOf(entry).c_str());
    ASSERT_TRUE(parsed) << fileOf(entry) << ": " << parsed.description();
    pugi::xml_node root = document.document_element();
    EXPECT_STREQ(root.name(), "svg");
    // The attribute's text must match, not just its number: "300.0" fails for a width of 300.
    EXPECT_EQ(root.attribute("width").value(), shortest(entry.width));
    EXPECT_EQ(root.attribute("height").value(), shortest(entry.height));
    EXPECT_EQ(root.attribute("viewBox").value(), "0 0 " + shortest(entry.width) + " " + shortest(entry.height));
    std::vector<std::string> forbidden;
    findForbidden(root, forbidden);
    EXPECT_TRUE(forbidden.empty()) << testing::PrintToString(forbidden);
}

TEST_P(ArtFile, ParsesCleanlyAndDrawsInsideItsBox) {
    const ArtEntry& entry = *GetParam();
    // Listening starts before the file is loaded, so that messages from parsing are caught as well
    // as those from measuring.
    RsvgMessages messages;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(fileOf(entry).c_str(), &error);
    ASSERT_NE(handle, nullptr) << (error ? error->message : "unreadable");

    gdouble width = 0, height = 0;
    ASSERT_TRUE(rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height));
    // librsvg keeps lengths in single precision.
    EXPECT_NEAR(width, entry.width, 1e-4);
    EXPECT_NEAR(height, entry.height, 1e-4);

    RsvgRectangle viewport{0, 0, entry.width, entry.height};
    RsvgRectangle ink{}, logical{};
    ASSERT_TRUE(rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, &ink, &logical, &error))
        << (error ? error->message : "");
    // Half a unit of slack: antialiasing reaches no further.
    constexpr double slack = 0.5;
    EXPECT_GE(ink.x, -slack);
    EXPECT_GE(ink.y, -slack);
    // For a drawing 90 units wide the ink may reach 90.5 on the right.
    EXPECT_LE(ink.x + ink.width, entry.width + slack);
    EXPECT_LE(ink.y + ink.height, entry.height + slack);
    // Something is drawn, and it fills a fair part of the box.
    EXPECT_GT(ink.width * ink.height, 0.25 * entry.width * entry.height);
    g_object_unref(handle);
    g_clear_error(&error);
    EXPECT_TRUE(messages.messages().empty()) << testing::PrintToString(messages.messages());
}

// The parameters are pointers into the catalogue, so its entries must stay in place for the whole
// run.
INSTANTIATE_TEST_SUITE_P(Catalogue, ArtFile, testing::ValuesIn(everyDrawing()),
                         [](const testing::TestParamInfo<const ArtEntry*>& info) {
                             return std::string(info.param->name);
                         });

}  // namespace
