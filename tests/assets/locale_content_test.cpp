// The shipped locale files: well-formed, the same keys everywhere, every
// interface and mission text present, translations faithful to the numbers.

#include "locale_files.hpp"

#include "game/model/missions/MissionCatalogue.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace assets_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The keys are looked up in each locale, the values compared with the English file alone. The size
// of this map also enters the exact key count, so a new interface text needs a row here as well as
// an entry in every locale file. "credits" is left out because its long text has tests of its own.
const std::map<std::string, std::string> ENGLISH_INTERFACE_TEXTS{
    {"best_time", "Best Time"},
    {"rate", "Press (V) button and rate our game now. You can provide feedback later by pressing (X) button."},
    {"exit", "Are you sure you want to quit?"},
    {"time", "Time"},
    {"wave", "WAVE"},
    {"game_over", "GAME OVER"},
    {"loading", "Loading"},
    {"your_time", "Your Time"},
    {"help1", "Tap on blossoms with pollen to collect honey!"},
    {"help2", "Tap on bugs to protect a hive. Save your honey!"},
    {"help3", "Tap twice on stronger bugs."},
    {"help4", "Slide across to cut the spiderweb."},
    {"help5", "Play with two hands to defend a hive."},
    {"help6", "Hold your finger right on the Boss."},
    {"help7", "Use power of Queen Bee to stop invasion."},
    {"mission_remaining_to_complete", "Remaining:"},
    {"mission_completed", "COMPLETED"},
    {"missions_text", "My Missions"},
};

// One mission as the tests expect it: the stem joined with an ending gives a locale key, such as
// "mission_wave_1" and "_title".
struct MissionRow {
    std::string stem;
    // Compared as plain digits with the one number in the description, so it is in the unit the
    // text uses.
    long threshold;
};

// The catalogue in group and grade order.
const std::vector<MissionRow> MISSIONS{
    {"mission_pollen_novice", 1000}, {"mission_pollen_rookie", 5000}, {"mission_pollen_skilled", 10000},
    {"mission_pollen_proficient", 20000}, {"mission_pollen_advanced", 50000}, {"mission_pollen_senior", 100000},
    {"mission_pollen_expert", 200000}, {"mission_pollen_marshal", 500000},
    {"mission_ground_bug_smasher_newbie", 100}, {"mission_ground_bug_smasher_beginner", 500},
    {"mission_ground_bug_smasher_skilled", 1000}, {"mission_ground_bug_smasher_proficient", 5000},
    {"mission_ground_bug_smasher_advanced", 10000}, {"mission_ground_bug_smasher_senior", 20000},
    {"mission_ground_bug_smasher_expert", 50000},
    {"mission_flying_bug_smasher_newbie", 50}, {"mission_flying_bug_smasher_beginner", 200},
    {"mission_flying_bug_smasher_skilled", 500}, {"mission_flying_bug_smasher_proficient", 1000},
    {"mission_flying_bug_smasher_advanced", 2000}, {"mission_flying_bug_smasher_senior", 5000},
    {"mission_flying_bug_smasher_expert", 10000},
    {"mission_spider_killer_rookie", 100}, {"mission_spider_killer_skilled", 500},
    {"mission_spider_killer_proficient", 1000}, {"mission_spider_killer_advanced", 2000},
    {"mission_spider_killer_senior", 5000}, {"mission_spider_killer_expert", 10000},
    {"mission_survive_1", 5}, {"mission_survive_2", 10}, {"mission_survive_3", 15}, {"mission_survive_4", 20},
    {"mission_survive_5", 25}, {"mission_survive_6", 30}, {"mission_survive_7", 35}, // minutes
    {"mission_wave_1", 10}, {"mission_wave_2", 20}, {"mission_wave_3", 30}, {"mission_wave_4", 40},
    {"mission_wave_5", 50}, {"mission_wave_6", 55}, {"mission_wave_7", 60},
    {"mission_bee_queen_newbie", 10}, {"mission_bee_queen_beginner", 50}, {"mission_bee_queen_skilled", 100},
    {"mission_bee_queen_advanced", 200}, {"mission_bee_queen_senior", 500},
    {"mission_spider_web_novice", 2}, {"mission_spider_web_beginner", 3}, {"mission_spider_web_skilled", 4},
};

// The key count in EachLocaleFile multiplies the missions by a literal 3, which has to match the
// length of this list.
const std::vector<std::string> MISSION_ENDINGS{"_title", "_description", "_completed_text"};

// Loads all locales on the first call and shares them among the tests. A file that fails to parse
// still gets an entry, with an empty table and its parse error, so the lookup by code works for it
// too.
const std::map<std::string, LocaleFile>& files() {
    static const std::map<std::string, LocaleFile> loaded = [] {
        std::map<std::string, LocaleFile> all;
        for (const std::string& code : LOCALE_CODES) all.emplace(code, loadLocaleFile(code));
        return all;
    }();
    return loaded;
}

// Throws std::out_of_range for a code that is not in LOCALE_CODES. The reference stays valid
// because the map behind it is static.
const std::map<std::string, std::string>& strings(const std::string& code) {
    return files().at(code).strings;
}

std::set<std::string> keysOf(const std::string& code) {
    std::set<std::string> keys;
    for (const auto& [key, value] : strings(code)) keys.insert(key);
    return keys;
}

// The numbers of a text, digit groups joined across "," and no-break spaces
// so that "1,000" and "1 000" both read as 1000.
std::multiset<std::string> numbersIn(const std::string& text) {
    // The separator is dropped only between a digit and three more digits, so "1, 2" stays two
    // numbers. The lookahead leaves those three digits unconsumed; in "1,000,000" the last zero of
    // the middle group can then serve as the digit before the second comma. The no-break space is
    // spelled as its two UTF-8 bytes because the regex works on bytes.
    std::string joined = std::regex_replace(text, std::regex("(\\d)(,|\xC2\xA0)(?=\\d\\d\\d)"), "$1");
    // A multiset keeps repeats, so a text that names a number twice does not equal one that names
    // it once. Order in the text is lost, which lets a translation rearrange its numbers.
    std::multiset<std::string> numbers;
    std::regex number("\\d+");
    for (auto it = std::sregex_iterator(joined.begin(), joined.end(), number); it != std::sregex_iterator(); ++it) {
        numbers.insert(it->str());
    }
    return numbers;
}

// One letter from U+0400 to U+04FF is enough, so a translated text may keep Latin names. Text that
// is not valid UTF-8 gives false.
bool hasCyrillic(const std::string& text) {
    auto codePoints = decodeUtf8(text);
    return codePoints && std::any_of(codePoints->begin(), codePoints->end(),
                                     [](char32_t c) { return c >= 0x0400 && c <= 0x04FF; });
}

// Blank lines inside the text are kept as empty strings, but a final line break adds no extra
// line, so back() is the last written line. An empty text gives no lines at all.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The parameter is a locale code; each TEST_P below runs once per code through the instantiation
// at the end.
class EachLocaleFile : public ::testing::TestWithParam<std::string> {};

TEST_P(EachLocaleFile, ParsesAsStringsOfKeyAndValue) {
    const LocaleFile& file = files().at(GetParam());
    // Stops here on failure, because the loader fills the remaining fields only after a successful
    // parse.
    ASSERT_TRUE(file.parsed) << file.parseError;
    EXPECT_EQ(file.rootName, "strings");
    EXPECT_THAT(file.malformedEntries, IsEmpty());
    EXPECT_THAT(file.duplicateKeys, IsEmpty());
}

TEST_P(EachLocaleFile, HoldsTheKeysOfTheEnglishFile) {
    // Comparing whole sets reports extra keys as well as lacking ones.
    EXPECT_EQ(keysOf(GetParam()), keysOf("en"));
}

TEST_P(EachLocaleFile, HasNoEmptyValueAndNoPlaceholderInAValue) {
    for (const auto& [key, value] : strings(GetParam())) {
        EXPECT_FALSE(value.empty()) << key;
        EXPECT_EQ(value.find("${"), std::string::npos) << key << " would be shown with a raw placeholder";
    }
}

TEST_P(EachLocaleFile, IsValidUtf8WithoutControlCharactersButLineBreaks) {
    for (const auto& [key, value] : strings(GetParam())) {
        auto codePoints = decodeUtf8(value);
        // Has to be an ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(codePoints) << key;
        // Tabs and carriage returns fail too; the line feed is the one character below 0x20 that
        // passes.
        for (char32_t c : *codePoints) EXPECT_TRUE(c == U'\n' || c >= 0x20) << key << " holds control character " << int(c);
    }
}

TEST_P(EachLocaleFile, HasEveryInterfaceKeyAndAllThreeTextsOfEveryMission) {
    const auto& table = strings(GetParam());
    for (const auto& [key, english] : ENGLISH_INTERFACE_TEXTS) EXPECT_TRUE(table.contains(key)) << key;
    EXPECT_TRUE(table.contains("credits"));
    for (const MissionRow& mission : MISSIONS) {
        for (const std::string& ending : MISSION_ENDINGS) EXPECT_TRUE(table.contains(mission.stem + ending)) << mission.stem + ending;
    }
    // With every expected key found above, an equal size proves that there are no others: 18
    // interface texts + 1 for the credits + 3 * 50 mission texts = 169.
    EXPECT_EQ(table.size(), ENGLISH_INTERFACE_TEXTS.size() + 1 + 3 * MISSIONS.size());
}

TEST_P(EachLocaleFile, MissionDescriptionsNameTheirThreshold) {
    const auto& table = strings(GetParam());
    for (const MissionRow& mission : MISSIONS) {
        std::string description = table.at(mission.stem + "_description");
        // Exactly one number may appear: "Collect 1,000 honey" yields {"1000"}, which equals
        // to_string(1000). A second number in the description would fail even if the threshold is
        // there.
        EXPECT_THAT(numbersIn(description), ElementsAre(std::to_string(mission.threshold))) << description;
    }
}

TEST_P(EachLocaleFile, CreditsSpanLinesWithVersionThreeSectionsSoftwareAndFont) {
    std::vector<std::string> lines = linesOf(strings(GetParam()).at("credits"));
    // An XML parser turns a raw line break inside an attribute into a space, so the breaks have to
    // be written as character references in the file. The ASSERT also keeps front() below from
    // being called on an empty vector.
    ASSERT_GT(lines.size(), 8u) << "line breaks must survive reading the attribute";
    EXPECT_THAT(lines.front(), ::testing::HasSubstr("0.1.0"));
    std::vector<std::string> headings;
    // regex_match has to cover the whole line, and the pattern holds no words, so translated
    // headings count as well.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(headings),
                 [](const std::string& line) { return std::regex_match(line, std::regex("\\*{4} .+ \\*{4}")); });
    EXPECT_EQ(headings.size(), 3u);
    std::string all = strings(GetParam()).at("credits");
    for (const char* name : {"SDL2", "SDL_mixer", "librsvg", "cairo", "pugixml", "nlohmann-json", "FreeType",
                             "Yanone Kaffeesatz", "GoodDog", "Comfortaa"}) {
        EXPECT_THAT(all, ::testing::HasSubstr(name));
    }
}

TEST(EnglishLocale, InterfaceTextsAreTheGivenOnes) {
    for (const auto& [key, english] : ENGLISH_INTERFACE_TEXTS) EXPECT_EQ(strings("en").at(key), english) << key;
}

TEST(EnglishLocale, GivenMissionTextsAndCompletionForm) {
    const auto& en = strings("en");
    EXPECT_EQ(en.at("mission_pollen_novice_title"), "Novice Beemaster");
    EXPECT_EQ(en.at("mission_pollen_novice_description"), "Collect 1,000 honey");
    EXPECT_EQ(en.at("mission_pollen_novice_completed_text"), "MISSION COMPLETED: Collect 1,000 honey");
    EXPECT_EQ(en.at("mission_pollen_marshal_title"), "Marshal Beemaster");
    EXPECT_EQ(en.at("mission_pollen_marshal_description"), "Collect 500,000 honey");
    EXPECT_EQ(en.at("mission_ground_bug_smasher_newbie_title"), "Newbie Ground Bug Smasher");
    EXPECT_EQ(en.at("mission_ground_bug_smasher_newbie_description"), "Smash 100 ground bugs");
    EXPECT_EQ(en.at("mission_ground_bug_smasher_beginner_title"), "Beginner Ground Bug Smasher");
    EXPECT_EQ(en.at("mission_ground_bug_smasher_beginner_description"), "Smash 500 ground bugs");
    // The literals above pin the wording of a few missions; this loop then ties each completion
    // text to its own description, so changing one means changing both.
    for (const MissionRow& mission : MISSIONS) {
        EXPECT_EQ(en.at(mission.stem + "_completed_text"), "MISSION COMPLETED: " + en.at(mission.stem + "_description"));
    }
}

TEST(EnglishLocale, CreditsHaveTheEnglishHeadingsAndClosingLine) {
    std::vector<std::string> lines = linesOf(strings("en").at("credits"));
    std::vector<std::string> headings;
    // Looser than the pattern used for all locales: any line starting with four asterisks is
    // collected, so a heading with a broken end shows up in the comparison instead of being
    // skipped.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(headings),
                 [](const std::string& line) { return line.starts_with("****"); });
    EXPECT_THAT(headings, ElementsAre("**** CREDITS ****", "**** FONTS ****", "**** MUSIC ****"));
    EXPECT_EQ(lines.back(), "More coming soon!");
}

TEST(EnglishLocale, MissionTitlesWithinAGroupDiffer) {
    std::map<std::string, std::set<std::string>> titlesByGroup;
    for (const MissionRow& mission : MISSIONS) {
        // Cuts off the grade after the last underscore: "mission_spider_web_novice" gives
        // "mission_spider_web". This needs grade names without an underscore.
        std::string group = mission.stem.substr(0, mission.stem.rfind('_'));
        // insert().second is false when the group already has that title. The same title in two
        // groups is accepted.
        EXPECT_TRUE(titlesByGroup[group].insert(strings("en").at(mission.stem + "_title")).second) << mission.stem;
    }
}

TEST(RussianLocale, EveryTextIsTranslatedAndKeepsTheNumbers) {
    const auto& en = strings("en");
    for (const auto& [key, russian] : strings("ru")) {
        EXPECT_TRUE(hasCyrillic(russian)) << key << " is not translated: " << russian;
        // Covers every key, credits included, so version digits must match too: "0.1.0" reads as
        // 0, 0 and 1 in both languages. Digit grouping may differ between them.
        EXPECT_EQ(numbersIn(russian), numbersIn(en.at(key))) << key << ": " << russian;
    }
}

TEST(RussianLocale, MissionCompletionTextsRepeatTheDescription) {
    const auto& ru = strings("ru");
    for (const MissionRow& mission : MISSIONS) {
        EXPECT_EQ(ru.at(mission.stem + "_completed_text"), "ЗАДАНИЕ ВЫПОЛНЕНО: " + ru.at(mission.stem + "_description"));
    }
}

TEST(RussianLocale, MissionTitlesWithinAGroupDiffer) {
    // One set serves all missions, so a title may not repeat in another group either, which is
    // stricter than the English check.
    std::set<std::string> titles;
    for (const MissionRow& mission : MISSIONS) {
        EXPECT_TRUE(titles.insert(strings("ru").at(mission.stem + "_title")).second) << mission.stem;
    }
}

// As shipped: the English texts, except a Ukrainian invitation to rate and
// pollen missions that speak of pollen.
TEST(UkrainianLocale, IsEnglishExceptTheRateTextAndThePollenMissions) {
    const auto& en = strings("en");
    for (const auto& [key, text] : strings("ua")) {
        if (key == "rate") continue;
        std::string expected = en.at(key);
        // Applies to titles, descriptions and completion texts of these missions alone; "honey" in
        // other texts, such as help1, must stay. The match is case-sensitive.
        if (key.starts_with("mission_pollen_")) expected = std::regex_replace(expected, std::regex("honey"), "pollen");
        EXPECT_EQ(text, expected) << key;
    }
    EXPECT_TRUE(hasCyrillic(strings("ua").at("rate")));
    EXPECT_EQ(strings("ua").at("mission_pollen_novice_description"), "Collect 1,000 pollen");
}

// The button labels are compared byte by byte, so a Cyrillic letter that merely looks like the
// Latin X would fail.
TEST(UkrainianLocale, RateTextNamesBothButtonsInUkrainian) {
    const std::string& rate = strings("ua").at("rate");
    EXPECT_THAT(rate, ::testing::HasSubstr("(V)"));
    EXPECT_THAT(rate, ::testing::HasSubstr("(X)"));
    auto codePoints = decodeUtf8(rate);
    ASSERT_TRUE(codePoints);
    // і, ї or є: letters of Ukrainian that Russian lacks.
    EXPECT_TRUE(std::any_of(codePoints->begin(), codePoints->end(),
                            [](char32_t c) { return c == 0x0456 || c == 0x0457 || c == 0x0454; }));
}

// Every "${key}" the game's code writes must be a key of every locale file.
TEST(LocaleKeysOfTheGame, EveryPlaceholderInTheGameCodeIsALocaleKey) {
    std::filesystem::path gameSources = std::filesystem::path(WAXMOOR_SOURCE_DIR) / "src" / "game";
    std::regex placeholder("\\$\\{([A-Za-z0-9_]+)\\}");
    std::set<std::string> used;
    // Throws if the folder does not exist, so a wrong source path fails the test instead of
    // passing with no keys found.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gameSources)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it has to be a named object that outlives
        // the loop.
        std::string source = text.str();
        // Scans raw text, comments included. A key joined together at run time does not match, as
        // the closing brace must directly follow the name; mission keys are checked through the
        // catalogue below.
        for (auto it = std::sregex_iterator(source.begin(), source.end(), placeholder); it != std::sregex_iterator(); ++it) {
            // Group 1 is the bare name: "${rate}" adds "rate".
            used.insert((*it)[1].str());
        }
    }
    for (const std::string& code : LOCALE_CODES) {
        for (const std::string& key : used) EXPECT_TRUE(strings(code).contains(key)) << code << " lacks " << key;
    }
}

TEST(LocaleKeysOfTheGame, EveryMissionOfTheCatalogueHasItsThreeTexts) {
    std::size_t missions = 0;
    for (const auto& group : game::missionCatalogue()) {
        for (const auto& grade : group.grades) {
            ++missions;
            for (const char* ending : {"_title", "_description", "_completed_text"})
                for (const std::string& code : LOCALE_CODES)
                    EXPECT_TRUE(strings(code).contains(std::string(grade.keyStem) + ending)) << code << " lacks " << grade.keyStem << ending;
        }
    }
    // Equals the number of rows in MISSIONS, so the catalogue and that table have to grow
    // together.
    EXPECT_EQ(missions, 50u);
}

// The code becomes the end of the test name, which GoogleTest limits to letters, digits and
// underscores; a code with a hyphen would need converting here.
INSTANTIATE_TEST_SUITE_P(Locales, EachLocaleFile, ::testing::ValuesIn(LOCALE_CODES),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace assets_test
