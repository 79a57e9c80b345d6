/*
 * Plays a short tone through the shared SoundDevice and checks the handles it returns: their
 * volume, stopping, reuse of freed channels and growth when all are busy. The fixture holds the
 * device's output during each test and owns the only reference to the sound.
 */
#include "audio/fixtures/SoundFixtures.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundDevice.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace sound_fixtures;

namespace {

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.holdOutput(true);
        sound = Sound::decode(makeWav(0.2), "tone");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may
        // dereference the sound.
        ASSERT_TRUE(sound);
    }
    void TearDown() override { device.holdOutput(false); }

    SoundDevice& device = SoundDevice::instance();
    std::shared_ptr<Sound> sound;
};

}  // namespace

TEST_F(SoundDeviceTest, OpensWithEnoughChannelsForEveryPool) {
    ASSERT_TRUE(device.isOpen());
    EXPECT_GE(device.channelCount(), SoundDevice::MIN_CHANNELS);
    EXPECT_EQ(device.sampleRate(), 44100);
}

TEST_F(SoundDeviceTest, PlaysAtItsVolumeUntilStopped) {
    SoundChannel channel = device.play(*sound, 0, 0.4);
    ASSERT_TRUE(channel.valid());
    EXPECT_TRUE(channel.playing());
    EXPECT_NEAR(channel.volume(), 0.4, 1.0 / 128);
    channel.setVolume(1.0);
    EXPECT_NEAR(channel.volume(), 1.0, 1.0 / 128);
    channel.stop();
    EXPECT_FALSE(channel.playing());
}

TEST_F(SoundDeviceTest, AStaleHandleNoLongerReachesTheChannel) {
    SoundChannel first = device.play(*sound, 0, 1.0);
    first.stop();
    SoundChannel second = device.play(*sound, 0, 0.5);
    // Unless both plays got the same channel, the checks below would prove nothing about the old
    // handle.
    ASSERT_EQ(second.index(), first.index());  // the freed channel is taken again
    first.stop();
    first.setVolume(0.0);
    EXPECT_TRUE(second.playing());
    EXPECT_NEAR(second.volume(), 0.5, 1.0 / 128);
    second.stop();
}

TEST_F(SoundDeviceTest, GrowsWhenEveryChannelIsBusy) {
    std::vector<SoundChannel> channels;
    // Looping without end keeps each channel busy, so the six plays beyond the minimum cannot
    // reuse a finished one.
    for (int i = 0; i < SoundDevice::MIN_CHANNELS + 6; ++i) channels.push_back(device.play(*sound, -1, 0.1));
    for (const auto& c : channels) EXPECT_TRUE(c.playing());
    EXPECT_GT(device.channelCount(), SoundDevice::MIN_CHANNELS);
    for (auto& c : channels) c.stop();
    EXPECT_EQ(device.playingChannelCount(), 0);
}

TEST_F(SoundDeviceTest, FreeingASoundHaltsItsChannels) {
    SoundChannel channel = device.play(*sound, -1, 1.0);
    // Drops the last owner while the sound is looping.
    sound.reset();
    EXPECT_FALSE(channel.playing());
}
