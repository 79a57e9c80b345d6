// The game over damaged application files: each shipped file in turn is removed, or replaced with
// garbage. The game still boots to the menu and into a running game, and one log line names the
// file it could not use.
#include "support/GameBootTest.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

enum class Damage { Removed, Garbage };

struct DamagedAsset {
    std::string file;  // relative to the assets folder
    Damage damage;
};

void PrintTo(const DamagedAsset& asset, std::ostream* out) {
    *out << asset.file << (asset.damage == Damage::Removed ? " removed" : " garbage");
}

// Files shipped beside the game that it never reads: licences and notes, the icon, the pollen
// effect (its particles are the display demo's), the menu music (linked into the program but for
// Android), and the locales a first run does not choose.
bool readByTheGame(const std::string& file) {
    static const std::vector<std::string> unread = {"fonts/OFL.txt", "textures/STYLE.md", "sounds/MenuMusic.ogg",
                                                    "locale/ru.xml", "locale/ua.xml"};
    return !file.starts_with("icon/") && !file.starts_with("particles/") &&
           std::find(unread.begin(), unread.end(), file) == unread.end();
}

std::vector<DamagedAsset> everyDamage() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(WAXMOOR_ASSETS_DIR))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), WAXMOOR_ASSETS_DIR).string());
    std::sort(files.begin(), files.end());
    std::vector<DamagedAsset> cases;
    for (const auto& file : files)
        if (readByTheGame(file))
            for (const Damage damage : {Damage::Removed, Damage::Garbage}) cases.push_back({file, damage});
    return cases;
}

// A copy of the assets folder made of links to the shipped files, but for the damaged one.
void linkAssets(const fs::path& to, const DamagedAsset& damaged) {
    for (const auto& entry : fs::recursive_directory_iterator(WAXMOOR_ASSETS_DIR)) {
        const auto relative = fs::relative(entry.path(), WAXMOOR_ASSETS_DIR);
        if (entry.is_directory()) fs::create_directories(to / relative);
        else if (relative.string() != damaged.file) fs::create_symlink(entry.path(), to / relative);
    }
    if (damaged.damage == Damage::Garbage) {
        std::ofstream garbage(to / damaged.file, std::ios::binary);
        for (int i = 0; i < 256; ++i) garbage.put(char((i * 73 + 11) & 0xFF));
    }
}

class DamagedAssetTest : public game_test::GameBootTest, public ::testing::WithParamInterface<DamagedAsset> {};

TEST_P(DamagedAssetTest, TheGameRunsAndOneLineNamesTheFile) {
    const DamagedAsset& damaged = GetParam();
    waxmoor_test::TempFolder assets("assets");
    linkAssets(assets.path(), damaged);
    platform::AppFiles::setCurrent(assets.path());
    storeEarlierRun();

    platform::LogCapture log;
    bootToMenu();
    request(gaming::ViewStateEvent::SWITCH_TO_STATE, game::ViewStates::GAME);
    runUntil([this] { return shownScreen() == "GameView"; }, 20000);
    runMs(3000);
    EXPECT_EQ(shownScreen(), "GameView") << log.text();

    // Named by its path; a file read twice may say so twice, alike. The decoder of sounds names the
    // sound it was given, not its file.
    const bool undecodableSound = damaged.file.starts_with("sounds/") && damaged.damage == Damage::Garbage;
    std::set<std::string> naming;
    std::istringstream lines(log.text());
    for (std::string line; std::getline(lines, line);)
        if (line.find(damaged.file) != std::string::npos || (undecodableSound && line.starts_with("Cannot decode sound \"")))
            naming.insert(line);
    EXPECT_EQ(naming.size(), 1u) << log.text();
}

INSTANTIATE_TEST_SUITE_P(Assets, DamagedAssetTest, ::testing::ValuesIn(everyDamage()), [](const auto& info) {
    std::string name = info.param.file + (info.param.damage == Damage::Removed ? "_removed" : "_garbage");
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
});

}  // namespace
