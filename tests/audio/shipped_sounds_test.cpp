#include "audio/fixtures/SoundFixtures.hpp"
#include "platform/sound/Mp3Gapless.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundDevice.hpp"

#include <gtest/gtest.h>

#include <filesystem>

// Every sound installed with the application decodes, and an MP3 lasts exactly its recording, so
// the walking and flying loops join without a gap.
TEST(ShippedSounds, DecodeToTheirRecordedLength) {
    const std::filesystem::path folder = std::filesystem::path(WAXMOOR_ASSETS_DIR) / "sounds";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        const std::string name = entry.path().filename().string();
        auto sound = platform::Sound::decode(bytes, name);
        ASSERT_TRUE(sound) << name;
        EXPECT_GT(sound->lengthMs(), 0) << name;
        const auto info = platform::readMp3EncoderInfo(bytes);
        if (info && info->sampleRate == platform::SoundDevice::instance().sampleRate()) {
            EXPECT_EQ(sound->frameCount(), info->recordedSamples()) << name;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
