// Log lines come from the main thread and from workers at once: each line arrives whole, none is
// lost, and a sink set meanwhile takes over cleanly.

#include "platform/core/Log.hpp"

#include "../support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

constexpr int THREADS = 6;
constexpr int LINES_PER_THREAD = 400;

// A message long enough that a torn write would show: the thread and line number, repeated.
std::string messageOf(int thread, int line) {
    std::string part = "t" + std::to_string(thread) + "-l" + std::to_string(line);
    std::string message = part;
    for (int i = 0; i < 12; ++i) message += " " + part;
    return message;
}

void logFromThreads() {
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([t] {
            for (int line = 0; line < LINES_PER_THREAD; ++line) logWarn(messageOf(t, line));
        });
    for (std::thread& thread : threads) thread.join();
}

// Every expected message exactly once, each on a line of its own (after `prefix`), in each
// thread's own order when `ordered`.
void expectWholeLines(const std::string& text, const std::string& prefix, bool ordered = true) {
    std::istringstream lines(text);
    std::map<int, int> nextLine;
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        const std::string message = line.substr(prefix.size());
        int thread = -1, number = -1;
        ASSERT_EQ(std::sscanf(message.c_str(), "t%d-l%d", &thread, &number), 2) << line;
        ASSERT_EQ(message, messageOf(thread, number)) << "a line was torn";
        if (ordered) {
            EXPECT_EQ(number, nextLine[thread]) << "a thread's lines keep their order";
        }
        nextLine[thread] = number + 1;
        ++count;
    }
    EXPECT_EQ(count, THREADS * LINES_PER_THREAD);
}

}  // namespace

TEST(Log, LinesFromManyThreadsReachTheSinkWhole) {
    std::string text;
    {
        LogCapture capture;
        logFromThreads();
        text = capture.text();
    }
    expectWholeLines(text, "");
}

TEST(Log, LinesFromManyThreadsReachStandardErrorWhole) {
    waxmoor_test::TempFolder folder("log");
    const std::string path = (folder / "stderr.txt").string();
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(saved, 0);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    logFromThreads();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    expectWholeLines(text.str(), "waxmoor warning: ");
}

TEST(Log, ASinkSetWhileThreadsLogTakesTheLinesUntilItIsReplaced) {
    LogCapture outer;
    std::thread logging(logFromThreads);
    // A sink runs under the log's lock, so it needs none of its own.
    std::string inner;
    LogSink previous = setLogSink([&inner](LogLevel, const std::string& message) { inner += message + "\n"; });
    std::this_thread::yield();
    setLogSink(std::move(previous));
    logging.join();
    // Each line went to exactly one of the two sinks, whole.
    expectWholeLines(outer.text() + inner, "", false);
}
