/*
 * Checks that a SoundFile reads built-in bytes where they lie but keeps its own copy of a vector,
 * and that a long recording streams alike from either.
 */
#include "audio/fixtures/SoundFixtures.hpp"
#include "platform/sound/SoundDecodeJob.hpp"
#include "platform/sound/SoundFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace platform;
using namespace sound_fixtures;

TEST(SoundFile, ABuiltInFileIsReadWhereItLies) {
    static const unsigned char BUILT_IN[] = {'O', 'g', 'g', 'S', 1, 2, 3};
    const SoundFilePtr file = SoundFile::builtIn(BUILT_IN);
    // The same address proves that nothing was copied. The array is static, so it outlives the
    // file that points to it.
    EXPECT_EQ(file->bytes().data(), BUILT_IN);
    EXPECT_EQ(file->size(), sizeof BUILT_IN);

    std::vector<unsigned char> read = {1, 2, 3};
    const SoundFile owned(read);
    // Changing the source afterwards must not reach the owned bytes.
    read[0] = 9;
    const std::vector<unsigned char> held(owned.bytes().begin(), owned.bytes().end());
    EXPECT_EQ(held, (std::vector<unsigned char>{1, 2, 3}));
}

// A long recording built into the program streams from its bytes in place as one read into memory does.
TEST(SoundFile, ALongBuiltInRecordingStreamsAsOneReadIntoMemory) {
    const std::vector<unsigned char> bytes = readFixture("sweep-4s.ogg");
    SoundDecodeJob inPlaceJob(SoundFile::builtIn(bytes), "in place");
    SoundDecodeJob readJob(std::make_shared<const SoundFile>(bytes), "read");
    const auto inPlace = inPlaceJob.take(), read = readJob.take();
    ASSERT_TRUE(inPlace && read);
    EXPECT_TRUE(inPlace->streamed());
    EXPECT_EQ(inPlace->frameCount(), read->frameCount());
}
