#pragma once

// A started asset framework on a virtual-time runtime of a chosen device kind, with its own data
// and installed-files folders and the sound output held, so channel states change only through
// calls.

#include "audio/fixtures/SoundFixtures.hpp"
#include "pindra/Pindra.hpp"
#include "pindra/audio/AudioMixer.hpp"
#include "pindra/audio/IAudio.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/sound/SoundDevice.hpp"
#include "platform/storage/LocalStore.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace audio_fixture {

// One step of the device's volume.
inline constexpr double VOLUME_STEP = 1.0 / 128;

inline pindra::SoundBytes bytesOf(std::vector<unsigned char> bytes) {
    return std::make_shared<const platform::SoundFile>(std::move(bytes));
}

class AudioTestBase : public ::testing::Test {
protected:
    explicit AudioTestBase(platform::DeviceKind kind)
        : runtime(platform::RuntimeOptions{.virtualTime = true, .deviceKind = kind}) {}

    void SetUp() override {
        platform::SoundDevice::instance().holdOutput(true);
        platform::LocalStore::setCurrent(dir.path() / "data");
        platform::AppFiles::setCurrent(dir.path() / "assets");
        core = std::make_unique<pindra::Pindra>(nullptr);
        core->setLayoutContext(768, 1360);
        core->start();
        runtime.runFor(1100);
        ASSERT_TRUE(core->audioMixer()) << "the core makes the mixer when it starts";
    }
    void TearDown() override { platform::SoundDevice::instance().holdOutput(false); }

    pindra::AudioMixer& mixer() { return *core->audioMixer(); }
    void installFile(const std::string& path, const std::vector<unsigned char>& bytes) {
        sound_fixtures::writeFile(dir.path() / "assets" / path, bytes);
    }

    waxmoor_test::TempFolder dir{"audio"};
    platform::Runtime runtime;
    std::unique_ptr<pindra::Pindra> core;
};

class DesktopAudioTest : public AudioTestBase {
protected:
    DesktopAudioTest() : AudioTestBase(platform::DeviceKind::Desktop) {}
};

class AndroidAudioTest : public AudioTestBase {
protected:
    AndroidAudioTest() : AudioTestBase(platform::DeviceKind::Android) {}
};

}  // namespace audio_fixture
