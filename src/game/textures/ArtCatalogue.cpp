/*
 * Holds the fixed table of the game's drawings and the frame lists of its animations, and answers
 * lookups on both. The arrays are compile-time constants, so nothing has to be set up first and no
 * call changes any state. A bundle and a role select the rows for registration, a name finds one
 * row, and the row itself then yields the path of its SVG file. Animations refer to drawings by
 * name alone, so a frame has to match a row's name letter for letter. Pointers and views handed
 * out stay valid for the whole run, because the arrays have static storage.
 */
#include "game/textures/ArtCatalogue.hpp"

#include <algorithm>
#include <iterator>

namespace game {

namespace {

// Each row gives name, group, width, height, bundle and role, and may end with a file that
// replaces the built path. Row order matters: atlasMembers keeps it, and the atlas is registered
// in that order. Names have to stay unique across all bundles, since find returns the first match
// and GameTextureBundle caches drawing kinds by name alone; two rows with one name would share the
// kind built for whichever was asked for first. A bundle can use at most one SingleTexture row,
// because singleTexture stops at the first.
constexpr ArtEntry catalogue[] = {
    // MenuTextures
    {"GameName", "", 393, 260, ArtBundle::Menu, ArtRole::AtlasMember},
    {"TwitterUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"TwitterDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"SoundOnUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"SoundOnDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"SoundOffUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"SoundOffDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"PlayUpButton", "buttons", 300, 300, ArtBundle::Menu, ArtRole::AtlasMember},
    {"PlayDownButton", "buttons", 300, 300, ArtBundle::Menu, ArtRole::AtlasMember},
    {"MoreUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"MoreDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"MissionsUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"MissionsDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"MissionOpen", "buttons", 90, 90, ArtBundle::Menu, ArtRole::AtlasMember},
    {"MissionCompleted", "buttons", 90, 90, ArtBundle::Menu, ArtRole::AtlasMember},
    {"LanguageUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"LanguageUaUpButton", "buttons", 170, 170, ArtBundle::Menu, ArtRole::AtlasMember},
    {"LanguageUaActiveButton", "buttons", 170, 170, ArtBundle::Menu, ArtRole::AtlasMember},
    {"LanguageRuUpButton", "buttons", 170, 170, ArtBundle::Menu, ArtRole::AtlasMember},
    {"LanguageRuActiveButton", "buttons", 170, 170, ArtBundle::Menu, ArtRole::AtlasMember},
    {"LanguageEngUpButton", "buttons", 170, 170, ArtBundle::Menu, ArtRole::AtlasMember},
    {"LanguageEngActiveButton", "buttons", 170, 170, ArtBundle::Menu, ArtRole::AtlasMember},
    {"LanguageDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"FacebookUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"FacebookDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"CreditsUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"CreditsDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"BackUpButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    {"BackDownButton", "buttons", 100, 100, ArtBundle::Menu, ArtRole::AtlasMember},
    // CommonTextures
    {"YourScore", "", 309.562, 73.1313, ArtBundle::Common, ArtRole::AtlasMember},
    {"RestartUpButton", "buttons", 100, 100, ArtBundle::Common, ArtRole::AtlasMember},
    {"RestartDownButton", "buttons", 100, 100, ArtBundle::Common, ArtRole::AtlasMember},
    {"MenuUpButton", "buttons", 100, 100, ArtBundle::Common, ArtRole::AtlasMember},
    {"MenuDownButton", "buttons", 100, 100, ArtBundle::Common, ArtRole::AtlasMember},
    {"AdvMarrowmoot", "", 500, 380, ArtBundle::Common, ArtRole::AtlasMember},
    {"AdvOmbrel", "", 500, 380, ArtBundle::Common, ArtRole::AtlasMember},
    {"AdvTazzle", "", 500, 380, ArtBundle::Common, ArtRole::AtlasMember},
    {"AdvQuindle", "", 500, 380, ArtBundle::Common, ArtRole::AtlasMember},
    {"DialogBackground", "", 600, 400, ArtBundle::Common, ArtRole::AtlasMember},
    {"ConfirmUpButton", "buttons", 100, 100, ArtBundle::Common, ArtRole::AtlasMember},
    {"ConfirmDownButton", "buttons", 100, 100, ArtBundle::Common, ArtRole::AtlasMember},
    {"CancelUpButton", "buttons", 100, 100, ArtBundle::Common, ArtRole::AtlasMember},
    {"CancelDownButton", "buttons", 100, 100, ArtBundle::Common, ArtRole::AtlasMember},
    {"MenuBackground", "", 768, 1360, ArtBundle::Common, ArtRole::SingleTexture},
    // GameTextures
    {"AdvMarrowmootSmall", "", 500, 100, ArtBundle::Game, ArtRole::AtlasMember},
    {"AdvOmbrelSmall", "", 500, 100, ArtBundle::Game, ArtRole::AtlasMember},
    {"AdvTazzleSmall", "", 500, 100, ArtBundle::Game, ArtRole::AtlasMember},
    {"AdvQuindleSmall", "", 500, 100, ArtBundle::Game, ArtRole::AtlasMember},
    {"EndOfGame", "", 500, 500, ArtBundle::Game, ArtRole::AtlasMember},
    {"TimeWaveLabel", "", 247.667, 142.333, ArtBundle::Game, ArtRole::AtlasMember},
    {"HelpHand", "", 140, 214, ArtBundle::Game, ArtRole::AtlasMember},
    {"HelpBackground", "", 450, 120, ArtBundle::Game, ArtRole::AtlasMember},
    {"SpiderState4", "characters", 50, 35, ArtBundle::Game, ArtRole::AtlasMember},
    {"SpiderState3", "characters", 50, 35, ArtBundle::Game, ArtRole::AtlasMember},
    {"SpiderState2", "characters", 50, 35, ArtBundle::Game, ArtRole::AtlasMember},
    {"SpiderState1", "characters", 50, 35, ArtBundle::Game, ArtRole::AtlasMember},
    {"Spider1State4", "characters", 60, 60, ArtBundle::Game, ArtRole::AtlasMember},
    {"Spider1State3", "characters", 60, 60, ArtBundle::Game, ArtRole::AtlasMember},
    {"Spider1State2", "characters", 60, 60, ArtBundle::Game, ArtRole::AtlasMember},
    {"Spider1State1", "characters", 60, 60, ArtBundle::Game, ArtRole::AtlasMember},
    {"HornetState4", "characters", 100, 140, ArtBundle::Game, ArtRole::AtlasMember},
    {"HornetState3", "characters", 100, 140, ArtBundle::Game, ArtRole::AtlasMember},
    {"HornetState2", "characters", 100, 140, ArtBundle::Game, ArtRole::AtlasMember},
    {"HornetState1", "characters", 100, 140, ArtBundle::Game, ArtRole::AtlasMember},
    {"HiveState1", "characters", 160, 160, ArtBundle::Game, ArtRole::AtlasMember},
    {"FlyBugState4", "characters", 50, 50.0005, ArtBundle::Game, ArtRole::AtlasMember},
    {"FlyBugState3", "characters", 50, 50.0005, ArtBundle::Game, ArtRole::AtlasMember},
    {"FlyBugState2", "characters", 50, 50.0005, ArtBundle::Game, ArtRole::AtlasMember},
    {"FlyBugState1", "characters", 49.9995, 50.0005, ArtBundle::Game, ArtRole::AtlasMember},
    {"FlyBug1State4", "characters", 81.25, 74.25, ArtBundle::Game, ArtRole::AtlasMember},
    {"FlyBug1State3", "characters", 81.25, 74.25, ArtBundle::Game, ArtRole::AtlasMember},
    {"FlyBug1State2", "characters", 81.25, 74.25, ArtBundle::Game, ArtRole::AtlasMember},
    {"FlyBug1State1", "characters", 81.25, 74.25, ArtBundle::Game, ArtRole::AtlasMember},
    {"CaterpillarState5", "characters", 60, 24.667, ArtBundle::Game, ArtRole::AtlasMember},
    {"CaterpillarState4", "characters", 60, 24.667, ArtBundle::Game, ArtRole::AtlasMember},
    {"CaterpillarState3", "characters", 60, 24.667, ArtBundle::Game, ArtRole::AtlasMember},
    {"CaterpillarState2", "characters", 60, 24.667, ArtBundle::Game, ArtRole::AtlasMember},
    {"CaterpillarState1", "characters", 60, 24.667, ArtBundle::Game, ArtRole::AtlasMember},
    {"BugState4", "characters", 58, 39.25, ArtBundle::Game, ArtRole::AtlasMember},
    {"BugState3", "characters", 58, 39.25, ArtBundle::Game, ArtRole::AtlasMember},
    {"BugState2", "characters", 58, 39.25, ArtBundle::Game, ArtRole::AtlasMember},
    {"BugState1", "characters", 58, 39.25, ArtBundle::Game, ArtRole::AtlasMember},
    {"Bug1State4", "characters", 63.75, 43.75, ArtBundle::Game, ArtRole::AtlasMember},
    {"Bug1State3", "characters", 63.75, 43.75, ArtBundle::Game, ArtRole::AtlasMember},
    {"Bug1State2", "characters", 63.75, 43.75, ArtBundle::Game, ArtRole::AtlasMember},
    {"Bug1State1", "characters", 63.75, 43.75, ArtBundle::Game, ArtRole::AtlasMember},
    {"BocekucusState4", "characters", 70, 94.9995, ArtBundle::Game, ArtRole::AtlasMember},
    {"BocekucusState3", "characters", 70, 95, ArtBundle::Game, ArtRole::AtlasMember},
    {"BocekucusState2", "characters", 70, 94.9995, ArtBundle::Game, ArtRole::AtlasMember},
    {"BocekucusState1", "characters", 70, 94.9995, ArtBundle::Game, ArtRole::AtlasMember},
    {"Blossom2", "characters", 50, 54, ArtBundle::Game, ArtRole::AtlasMember},
    {"Blossom", "characters", 50, 48.0283, ArtBundle::Game, ArtRole::AtlasMember},
    {"BeeState1", "characters", 30, 30, ArtBundle::Game, ArtRole::AtlasMember},
    {"PauseUpButton", "buttons", 100, 100, ArtBundle::Game, ArtRole::AtlasMember},
    {"PauseDownButton", "buttons", 100, 100, ArtBundle::Game, ArtRole::AtlasMember},
    {"MegaKillUpButton", "buttons", 100, 100, ArtBundle::Game, ArtRole::AtlasMember},
    {"ContinueUpButton", "buttons", 100, 100, ArtBundle::Game, ArtRole::AtlasMember},
    {"ContinueDownButton", "buttons", 100, 100, ArtBundle::Game, ArtRole::AtlasMember},
    // The pollen's particle, in the atlas so that the sparkle shares the characters' batch.
    {"PollenStar", "", 32, 32, ArtBundle::Game, ArtRole::AtlasMember, "particles/pollen_star.svg"},
    {"GameBackground", "", 768, 1360, ArtBundle::Game, ArtRole::SingleTexture},
    // Splash screens only
    {"CompanyLogo", "", 333, 331.613, ArtBundle::None, ArtRole::SplashOnly},
    {"LoadingText", "", 283.465, 85.0391, ArtBundle::None, ArtRole::SplashOnly},
};

// A single frame still goes through a list, so the bee is fetched the same way as the animations
// with several frames.
constexpr std::string_view beeFrames[] = {"BeeState1"};
// The list numbers run one ahead of the drawing names: bug1 shows the BugState drawings and bug2
// the Bug1State ones. The fly bugs and spiders below are paired the same way, so go by the frame
// names, not the list's number, before changing a drawing.
constexpr std::string_view bug1Frames[] = {"BugState1", "BugState2", "BugState3", "BugState4"};
constexpr std::string_view bug2Frames[] = {"Bug1State1", "Bug1State2", "Bug1State3", "Bug1State4"};
constexpr std::string_view flyBug1Frames[] = {"FlyBugState1", "FlyBugState2", "FlyBugState3", "FlyBugState4"};
constexpr std::string_view flyBug2Frames[] = {"FlyBug1State1", "FlyBug1State2", "FlyBug1State3", "FlyBug1State4"};
// Runs up to state 5 and back down to state 2, giving eight entries from five drawings. State 1 is
// not repeated at the end: when the list is looped, state 2 is followed by the first entry, and a
// second state 1 would hold that pose for two frames.
constexpr std::string_view caterpillarFrames[] = {"CaterpillarState1", "CaterpillarState2", "CaterpillarState3", "CaterpillarState4", "CaterpillarState5", "CaterpillarState4", "CaterpillarState3", "CaterpillarState2"};
// These drawings are 50 by 35 in the catalogue and those of spider2Frames 60 by 60, so swapping
// the lists also changes the size on screen wherever the region's own size is used.
constexpr std::string_view spider1Frames[] = {"SpiderState1", "SpiderState2", "SpiderState3", "SpiderState4"};
constexpr std::string_view spider2Frames[] = {"Spider1State1", "Spider1State2", "Spider1State3", "Spider1State4"};
// The bosses are tied to their drawings here: boss1 uses the Bocekucus states, 70 by about 95, and
// boss2 the Hornet states, 100 by 140.
constexpr std::string_view boss1Frames[] = {"BocekucusState1", "BocekucusState2", "BocekucusState3", "BocekucusState4"};
constexpr std::string_view boss2Frames[] = {"HornetState1", "HornetState2", "HornetState3", "HornetState4"};

// Ties each accessor string to its frame array. The spans point into the arrays above without
// copying, which works because those arrays live as long as the program.
// GameTextureBundle::textureList compares the accessor as an exact string, so renaming one here
// means renaming it in GameTextures too; otherwise that call yields an empty list.
constexpr ArtAnimation animationLists[] = {
    {"bee", beeFrames},
    {"bug1", bug1Frames},
    {"bug2", bug2Frames},
    {"flyBug1", flyBug1Frames},
    {"flyBug2", flyBug2Frames},
    {"caterpillar", caterpillarFrames},
    {"spider1", spider1Frames},
    {"spider2", spider2Frames},
    {"boss1", boss1Frames},
    {"boss2", boss2Frames},
};

}  // namespace

// Joins prefix, group and name unless the row carries its own file: SpiderState4 in the group
// characters becomes textures/characters/SpiderState4.svg. There is no leading slash, unlike in
// descriptorPath.
std::string ArtEntry::path() const {
    // A row's own file wins outright and gets neither prefix nor suffix, so PollenStar yields
    // particles/pollen_star.svg exactly as the table has it.
    if (!file.empty()) return std::string(file);
    std::string result = "textures/";
    if (!group.empty()) {
        // The slash is added only together with a group, so that a drawing at the root does not
        // get a doubled one.
        result.append(group).append("/");
    }
    return result.append(name).append(".svg");
}

// The span covers the static table itself, so callers may keep it, or pointers to its rows.
std::span<const ArtEntry> ArtCatalogue::all() { return catalogue; }

std::span<const ArtAnimation> ArtCatalogue::animations() { return animationLists; }

// Scans from the first row and compares names exactly, case included. The cost grows with the
// table, so a caller that needs one row often can keep the pointer.
const ArtEntry* ArtCatalogue::find(std::string_view name) {
    auto found = std::find_if(std::begin(catalogue), std::end(catalogue),
                              [name](const ArtEntry& entry) { return entry.name == name; });
    // A miss leaves the end position, which must not be dereferenced, so it becomes null here and
    // callers have to check for it.
    return found == std::end(catalogue) ? nullptr : &*found;
}

// Filters on both bundle and role, so a bundle's background stays out of its atlas.
// ArtBundle::None gives an empty list, as its rows are splash-only.
std::vector<const ArtEntry*> ArtCatalogue::atlasMembers(ArtBundle bundle) {
    std::vector<const ArtEntry*> members;
    for (const ArtEntry& entry : catalogue) {
        if (entry.bundle == bundle && entry.role == ArtRole::AtlasMember) {
            // Stores the address of the table row itself. The loop variable has to stay a
            // reference: a copy would leave pointers to a dead local.
            members.push_back(&entry);
        }
    }
    return members;
}

// Finds MenuBackground for Common and GameBackground for Game; Menu and None have no such row and
// give null.
const ArtEntry* ArtCatalogue::singleTexture(ArtBundle bundle) {
    auto found = std::find_if(std::begin(catalogue), std::end(catalogue), [bundle](const ArtEntry& entry) {
        return entry.bundle == bundle && entry.role == ArtRole::SingleTexture;
    });
    return found == std::end(catalogue) ? nullptr : &*found;
}

// The ids are string literals, so the returned view stays valid. GameTextureBundle both registers
// and fetches its atlas under this id, so the two sides agree as long as they go through here.
std::string_view ArtCatalogue::atlasId(ArtBundle bundle) {
    switch (bundle) {
        case ArtBundle::Menu: return "MenuTextures";
        case ArtBundle::Common: return "CommonTextures";
        case ArtBundle::Game: return "GameTextures";
        case ArtBundle::None: break;
    }
    // Reached for ArtBundle::None. With no default label in the switch, compilers can warn when a
    // new enumerator lacks a case.
    return {};
}

// Built on atlasId so that the descriptor's file name follows the id: Common gives
// /textures/CommonTextures.xml.
std::string ArtCatalogue::descriptorPath(ArtBundle bundle) {
    std::string_view id = atlasId(bundle);
    // Without the check, None would produce /textures/.xml, which a caller testing for an empty
    // path would take for a real one.
    return id.empty() ? std::string() : "/textures/" + std::string(id) + ".xml";
}

}  // namespace game
