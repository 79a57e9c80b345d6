/*
 * Round trips and refusals for three file formats: compressed textures, movies and packed
 * skeletons. Well-formed input is built in the test, taken through the reader and compared with
 * what went in or with the sizes it declares. Malformed input is made by altering, cutting or
 * extending a good file, or is written out by hand; the reader must then give no result and put
 * its reason in the caller's string. No stage or asset folder is involved, so each test stands on
 * its own.
 */
#include "platform/core/Log.hpp"
#include "platform/formats/CompressedTexture.hpp"
#include "platform/formats/Movie.hpp"
#include "platform/formats/PackedSkeleton.hpp"

#include <gtest/gtest.h>

using platform::CompressedTexture;
using platform::Movie;
using platform::PackedSkeleton;
using platform::Raster;

namespace {

using Bytes = std::vector<unsigned char>;

// A 300 × 2 picture with long runs (across rows and beyond one run's length) and single pixels.
Raster stripes() {
    Raster raster(300, 2, 0x80FFFFFF);
    // In row order the three set pixels have the indices 0, 599 and 450. The 449 fill pixels
    // between 0 and 450 are more than one run can hold and split into 256 and 193.
    raster.set(0, 0, 0xFF102030);
    raster.set(299, 1, 0x00000000);
    raster.set(150, 1, 0xFFABCDEF);
    return raster;
}

// The rectangle is 5 by 5 whatever the arguments, so the size a test expects can come from the
// width and height attributes alone.
std::string svg(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect width=\"5\" height=\"5\"/></svg>";
}

}  // namespace

TEST(CompressedTextureFormat, BothEncodingsGiveBackThePixels) {
    for (auto encoding : {CompressedTexture::Encoding::Raw, CompressedTexture::Encoding::RunLength}) {
        SCOPED_TRACE(int(encoding));
        std::string error;
        // The decoder is not told the encoding and has to find it in the bytes.
        const auto decoded = CompressedTexture::decode(CompressedTexture::encode(stripes(), encoding), &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->width, 300);
        EXPECT_EQ(decoded->height, 2);
        EXPECT_EQ(decoded->pixels, stripes().pixels);
    }
}

TEST(CompressedTextureFormat, RunLengthStoresRunsAndRawStoresFourBytesAPixel) {
    // Sixteen header bytes and 600 pixels of four bytes make 2416, against 46 for the runs below.
    EXPECT_EQ(CompressedTexture::encode(stripes(), CompressedTexture::Encoding::Raw).size(), 16u + 600 * 4);
    // Runs of 1, 256, 193 (on across the row end), 1, 148 and 1 pixels, five bytes each.
    EXPECT_EQ(CompressedTexture::encode(stripes(), CompressedTexture::Encoding::RunLength).size(), 16u + 6 * 5);
}

TEST(CompressedTextureFormat, RefusesMalformedFilesWithAReason) {
    const Bytes good = CompressedTexture::encode(Raster(2, 2, 0xFF000000), CompressedTexture::Encoding::Raw);
    // Four equal pixels make a single run, so this file is 16 + 5 bytes where the raw one is 16 +
    // 16.
    const Bytes runs = CompressedTexture::encode(Raster(2, 2, 0xFF000000), CompressedTexture::Encoding::RunLength);
    // Takes the bytes by value, so the good file stays whole for the next case and calls can be
    // nested.
    auto changed = [](Bytes bytes, std::size_t at, unsigned char value) {
        bytes[at] = value;
        return bytes;
    };
    auto withExtra = [](Bytes bytes) {
        bytes.push_back(0);
        return bytes;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // Byte 4 is the version and byte 5 the encoding; the width starts at byte 8 and the height at
    // byte 12, low byte first. A 1 in byte 15 therefore adds 16777216 to the height of 2. A run
    // starts with its length less one, which is how 256 fits in a byte, so a 4 at byte 16 asks for
    // five pixels in a picture of four.
    const Case cases[] = {
        {"empty", {}, "not a compressed texture"},
        {"other magic", changed(good, 0, 'X'), "not a compressed texture"},
        {"header cut", Bytes(good.begin(), good.begin() + 10), "header is cut short"},
        {"version", changed(good, 4, 9), "version 9"},
        {"encoding", changed(good, 5, 7), "encoding 7"},
        {"zero width", changed(changed(good, 8, 0), 9, 0), "size 0 x 2"},
        {"huge height", changed(good, 15, 1), "size 2 x 16777218"},
        {"pixels cut", Bytes(good.begin(), good.end() - 1), "cut short"},
        {"bytes after the pixels", withExtra(good), "bytes after its pixels"},
        {"a run beyond the picture", changed(runs, 16, 4), "runs overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(CompressedTexture::decode(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(MovieFormat, SteppedMovieListsItsFramesInOrderAtTheirOwnSizes) {
    std::string error;
    // The frames differ in size: the second must report its own 11, while the movie takes its 10
    // by 20 from the first.
    const auto movie = Movie::parse("<movie><frame>" + svg(10, 20) + "</frame><frame>" + svg(11, 21) + "</frame></movie>",
                                    "walk", &error);
    ASSERT_TRUE(movie) << error;
    EXPECT_TRUE(movie->canStep());
    ASSERT_EQ(movie->frames().size(), 2u);
    EXPECT_EQ(movie->frames()[1]->designWidth(), 11);
    EXPECT_EQ(movie->width(), 10);
    EXPECT_EQ(movie->height(), 20);
    EXPECT_EQ(movie->firstFrame(), movie->frames()[0]);
}

TEST(MovieFormat, OlderFormatIsOnePictureOfTheDeclaredSize) {
    // The declared 40 by 30 differs from the frame's 10 by 20, so the result shows which of them
    // counts. The error pointer may be null.
    const auto movie =
        Movie::parse("<movie format=\"1\" width=\"40\" height=\"30\"><frame>" + svg(10, 20) + "</frame></movie>", "old",
                     nullptr);
    ASSERT_TRUE(movie);
    EXPECT_FALSE(movie->canStep());
    EXPECT_EQ(movie->width(), 40);
    EXPECT_EQ(movie->height(), 30);
}

TEST(MovieFormat, AFrameThatCannotBeReadStaysAsAnEmptyPicture) {
    // Has to exist before the parse, or the message would not be captured.
    platform::LogCapture log;
    const auto movie = Movie::parse("<movie><frame><svg/></frame><frame/></movie>", "bad", nullptr);
    ASSERT_TRUE(movie);
    // A picture without a size and a frame without a picture both keep their place, so the
    // positions of other frames do not shift.
    ASSERT_EQ(movie->frames().size(), 2u);
    EXPECT_FALSE(movie->frames()[0]->ok());
    EXPECT_FALSE(movie->frames()[1]->ok());
    EXPECT_TRUE(log.contains("bad#1"));
}

TEST(MovieFormat, RefusesWhatIsNotAMovie) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Broken XML, a wrong root element and an unsupported format number each have a reason of
    // their own.
    for (const Case& c : {Case{"<movie", "not XML"}, Case{"<film/>", "not a movie"},
                          Case{"<movie format=\"3\"/>", "format 3"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Movie::parse(c.text, "m", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PackedSkeletonFormat, UnpacksWhatWasPacked) {
    // The image is just the first four bytes of a PNG signature: packing and unpacking carry the
    // sections as they are and do not decode them.
    const PackedSkeleton packed{R"({"name":"hero"})", "<TextureAtlas/>", {0x89, 'P', 'N', 'G'}};
    std::string error;
    const auto unpacked = PackedSkeleton::unpack(packed.pack(), &error);
    ASSERT_TRUE(unpacked) << error;
    EXPECT_EQ(unpacked->skeletonData, packed.skeletonData);
    EXPECT_EQ(unpacked->atlasData, packed.atlasData);
    EXPECT_EQ(unpacked->atlasImage, packed.atlasImage);
}

TEST(PackedSkeletonFormat, RefusesMalformedFilesWithAReason) {
    const Bytes good = PackedSkeleton{"{}", "{}", {1, 2, 3}}.pack();
    Bytes longSection = good;
    longSection[8] = 0xFF;  // the first section claims more than the file holds
    Bytes extra = good;
    extra.push_back(0);
    Bytes version = good;
    version[4] = 2;
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // The first case carries the compressed texture's magic, so one format's file is not taken for
    // the other's. The section lengths must account for the file exactly: one byte less or one
    // more is refused.
    const Case cases[] = {
        {"other magic", Bytes{'W', 'X', 'C', 'T', 1, 0, 0, 0}, "not a packed skeleton"},
        {"header cut", Bytes(good.begin(), good.begin() + 6), "header is cut short"},
        {"version", version, "version 2"},
        {"section too long", longSection, "cut short or too long"},
        {"image cut", Bytes(good.begin(), good.end() - 1), "cut short or too long"},
        {"bytes after the sections", extra, "bytes after its sections"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(PackedSkeleton::unpack(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
