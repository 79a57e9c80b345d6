#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// What an MP3 encoder records about the silence it added: the LAME tag in the Info/Xing frame.
struct Mp3EncoderInfo {
    int sampleRate = 0;
    int samplesPerFrame = 0;
    std::int64_t frameCount = 0;  // audio frames after the Info frame
    int encoderDelay = 0;         // samples of silence added before the recording
    int encoderPadding = 0;       // samples of silence added after it

    std::int64_t recordedSamples() const;
};

// Reads the encoder's delay and padding from the first frame of an MP3 file (after any ID3v2
// tag); none when the bytes are no MP3 with a LAME-style Info/Xing frame.
std::optional<Mp3EncoderInfo> readMp3EncoderInfo(std::span<const unsigned char> bytes);

// The part of a decoded MP3 that is the recording, in frames of the decoded output.
struct SampleRange {
    std::int64_t first = 0;
    std::int64_t count = 0;
    bool operator==(const SampleRange&) const = default;
};

// Decoders differ: some trim the encoder's delay and padding themselves, some hand out every
// frame (sometimes the Info frame too, as silence). Whatever arrived beyond the recorded length is
// cut, the leading part first, so a loop of the sound joins without a gap.
SampleRange recordedRange(const Mp3EncoderInfo& info, std::int64_t decodedFrames, int outputRate);

}  // namespace platform
