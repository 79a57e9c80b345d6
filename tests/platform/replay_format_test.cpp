/*
 * Writes replay files through ReplayWriter, reads them back with loadReplay, and checks that
 * nothing is lost on the way and that foreign or damaged text is refused with a one-line error.
 * The fixture keeps one replay path in a temporary folder: write() fills it and returns its text,
 * and refusal() overwrites it with altered text and returns the loader's message. The refusal
 * cases find literal pieces of the text made from the sample header and frames, so those samples
 * and searches must change together. The last test checks which files of a data folder count as
 * stored records.
 */
#include "platform/replay/Replay.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace platform;

namespace {

// Binary mode keeps line ends and zero bytes as they lie on disk. A file that does not open gives
// an empty string.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before
// anything reads the file back.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

ReplayHeader sampleHeader() {
    ReplayHeader h;
    h.platform = DeviceKind::Android;
    h.stageWidth = 360;
    h.stageHeight = 640;
    h.dpi = 326.5;
    h.fps = 30;
    // The largest 64-bit value: a reader that took it through a double or a signed integer would
    // change it.
    h.seed = 18446744073709551615ull;
    h.realTime = true;
    h.launchWallClockMs = 1717171717171;
    h.records = {{"Waxmoor.json", "{\"bestTime\": 12.5}\n"}, {"Broken.json", "{not json"}};
    return h;
}

// The last two frames share the time 1016.667, so equal times must load although earlier ones are
// refused. The refusal cases search for 120.25, -4.5, 1e4 and the back key as they appear in the
// written text.
std::vector<ReplayFrame> sampleFrames() {
    return {
        {0, {}},
        {16.667, {ReplayInput::of(PointerEvent{PointerEvent::Kind::Down, 0, 120.25f, 300.1f}),
                  ReplayInput::of(PointerEvent{PointerEvent::Kind::Move, 3, -4.5f, 1e4f}),
                  ReplayInput::of(PointerEvent{PointerEvent::Kind::Hover, 0, 1, 2}),
                  ReplayInput::of(PointerEvent{PointerEvent::Kind::Cancel, 7, 0, 0}),
                  ReplayInput::of(ReplayInput::Kind::BackKey)}},
        {1016.667, {ReplayInput::of(ReplayInput::Kind::Deactivate), ReplayInput::of(ReplayInput::Kind::Activate),
                    ReplayInput::resize(800, 900), ReplayInput::of(ReplayInput::Kind::ContextLoss),
                    ReplayInput::of(PointerEvent{PointerEvent::Kind::Up, 0, 120.25f, 300.1f})}},
        {1016.667, {ReplayInput::of(ReplayInput::Kind::Quit)}},
    };
}

struct ReplayFiles : ::testing::Test {
    // Inputs are added before the writeFrame that closes their frame, while decisions are set
    // after it and still belong to that same frame.
    std::string write(const ReplayHeader& header, const std::vector<ReplayFrame>& frames) {
        std::string error;
        auto writer = ReplayWriter::create(path.string(), header, error);
        EXPECT_TRUE(writer) << error;
        for (const auto& frame : frames) {
            for (const auto& input : frame.inputs) writer->addInput(input);
            writer->writeFrame(frame.ms);
            writer->setDecisions(frame.decisions);
        }
        // For the sample frames the end is 1016.667 + 20 = 1036.667, which the round trip expects
        // as endMs. Without frames it is 5.
        writer->finish(frames.empty() ? 5 : frames.back().ms + 20);
        return readText(path);
    }
    // Replaces the fixture's file with the text, expects the load to fail, and hands back the
    // message for the caller to look into.
    std::string refusal(const std::string& text) {
        writeText(path, text);
        Replay replay;
        std::string error;
        EXPECT_FALSE(loadReplay(path.string(), replay, error));
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        return error;
    }

    waxmoor_test::TempFolder folder{"replay"};
    std::filesystem::path path = folder / "run.replay";
};

}  // namespace

TEST_F(ReplayFiles, WhatIsWrittenIsReadBackExactly) {
    const auto header = sampleHeader();
    const auto frames = sampleFrames();
    write(header, frames);
    Replay replay;
    std::string error;
    ASSERT_TRUE(loadReplay(path.string(), replay, error)) << error;
    const ReplayHeader& h = replay.header;
    EXPECT_EQ(h.platform, DeviceKind::Android);
    EXPECT_EQ(std::make_pair(h.stageWidth, h.stageHeight), std::make_pair(360, 640));
    EXPECT_EQ(h.dpi, 326.5);
    EXPECT_EQ(h.fps, 30);
    EXPECT_EQ(h.seed, 18446744073709551615ull);
    EXPECT_TRUE(h.realTime);
    EXPECT_EQ(h.launchWallClockMs, 1717171717171);
    EXPECT_EQ(h.records, header.records) << "a record that does not parse is kept as it was";
    // Fatal on a mismatch, because the loop below indexes the loaded frames by the number written.
    ASSERT_EQ(replay.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(replay.frames[i].ms, frames[i].ms) << i;
        EXPECT_EQ(replay.frames[i].inputs, frames[i].inputs) << i;
    }
    EXPECT_EQ(replay.endMs, 1036.667);
}

TEST_F(ReplayFiles, ARecordThatIsNoUtf8TextIsKeptByteForByte) {
    ReplayHeader header = sampleHeader();
    // The second record holds a zero byte, so its length is given: 9 counts the eight bytes
    // spelled out and the literal's closing zero. Without the length the string would end after
    // two bytes.
    header.records = {{"Waxmoor.json", std::string("{\"locale\": \"e\xffn\"}")},
                      {"window.json", std::string("\xc3\x28\x00\x80 \xf0\x9f\x90", 9)},
                      {"Other.json", "{\"locale\": \"\xd1\x80\xd1\x83\"}"}};
    const std::string text = write(header, sampleFrames());
    EXPECT_NE(text.find("\"Other.json\":\"{\\\"locale\\\": \\\"\xd1\x80\xd1\x83\\\"}\""), std::string::npos)
        << "UTF-8 text stays readable in the header";
    Replay replay;
    std::string error;
    ASSERT_TRUE(loadReplay(path.string(), replay, error)) << error;
    EXPECT_EQ(replay.header.records, header.records);
}

TEST_F(ReplayFiles, WhatRealTimeDecidedGoesWithItsFrame) {
    std::vector<ReplayFrame> frames = sampleFrames();
    frames[0].decisions = {.fastTicks = 7};
    frames[1].decisions = {.fastTicks = 0, .offThreadDone = 2};
    const std::string text = write(sampleHeader(), frames);
    Replay replay;
    std::string error;
    ASSERT_TRUE(loadReplay(path.string(), replay, error)) << error;
    ASSERT_EQ(replay.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(replay.frames[i].decisions == frames[i].decisions) << i;
    // Equal first and last positions mean the key does not occur twice. That the count of 2 itself
    // survives is checked by the loop above.
    EXPECT_EQ(text.find("\"done\""), text.rfind("\"done\"")) << "only the frame that departed says so";
}

TEST_F(ReplayFiles, TimesAreKeptToTheLastBit) {
    // A headless run's frames fall on sums of 1000 / 60, which no short decimal writes.
    std::vector<ReplayFrame> frames;
    double t = 0;
    // The time is a running sum, so each frame carries the rounding of the additions before it,
    // and the comparison below is exact, without a tolerance.
    for (int i = 0; i < 500; ++i, t += 1000.0 / 60) frames.push_back({t, {}});
    write(sampleHeader(), frames);
    Replay replay;
    std::string error;
    ASSERT_TRUE(loadReplay(path.string(), replay, error)) << error;
    ASSERT_EQ(replay.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(replay.frames[i].ms, frames[i].ms) << i;
}

TEST_F(ReplayFiles, TheHeaderSaysWhatTheFileIs) {
    const std::string text = write(sampleHeader(), {});
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with these fields.
    EXPECT_EQ(text.rfind("{\"replay\":\"waxmoor\",\"version\":1,", 0), 0u) << text;
}

TEST_F(ReplayFiles, AForeignTruncatedOrCorruptFileIsRefusedWithOneLine) {
    const std::string good = write(sampleHeader(), sampleFrames());
    const auto lineStart = [&](int n) {
        std::size_t at = 0;
        for (int i = 1; i < n; ++i) at = good.find('\n', at) + 1;
        return at;
    };
    const std::size_t frame2 = lineStart(3), endLine = lineStart(6);
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    std::string flipped = good;
    // 120.25 becomes 920.25, still valid JSON and a plausible touch, so the checksum has to catch
    // it.
    flipped[good.find("120.25", frame2)] = '9';
    std::string versioned = good;
    versioned.replace(good.find("\"version\":1"), 11, "\"version\":2");
    std::string back = good;
    // The first match is the third frame. Its new time of 1.5 lies before the 16.667 of the frame
    // ahead of it.
    back.replace(good.find("\"t\":1016.667"), 12, "\"t\":1.5");
    // Several edits sit on the same line as the flipped digit and so spoil the checksum too, yet
    // they expect a message about the value itself. The loader must report the particular fault
    // ahead of the checksum.
    const std::vector<Case> cases = {
        {"another program's file", "PNG\x89 not a replay\n", "not a Waxmoor replay"},
        {"JSON of another kind", "{\"version\":1}\n", "not a Waxmoor replay"},
        {"an empty file", "", "it is empty"},
        {"another version", versioned, "version 2; this program replays version 1"},
        {"cut inside a line", good.substr(0, frame2 + 10), "truncated"},
        {"cut inside the header", good.substr(0, 40), "truncated"},
        {"cut before the end line", good.substr(0, endLine), "truncated"},
        {"a changed value", flipped, "checksum does not match"},
        {"a line that is not JSON", good.substr(0, frame2) + "{\"t\":17,\n" + good.substr(frame2), "line 3"},
        {"a time that goes back", back, "goes back"},
        {"a decision that is not a count", [&] {
             std::string t = good;
             t.replace(good.find("\"t\":1016.667"), 12, "\"t\":1016.667,\"ticks\":-3");
             return t;
         }(), "not a count"},
        {"something after the end", good + "{\"t\":5000}\n", "follows its end"},
        {"a record leaving the data folder", [&] {
             std::string t = good;
             t.replace(t.find("\"Waxmoor.json\""), 14, "\"../evil.json\"");
             return t;
         }(), "bad name"},
        {"a touch beyond what a float holds", [&] {
             std::string t = good;
             // A float reaches about 3.4e38, so -1e39 has no finite float value.
             t.replace(t.find("-4.5"), 4, "-1e39");
             return t;
         }(), "a touch out of range"},
        {"a touch far off any screen", [&] {
             std::string t = good;
             // 1e4 is written as 10000.0. The replacement fits a float easily, so this reaches the
             // limit on touch positions rather than the one on the type.
             t.replace(t.find("10000.0"), 7, "1000001");
             return t;
         }(), "a touch out of range"},
        {"an unknown input", [&] {
             std::string t = good;
             t.replace(t.find("[\"back\"]"), 8, "[\"jump\"]");
             return t;
         }(), "unknown input \"jump\""},
    };
    for (const auto& c : cases) {
        const std::string error = refusal(c.text);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.rfind("cannot replay \"" + path.string() + "\": ", 0), 0u) << c.what << ": " << error;
    }
}

TEST_F(ReplayFiles, AFileThatCannotBeReadIsRefused) {
    Replay replay;
    std::string error;
    EXPECT_FALSE(loadReplay((folder / "missing.replay").string(), replay, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // For a folder just the refusal is required, not a particular message.
    EXPECT_FALSE(loadReplay(folder.path().string(), replay, error)) << "a folder";
}

TEST_F(ReplayFiles, TheStoredRecordsAreTheDataFoldersRecordFilesOnly) {
    waxmoor_test::TempFolder data{"records"};
    writeText(data / "Waxmoor.json", "{\"a\":1}");
    writeText(data / "Waxmoor.json.corrupt-1", "{broken");
    writeText(data / "Waxmoor.json.tmp", "{half");
    writeText(data / "analytics.jsonl", "{}\n");
    // A folder with a matching name shows that the name alone does not make a record. The files
    // above have .json in their names but do not end in it.
    std::filesystem::create_directories(data / "folder.json");
    const auto records = readStoredRecords(data.path().string());
    EXPECT_EQ(records, (std::map<std::string, std::string>{{"Waxmoor.json", "{\"a\":1}"}}));

    // Writing the records into a second, empty folder must restore the same file content.
    waxmoor_test::TempFolder copy{"records"};
    std::string error;
    ASSERT_TRUE(writeStoredRecords(records, copy.path().string(), error)) << error;
    EXPECT_EQ(readText(copy / "Waxmoor.json"), "{\"a\":1}");
    EXPECT_TRUE(readStoredRecords((folder / "none").string()).empty()) << "a folder not made yet holds none";
}
