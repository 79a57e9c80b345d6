/*
 * Checks the atlas descriptors on disk against the art catalogue, once for each bundle. One test
 * pairs regions with catalogue members by position and compares names and sizes; the other checks
 * bounds and the spacing between regions. Both read the XML afresh through one helper and share no
 * state, and a last test checks the spacing rule itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/textures/ArtCatalogue.hpp"

using game::ArtBundle;
using game::ArtCatalogue;

namespace {

struct Region {
    std::string name;
    double x, y, width, height;
};

// Being clear along one axis is enough, and a distance of exactly `gap` passes. A NaN coordinate
// makes its comparisons false, so it cannot count as clear on that axis.
bool separated(const Region& a, const Region& b, double gap) {
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
           b.y + b.height + gap <= a.y;
}

std::vector<Region> readDescriptor(ArtBundle bundle) {
    // The first character is dropped because joining a path that starts with a slash would replace
    // the assets directory instead of extending it.
    std::filesystem::path file = std::filesystem::path(WAXMOOR_ASSETS_DIR) / ArtCatalogue::descriptorPath(bundle).substr(1);
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(file.c_str())) << file;
    std::vector<Region> regions;
    for (pugi::xml_node node : document.document_element().children("SubTexture")) {
        // NAN stands for a missing attribute because the range checks then fail; a default of 0
        // would let a missing x or y pass as a valid position.
        regions.push_back({node.attribute("name").value(), node.attribute("x").as_double(NAN),
                           node.attribute("y").as_double(NAN), node.attribute("width").as_double(NAN),
                           node.attribute("height").as_double(NAN)});
    }
    return regions;
}

class AtlasDescriptor : public testing::TestWithParam<ArtBundle> {};

TEST_P(AtlasDescriptor, HasOneLargeEnoughRegionPerMemberInMemberOrder) {
    std::vector<Region> regions = readDescriptor(GetParam());
    auto members = ArtCatalogue::atlasMembers(GetParam());
    // This has to stop the test on a mismatch, since the loop indexes `regions` by the member
    // count.
    ASSERT_EQ(regions.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const Region& region = regions[i];
        EXPECT_EQ(region.name, members[i]->name);
        EXPECT_GE(region.width, members[i]->width) << region.name;
        EXPECT_GE(region.height, members[i]->height) << region.name;
        // Together with the lower bound this allows less than one unit of rounding up: for a
        // member 31.5 wide, 32 passes and 32.5 fails.
        EXPECT_LT(region.width, members[i]->width + 1) << region.name << " wastes space";
        EXPECT_LT(region.height, members[i]->height + 1) << region.name << " wastes space";
    }
}

TEST_P(AtlasDescriptor, RegionsArePaddedApartAndWithinTheLargestTexture) {
    std::vector<Region> regions = readDescriptor(GetParam());
    ASSERT_FALSE(regions.empty());
    for (size_t i = 0; i < regions.size(); ++i) {
        const Region& a = regions[i];
        EXPECT_GE(a.x, 0) << a.name;
        EXPECT_GE(a.y, 0) << a.name;
        EXPECT_LE(a.x + a.width, 2048) << a.name;
        EXPECT_LE(a.y + a.height, 2048) << a.name;
        // Starting at i + 1 tests each pair once, which is enough because the rule is the same in
        // both directions.
        for (size_t j = i + 1; j < regions.size(); ++j) {
            EXPECT_TRUE(separated(a, regions[j], 2)) << a.name << " and " << regions[j].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bundles, AtlasDescriptor,
                         testing::Values(ArtBundle::Menu, ArtBundle::Common, ArtBundle::Game),
                         [](const testing::TestParamInfo<ArtBundle>& info) {
                             // The text becomes part of the test's name, so it must differ between
                             // bundles and hold only characters GoogleTest accepts there.
                             return std::string(ArtCatalogue::atlasId(info.param));
                         });

// The checks above must be able to fail: two regions one unit apart are too close, and a region
// that touches another overlaps it once padding counts.
TEST(AtlasDescriptorPadding, TellsCloseRegionsFromPaddedOnes) {
    // The right edge is at 10, so with a gap of 2 a neighbour has to start at 12 or later: 11
    // fails and 12 just passes.
    Region a{"a", 0, 0, 10, 10};
    EXPECT_FALSE(separated(a, {"b", 11, 0, 10, 10}, 2));
    EXPECT_FALSE(separated(a, {"b", 5, 5, 10, 10}, 2));
    EXPECT_TRUE(separated(a, {"b", 12, 0, 10, 10}, 2));
    EXPECT_TRUE(separated(a, {"b", 0, 12, 10, 10}, 2));
}

}  // namespace
