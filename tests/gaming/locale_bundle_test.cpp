/*
 * Checks how ${key} placeholders are replaced from a table of strings and how a bundle fills that
 * table from an XML file. load() returns before the file has been read. The result and the
 * callback arrive while a later frame runs, so the file tests drive a Runtime by hand. Text whose
 * key cannot be resolved comes back unchanged, which is also what an unloaded bundle does.
 */
#include "gaming/locale/LocaleBundle.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/files/AppFiles.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace gaming;
namespace fs = std::filesystem;

// The scan takes the text up to the first closing brace as the key and moves on past it. For
// "${${wave}}" the key is "${wave", which is not in the table, so nothing changes, not even the
// inner part. A key with an empty value is treated like an unknown one, and an opening without a
// closing brace is plain text.
TEST(Placeholders, ReplacesKnownNonEmptyKeysOnly) {
    const std::unordered_map<std::string, std::string> strings{
        {"wave", "WAVE"}, {"time", "Time"}, {"missions_text", "My Missions"}, {"empty", ""}, {"loop", "${wave}"}, {"", "blank"}};
    struct Case {
        const char* raw;
        const char* shown;
    };
    for (const Case& c : {
             Case{"${wave} 7", "WAVE 7"},
             Case{"${time} 01:15", "Time 01:15"},
             Case{"${missions_text} (3 / 50)", "My Missions (3 / 50)"},
             Case{"${time} ${wave}", "Time WAVE"},
             Case{"${nope} stays", "${nope} stays"},
             Case{"${empty}", "${empty}"},
             Case{"plain text", "plain text"},
             Case{"${loop}", "${wave}"},  // inserted text is not scanned again
             Case{"${}", "blank"},
             Case{"$wave {wave} ${wave", "$wave {wave} ${wave"},
             Case{"${${wave}}", "${${wave}}"},  // the key runs to the first "}"
             Case{"", ""},
         })
        EXPECT_EQ(replacePlaceholders(c.raw, strings), c.shown) << c.raw;
}

TEST(LocaleBundle, ParsesOnlyStrElementsUnderTheRootLaterKeysWin) {
    LocaleBundle bundle("en", "locale/en.xml");
    std::string error;
    ASSERT_TRUE(bundle.parse(R"(<strings>
        <str key="wave" value="WAVE"/>
        <group><str key="time" value="nested"/></group>
        <other key="time" value="other"/>
        <str key="wave" value="Wave"/>
        <str key="credits" value="line one&#10;line two"/>
      </strings>)",
                             error));
    // The nested and the other-named time entries are both skipped, so ${time} stays as written.
    // The second wave entry replaces the first, and &#10; arrives as a real line break.
    EXPECT_EQ(bundle.localize("${wave}|${time}|${credits}"), "Wave|${time}|line one\nline two");
    EXPECT_FALSE(bundle.parse("<strings><str", error));
    EXPECT_FALSE(error.empty());
}

TEST(LocaleBundle, NotLoadedGivesTextsBack) {
    LocaleBundle bundle("en", "locale/en.xml");
    EXPECT_FALSE(bundle.isLoaded());
    EXPECT_EQ(bundle.localize("${wave} 7"), "${wave} 7");
}

namespace {
struct LocaleFiles : ::testing::Test {
    LocaleFiles() {
        fs::create_directories(root / "locale");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before a test loads it.
        std::ofstream(root / "locale" / "en.xml") << R"(<strings><str key="wave" value="WAVE"/></strings>)";
        std::ofstream(root / "locale" / "bad.xml") << "<strings><str key=";
        // The bundles use relative paths, which are looked up below this folder.
        platform::AppFiles::setCurrent(root);
    }
    // Members are built in the order of declaration, so folder has to come before root, which
    // reads its path. All of them exist before the constructor body writes the files.
    test_support::TempFolder folder{"locale"};
    fs::path root = folder.path();
    platform::Runtime rt{platform::RuntimeOptions{.virtualTime = true}};
};
}  // namespace

TEST_F(LocaleFiles, LoadFillsTheTableOnALaterFrameThenCallsBack) {
    LocaleBundle bundle("en", "locale/en.xml");
    int calls = 0;
    bundle.load([&](LocaleBundle& b) {
        ++calls;
        EXPECT_EQ(&b, &bundle);
    });
    // isLoaded() already reports true while the table is still empty, so it does not tell whether
    // strings have arrived. The callback does.
    EXPECT_TRUE(bundle.isLoaded());  // an empty table while the file is read
    EXPECT_EQ(bundle.localize("${wave}"), "${wave}");
    rt.runFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bundle.localize("${wave} 7"), "WAVE 7");
    bundle.unload();
    EXPECT_EQ(bundle.localize("${wave}"), "${wave}");
}

TEST_F(LocaleFiles, UnreadableOrBrokenFileIsLoggedAndLeavesTheBundleUnloaded) {
    for (const char* path : {"locale/missing.xml", "locale/bad.xml"}) {
        LocaleBundle bundle("xx", path);
        platform::LogCapture log;
        bool called = false;
        // A failed load still calls back, with isLoaded() false by then, so a caller waiting for
        // the result is not left hanging.
        bundle.load([&](LocaleBundle& b) {
            called = true;
            EXPECT_FALSE(b.isLoaded());
        });
        rt.runFrame();
        EXPECT_TRUE(called) << path;
        EXPECT_TRUE(log.contains(std::string("Cannot load locale \"xx\" from ") + path)) << log.text();
    }
    platform::LogCapture log;
    LocaleBundle missing("xx", "locale/missing.xml");
    // A null callback is accepted, and the failure is still logged with the reason given by the
    // system.
    missing.load(nullptr);
    rt.runFrame();
    EXPECT_TRUE(log.contains("No such file or directory")) << log.text();
}

TEST_F(LocaleFiles, BundleGoneBeforeItsFileArrivesIsHarmless) {
    int calls = 0;
    {
        LocaleBundle bundle("en", "locale/en.xml");
        bundle.load([&](LocaleBundle&) { ++calls; });
    }
    rt.runFrame();
    EXPECT_EQ(calls, 0);
}
