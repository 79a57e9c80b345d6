/*
 * Compares string formatting, class naming, log output, alignment offsets and the singleton store
 * with fixed literals. The log tests read back what a capture collected, or swap in a sink that
 * fails. The singleton store is reached through static calls and no test clears it, so each of its
 * tests uses a type of its own; with a shared type, an earlier instance could answer a later test.
 */
#include "pindra/async/Future.hpp"
#include "pindra/utils/AlignUtil.hpp"
#include "pindra/utils/Log.hpp"
#include "pindra/utils/SingletonLocator.hpp"
#include "pindra/utils/StringUtil.hpp"

#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace pindra;

namespace fixtures {
struct Widget {
    // The virtual destructor makes the type polymorphic, which typeid needs to report the derived
    // class behind a Widget reference.
    virtual ~Widget() = default;
};
struct FancyWidget : Widget {};
template <class T>
struct Box {};
}  // namespace fixtures

TEST(StringUtilInterpolate, ReplacesEachPlaceholderByItsArgument) {
    struct Case {
        std::string msg;
        std::vector<std::string> args;
        std::string expected;
    };
    // Argument i replaces {i}, in rising order: in the fifth row {0} turns into {1} and then into
    // b. A placeholder without an argument stays as it is. The braces belong to the token, so {1}
    // does not match inside {10}.
    const Case cases[] = {
        {"{0}, {1} and {0}", {"a"}, "a, {1} and a"},
        {"{0}-{1}", {"x", "y"}, "x-y"},
        {"no placeholders", {"x"}, "no placeholders"},
        {"{0}", {}, "{0}"},
        // Later passes see what earlier ones put in.
        {"{0}", {"{1}", "b"}, "b"},
        {"{10}{1}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten1"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtil::interpolateSting(c.msg, c.args), c.expected) << c.msg;
}

TEST(StringUtilClassName, IsTheDynamicTypeWithoutItsNamespace) {
    const fixtures::FancyWidget fancy;
    const fixtures::Widget& asBase = fancy;
    EXPECT_EQ(StringUtil::getClassName(asBase), "FancyWidget");
    EXPECT_EQ(StringUtil::getQualifiedClassName(asBase), "fixtures::FancyWidget");
    // Only the qualifier before the outer name goes. Cutting at the last :: would leave "Widget>".
    EXPECT_EQ(StringUtil::getClassName(fixtures::Box<fixtures::Widget>()), "Box<fixtures::Widget>");
    EXPECT_EQ(StringUtil::getClassName(42), "int");
}

TEST(StringUtilText, WritesArgumentsInTheirUsualForm) {
    EXPECT_EQ(StringUtil::toText(1.5), "1.5");
    EXPECT_EQ(StringUtil::toText(7), "7");
    EXPECT_EQ(StringUtil::toText(true), "true");
    EXPECT_EQ(StringUtil::toText("text"), "text");
    EXPECT_EQ(StringUtil::toText(std::string("more")), "more");
}

TEST(PindraLog, PrefixesQuotesAndStacksEachLevel) {
    platform::LogCapture log;
    Log::warn("Loading {0} of {1}", "atlas", 3);
    const std::string warnLine = log.text();
    // rfind from position 0 tests for a prefix, which leaves open what follows "at ".
    EXPECT_EQ(warnLine.rfind("[Pindra]  WARN:  \"Loading atlas of 3\"\n    at ", 0), 0u) << warnLine;

    platform::LogCapture errorLog;
    Log::error("Loading xml IO error: {0}", "missing");
    EXPECT_EQ(errorLog.text().rfind("[Pindra] ERROR: \"Loading xml IO error: missing\"\n    at ", 0), 0u);

    platform::LogCapture infoLog;
    Log::info("ready");
    EXPECT_EQ(infoLog.text(), "[Pindra]  INFO: \"ready\"\n");
}

TEST(PindraLog, LevelWordsEndInTheSameColumn) {
    const std::string prefixes[] = {Log::WARN_PREFIX, Log::ERROR_PREFIX, Log::INFO_PREFIX};
    // "[Pindra]" fills columns 0 to 7; two spaces and WARN, or one space and ERROR, then put the
    // colon at 14.
    for (const std::string& prefix : prefixes) EXPECT_EQ(prefix.find(':'), 14u) << prefix;
}

TEST(PindraLog, NeverThrowsToItsCaller) {
    auto previous = platform::setLogSink([](platform::LogLevel, const std::string&) {
        throw std::runtime_error("sink failed");
    });
    EXPECT_NO_THROW(Log::error("broken {0}", 1));
    EXPECT_NO_THROW(Log::info("broken"));
    // The throwing sink must be taken out again, or it would still be in place when later tests
    // log.
    platform::setLogSink(std::move(previous));
}

TEST(AlignUtilOffsets, FollowTheAlignment) {
    struct Case {
        std::string align;
        double vertical, horizontal;
    };
    // value 100, span 40
    for (const Case& c : {Case{"center", 30, 30}, Case{"bottom", 60, 100}, Case{"top", 0, 100},
                          Case{"right", 100, 60}, Case{"left", 100, 0}, Case{"middle", 100, 100}, Case{"", 100, 100}}) {
        // center gives (100 - 40) / 2 = 30 and the far edge 100 - 40 = 60. A word that belongs to
        // the other axis, or to neither, returns the value 100 unchanged.
        EXPECT_EQ(AlignUtil::getVOffset(100, 40, c.align), c.vertical) << c.align;
        EXPECT_EQ(AlignUtil::getHOffset(100, 40, c.align), c.horizontal) << c.align;
    }
}

namespace {
struct Registry {
    int id = 0;
};
struct Service {
    int id = 0;
};
struct NeedsArgument {
    explicit NeedsArgument(int) {}
};
}  // namespace

TEST(PindraSingletonLocator, KeepsTheFirstInstanceOfAType) {
    auto first = std::make_shared<Registry>();
    first->id = 1;
    auto second = std::make_shared<Registry>();
    second->id = 2;
    EXPECT_EQ(SingletonLocator::getInstance<Registry>(first), first);
    // An offered instance counts only while the type has none, so second is ignored here and by
    // registerInstance below.
    EXPECT_EQ(SingletonLocator::getInstance<Registry>(second), first);
    SingletonLocator::registerInstance<Registry>(second);
    EXPECT_EQ(SingletonLocator::getInstance<Registry>()->id, 1);
}

TEST(PindraSingletonLocator, MakesADefaultInstanceOnFirstRequest) {
    auto made = SingletonLocator::getInstance<Service>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(SingletonLocator::getInstance<Service>(), made);
}

TEST(PindraSingletonLocator, RefusesToInventAnInstanceItCannotBuild) {
    // Without a default constructor the request throws. It must leave nothing stored, or the
    // instance registered below would not be the one found.
    EXPECT_THROW(SingletonLocator::getInstance<NeedsArgument>(), std::logic_error);
    auto given = std::make_shared<NeedsArgument>(1);
    SingletonLocator::registerInstance(given);
    EXPECT_EQ(SingletonLocator::getInstance<NeedsArgument>(), given);
}
