/*
 * Pins down the art catalogue's table: how many drawings it has, which bundle and role the sampled
 * ones carry, and their design sizes and file paths. The tests share no state; each asks
 * ArtCatalogue's static functions afresh, so their order does not matter. Loops over the whole
 * table check what must hold for every entry, while the SizeCase rows compare chosen entries field
 * by field. Adding a drawing changes the counts here, and may change the first or last name
 * expected of a bundle.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/textures/ArtCatalogue.hpp"

using game::ArtBundle;
using game::ArtCatalogue;
using game::ArtEntry;
using game::ArtRole;

namespace {

TEST(ArtCatalogue, HoldsEveryDrawingOnceWithAUniqueFile) {
    std::set<std::string_view> names;
    std::set<std::string> paths;
    for (const ArtEntry& entry : ArtCatalogue::all()) {
        // The second part of insert's result is false when the value was there already, so a
        // repeat fails at the entry that repeats it. Names are held as views of the entries' own
        // text, paths as separate strings.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_TRUE(paths.insert(entry.path()).second) << entry.path();
    }
    // The total agrees with the next test: 29 + 14 + 55 atlas members, two single backgrounds and
    // two splash drawings make 102.
    EXPECT_EQ(names.size(), 102u);  // with the pollen's particle
}

TEST(ArtCatalogue, EachBundleHasItsMembersAndSingleTexture) {
    EXPECT_EQ(ArtCatalogue::atlasMembers(ArtBundle::Menu).size(), 29u);
    EXPECT_EQ(ArtCatalogue::atlasMembers(ArtBundle::Common).size(), 14u);
    EXPECT_EQ(ArtCatalogue::atlasMembers(ArtBundle::Game).size(), 55u);
    EXPECT_EQ(ArtCatalogue::singleTexture(ArtBundle::Menu), nullptr);
    // This must be ASSERT, because the next line reads through the pointer; EXPECT would carry on
    // and dereference null.
    ASSERT_NE(ArtCatalogue::singleTexture(ArtBundle::Common), nullptr);
    EXPECT_EQ(ArtCatalogue::singleTexture(ArtBundle::Common)->name, "MenuBackground");
    ASSERT_NE(ArtCatalogue::singleTexture(ArtBundle::Game), nullptr);
    EXPECT_EQ(ArtCatalogue::singleTexture(ArtBundle::Game)->name, "GameBackground");
    for (std::string_view splashOnly : {"CompanyLogo", "LoadingText"}) {
        const ArtEntry* entry = ArtCatalogue::find(splashOnly);
        ASSERT_NE(entry, nullptr) << splashOnly;
        EXPECT_EQ(entry->bundle, ArtBundle::None);
        EXPECT_EQ(entry->role, ArtRole::SplashOnly);
    }
}

TEST(ArtCatalogue, MembersKeepTheirRegistrationOrder) {
    auto menu = ArtCatalogue::atlasMembers(ArtBundle::Menu);
    EXPECT_EQ(menu.front()->name, "GameName");
    EXPECT_EQ(menu.back()->name, "BackDownButton");
    auto common = ArtCatalogue::atlasMembers(ArtBundle::Common);
    EXPECT_EQ(common.front()->name, "YourScore");
    EXPECT_EQ(common.back()->name, "CancelDownButton");
    auto game = ArtCatalogue::atlasMembers(ArtBundle::Game);
    EXPECT_EQ(game.front()->name, "AdvMarrowmootSmall");
    // Index 8 is the ninth member. A check inside the list can catch a reordering that leaves both
    // ends in place.
    EXPECT_EQ(game[8]->name, "SpiderState4");
    EXPECT_EQ(game.back()->name, "PollenStar");
}

// One expected row. The name is both the lookup key and the suffix of the generated test's name,
// so it must be unique among the rows and use only characters GoogleTest accepts there: letters,
// digits and underscores.
struct SizeCase {
    const char* name;
    const char* group;
    double width;
    double height;
    ArtBundle bundle;
    const char* path;
};

class ArtCatalogueSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(ArtCatalogueSizes, KeepsGroupSizeFractionsAndFile) {
    const SizeCase& expected = GetParam();
    const ArtEntry* entry = ArtCatalogue::find(expected.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->group, expected.group);
    // Sizes are compared exactly, with no tolerance: FlyBugState1 is 49.9995 wide and FlyBugState2
    // is 50, and rounding either one must fail.
    EXPECT_EQ(entry->width, expected.width);
    EXPECT_EQ(entry->height, expected.height);
    EXPECT_EQ(entry->bundle, expected.bundle);
    // The group becomes a folder only when there is one: PlayUpButton in "buttons" gives
    // textures/buttons/PlayUpButton.svg, while GameName without a group sits directly in textures.
    EXPECT_EQ(entry->path(), expected.path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArtCatalogueSizes,
    testing::Values(
        SizeCase{"GameName", "", 393, 260, ArtBundle::Menu, "textures/GameName.svg"},
        SizeCase{"PlayUpButton", "buttons", 300, 300, ArtBundle::Menu, "textures/buttons/PlayUpButton.svg"},
        SizeCase{"MissionOpen", "buttons", 90, 90, ArtBundle::Menu, "textures/buttons/MissionOpen.svg"},
        SizeCase{"LanguageEngActiveButton", "buttons", 170, 170, ArtBundle::Menu,
                 "textures/buttons/LanguageEngActiveButton.svg"},
        SizeCase{"YourScore", "", 309.562, 73.1313, ArtBundle::Common, "textures/YourScore.svg"},
        SizeCase{"MenuBackground", "", 768, 1360, ArtBundle::Common, "textures/MenuBackground.svg"},
        SizeCase{"TimeWaveLabel", "", 247.667, 142.333, ArtBundle::Game, "textures/TimeWaveLabel.svg"},
        SizeCase{"FlyBugState1", "characters", 49.9995, 50.0005, ArtBundle::Game,
                 "textures/characters/FlyBugState1.svg"},
        SizeCase{"FlyBugState2", "characters", 50, 50.0005, ArtBundle::Game, "textures/characters/FlyBugState2.svg"},
        SizeCase{"CaterpillarState5", "characters", 60, 24.667, ArtBundle::Game,
                 "textures/characters/CaterpillarState5.svg"},
        SizeCase{"BocekucusState3", "characters", 70, 95, ArtBundle::Game, "textures/characters/BocekucusState3.svg"},
        SizeCase{"BocekucusState4", "characters", 70, 94.9995, ArtBundle::Game,
                 "textures/characters/BocekucusState4.svg"},
        SizeCase{"Blossom", "characters", 50, 48.0283, ArtBundle::Game, "textures/characters/Blossom.svg"},
        SizeCase{"MegaKillUpButton", "buttons", 100, 100, ArtBundle::Game, "textures/buttons/MegaKillUpButton.svg"},
        SizeCase{"CompanyLogo", "", 333, 331.613, ArtBundle::None, "textures/CompanyLogo.svg"},
        SizeCase{"LoadingText", "", 283.465, 85.0391, ArtBundle::None, "textures/LoadingText.svg"}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(ArtCatalogue, FindsNothingForAnUnknownName) {
    EXPECT_EQ(ArtCatalogue::find("NoSuchDrawing"), nullptr);
    EXPECT_EQ(ArtCatalogue::find(""), nullptr);
}

TEST(ArtCatalogue, NamesAtlasesAndDescriptors) {
    EXPECT_EQ(ArtCatalogue::atlasId(ArtBundle::Menu), "MenuTextures");
    EXPECT_EQ(ArtCatalogue::descriptorPath(ArtBundle::Common), "/textures/CommonTextures.xml");
    EXPECT_EQ(ArtCatalogue::descriptorPath(ArtBundle::Game), "/textures/GameTextures.xml");
    EXPECT_EQ(ArtCatalogue::atlasId(ArtBundle::None), "");
    EXPECT_EQ(ArtCatalogue::descriptorPath(ArtBundle::None), "");
}

TEST(ArtCatalogue, CaterpillarRunsOneToFiveAndBackToTwo) {
    // The list is looked up by its accessor, not by position, so animations may be reordered
    // freely.
    for (const game::ArtAnimation& animation : ArtCatalogue::animations()) {
        if (animation.accessor != "caterpillar") {
            continue;
        }
        std::vector<std::string_view> frames(animation.frames.begin(), animation.frames.end());
        // Eight frames: 1 to 5, then 4, 3, 2. State1 is not repeated at the end, so playing the
        // list again from the start shows no frame twice in a row.
        EXPECT_EQ(frames, (std::vector<std::string_view>{"CaterpillarState1", "CaterpillarState2",
                                                          "CaterpillarState3", "CaterpillarState4",
                                                          "CaterpillarState5", "CaterpillarState4",
                                                          "CaterpillarState3", "CaterpillarState2"}));
        // Returning on the first match leaves the failure below for the case where the loop ends
        // without one.
        return;
    }
    FAIL() << "no caterpillar list";
}

TEST(ArtCatalogue, EveryAnimationFrameIsARegionOfTheGameAtlas) {
    EXPECT_EQ(ArtCatalogue::animations().size(), 10u);
    for (const game::ArtAnimation& animation : ArtCatalogue::animations()) {
        // An empty list would pass the inner loop without a single check, so it has to be ruled
        // out here.
        EXPECT_FALSE(animation.frames.empty()) << animation.accessor;
        for (std::string_view frame : animation.frames) {
            const ArtEntry* entry = ArtCatalogue::find(frame);
            ASSERT_NE(entry, nullptr) << frame;
            EXPECT_EQ(entry->bundle, ArtBundle::Game) << frame;
            EXPECT_EQ(entry->role, ArtRole::AtlasMember) << frame;
        }
    }
}

}  // namespace
