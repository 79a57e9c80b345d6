/*
 * Checks the event trace: JSON lines written by trace::emit to the newest open TraceSession. Tests
 * open a session on a string stream, a stream that runs full, or a file, emit events directly or
 * through LocalStore and Runtime, and compare the text that arrives. They also cover which session
 * receives a line, what happens with none open, and how write failures are reported.
 */
#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Timer.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/trace/Trace.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The newline that ends the text adds no empty line, while a last line without one still counts.
// One complete trace line therefore gives a size of 1.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Takes `room` characters, then refuses more, as a full disk does.
class FullAfter : public std::streambuf {
public:
    explicit FullAfter(std::size_t room) : room_(room) {}
    const std::string& taken() const { return taken_; }

protected:
    // No buffer is ever set up, so each character written to the stream arrives here one by one,
    // and the limit is exact.
    int_type overflow(int_type c) override {
        // End-of-file as the argument carries no character to store, so it is answered with
        // success.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        // Returning end-of-file reports the failure, and the ostream on top then goes into its bad
        // state.
        if (taken_.size() == room_) return traits_type::eof();
        taken_ += traits_type::to_char_type(c);
        return c;
    }

private:
    std::size_t room_;
    std::string taken_;
};

}  // namespace

TEST(Trace, ALineThatCannotBeWrittenIsLoggedOnceAndEndsTheTraceThere) {
    Runtime rt(RuntimeOptions{.virtualTime = true});
    const std::string first = R"({"ms":0,"frame":0,"event":"gameStarted"})";
    // Room for the first line, its newline and 10 characters more, so the second line breaks off
    // in the middle.
    FullAfter disk(first.size() + 1 + 10);
    std::ostream out(&disk);
    TraceSession session(out);
    LogCapture log;
    trace::emit("gameStarted");
    EXPECT_FALSE(session.failed());
    trace::emit("gamePaused");
    // Holds the cut-off second line too; the third emit must leave this text exactly as it is.
    const std::string afterFailure = disk.taken();
    trace::emit("gameResumed");

    EXPECT_TRUE(session.failed());
    EXPECT_EQ(session.linesWritten(), 1u);
    EXPECT_EQ(disk.taken(), afterFailure) << "nothing is written after the failed line";
    EXPECT_EQ(disk.taken().substr(0, first.size() + 1), first + "\n");
    // Comparing the whole log, not searching it, proves that the third emit added no second
    // message.
    EXPECT_EQ(log.text(), "Cannot write the trace after line 1\n");
}

TEST(Trace, ALineHoldsTimeFrameEventAndTheFieldsInTheirOrder) {
    Runtime rt(RuntimeOptions{.virtualTime = true, .frameRate = 60});
    std::ostringstream out;
    TraceSession session(out);
    // A frame lasts 1000 / 60, about 16.67 ms, so 99.5 falls between the boundaries at 83.3 and
    // 100. The line shows 100, the frame's time and not the timer's own.
    auto timer = setTimeout(99.5, [] {
        trace::emit("soundStarted", [](TraceLine& line) { line.add("name", "click_sound").add("loops", -1); });
    });
    rt.runFor(200);

    const auto lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 1u);
    // Due at the start of the sixth frame, before that frame steps the clock.
    EXPECT_EQ(lines[0], R"({"ms":100,"frame":5,"event":"soundStarted","name":"click_sound","loops":-1})");
    EXPECT_EQ(session.linesWritten(), 1u);
}

TEST(Trace, EveryKindOfValueIsValidJson) {
    struct Case {
        const char* what;
        std::function<void(TraceLine&)> fill;
        nlohmann::json expected;
    };
    // The values are chosen at the limits of JSON: characters that need escaping, UTF-8 bytes, the
    // largest unsigned 64-bit number, which a signed type cannot hold, and NaN, which JSON cannot
    // express and which is written as null.
    const std::vector<Case> cases = {
        {"text with quotes, a backslash and a newline", [](TraceLine& l) { l.add("v", "a \"b\" \\ c\nd"); },
         "a \"b\" \\ c\nd"},
        {"text beyond ASCII", [](TraceLine& l) { l.add("v", std::string("\xd0\xbc\xd1\x91\xd0\xb4")); },
         "\xd0\xbc\xd1\x91\xd0\xb4"},
        {"a fraction, rounded to the microsecond", [](TraceLine& l) { l.add("v", 0.1234567); }, 0.123},
        {"a negative whole number", [](TraceLine& l) { l.add("v", std::int64_t{-42}); }, -42},
        {"a big unsigned number", [](TraceLine& l) { l.add("v", std::uint64_t{18446744073709551615ull}); },
         18446744073709551615ull},
        {"false", [](TraceLine& l) { l.add("v", false); }, false},
        {"a number that is not finite", [](TraceLine& l) { l.add("v", std::nan("")); }, nullptr},
    };
    for (const auto& c : cases) {
        TraceLine line(0, 0, "e");
        c.fill(line);
        // With exceptions switched off, bad JSON gives a discarded value, so the assertion can
        // print the offending line.
        const auto parsed = nlohmann::json::parse(line.text(), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << c.what << ": " << line.text();
        EXPECT_EQ(parsed["v"], c.expected) << c.what;
    }
}

TEST(Trace, WithoutASessionTheFieldsAreNeverFilled) {
    Runtime rt(RuntimeOptions{.virtualTime = true});
    bool filled = false;
    EXPECT_FALSE(trace::enabled());
    // The callback is the costly part of an event; without a session emit returns without running
    // it.
    trace::emit("honeyChanged", [&](TraceLine&) { filled = true; });
    EXPECT_FALSE(filled);
}

TEST(Trace, BeforeAnyRuntimeTimeAndFrameAreZero) {
    // Guards the premise: a Runtime left over from another test would supply its own time and
    // frame.
    ASSERT_FALSE(Runtime::hasCurrent());
    std::ostringstream out;
    {
        TraceSession session(out);
        trace::emit("linkOpened", [](TraceLine& l) { l.add("url", "https://example.org"); });
    }
    EXPECT_EQ(out.str(), "{\"ms\":0,\"frame\":0,\"event\":\"linkOpened\",\"url\":\"https://example.org\"}\n");
}

TEST(Trace, TheNewestSessionTakesTheLinesAndEitherMayEndFirst) {
    std::ostringstream older, newer;
    auto first = std::make_unique<TraceSession>(older);
    auto second = std::make_unique<TraceSession>(newer);
    trace::emit("a");
    // Ending the older session must not disturb the newer one, which still gets "b". The older
    // stream stays empty throughout, since both lines come after the second session opened.
    first.reset();
    EXPECT_TRUE(trace::enabled());
    trace::emit("b");
    second.reset();
    EXPECT_FALSE(trace::enabled());
    trace::emit("c");
    EXPECT_EQ(older.str(), "");
    EXPECT_EQ(linesOf(newer.str()).size(), 2u);
}

TEST(Trace, AFileSessionHasEveryLineInTheFileAsSoonAsItIsWritten) {
    waxmoor_test::TempFolder folder("trace");
    const auto path = (folder / "run.trace").string();
    // Opens the file afresh on each call, so it sees only what has already left the session's own
    // buffers.
    const auto fileLines = [&] {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return linesOf(text.str());
    };
    std::string error;
    auto session = TraceSession::toFile(path, error);
    ASSERT_TRUE(session) << error;
    trace::emit("gameStarted");
    // While the session runs: what a crash would leave, and what a watching program reads.
    EXPECT_EQ(fileLines().size(), 1u);
    trace::emit("gameOver", [](TraceLine& l) { l.add("time", 12.5); });
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["time"], 12.5);
    session.reset();
    // Closing the session adds nothing, so there is no footer and no held-back text.
    EXPECT_EQ(fileLines(), lines);
}

TEST(Trace, AFileThatCannotBeWrittenSaysWhy) {
    waxmoor_test::TempFolder folder("trace");
    std::string error;
    // A folder stands where the file would go.
    EXPECT_EQ(TraceSession::toFile(folder.path().string(), error), nullptr);
    EXPECT_NE(error.find("Cannot write the trace"), std::string::npos) << error;
    EXPECT_FALSE(trace::enabled());
}

TEST(TraceEmitters, ASavedRecordIsTracedAndAFailedSaveIsNot) {
    waxmoor_test::TempFolder folder("trace");
    std::ostringstream out;
    TraceSession session(out);
    LocalStore store(folder.path());
    Record record;
    record.setNumber("bestTime", 12);
    // No Runtime exists in this test, which is why the expected line has zero for both time and
    // frame.
    ASSERT_TRUE(store.write("Waxmoor", record));
    // A file stands where the folder of the other store would be.
    std::ofstream(folder / "blocked") << "x";
    LogCapture quiet;
    EXPECT_FALSE(LocalStore(folder / "blocked").write("Waxmoor", record));
    // Comparing the full list shows both halves at once: the successful save left one line and the
    // failed save left none.
    EXPECT_EQ(linesOf(out.str()),
              std::vector<std::string>{R"({"ms":0,"frame":0,"event":"recordSaved","name":"Waxmoor"})"});
}

TEST(TraceEmitters, OnlyTheLinksHandedToTheSystemAreTraced) {
    Runtime rt(RuntimeOptions{.virtualTime = true});
    // Stands in for the system and accepts any address, so no browser opens and a missing line can
    // only be due to openLink itself.
    rt.setLinkOpener([](const std::string&) { return true; });
    std::ostringstream out;
    TraceSession session(out);
    LogCapture quiet;
    rt.openLink("https://example.org/waxmoor");
    rt.openLink("file:///etc/passwd");
    const auto lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["url"], "https://example.org/waxmoor");
}
