/*
 * Checks storage that is filled region by region and then handed to a texture. Each test builds a
 * Bound, which ties a recording backend to a bound GpuContext, makes a TextureStorage in that
 * context, uploads regions, and passes the storage to ConcreteTexture::fromPixels or upload. The
 * backend's copies of the pixels and its counters then show what reached the GPU side, whether the
 * handle was reused, and whether textures were released.
 */
#include "platform/render/GpuContext.hpp"
#include "platform/render/RecordingBackend.hpp"
#include "platform/textures/Texture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Keeps the last whole picture each texture received and counts how textures were made.
class KeepingBackend : public RecordingBackend {
public:
    TextureHandle createTexture(int width, int height) override {
        ++creates;
        const TextureHandle handle = RecordingBackend::createTexture(width, height);
        // Recorded here because uploadTexture receives a bare pointer with no length.
        sizes[handle] = std::size_t(width) * std::size_t(height);
        widths[handle] = width;
        return handle;
    }
    // Copies the pixels before passing them on, so the caller's buffer need not outlive the call.
    // The handle must come from createTexture; for another one, sizes.at throws.
    bool uploadTexture(TextureHandle texture, const std::uint32_t* pixels) override {
        kept[texture].assign(pixels, pixels + sizes.at(texture));
        return RecordingBackend::uploadTexture(texture, pixels);
    }
    // Rows are packed without padding: in a texture 7 wide, (2, 100) is element 702. An unknown
    // texture or an index past the end throws, which fails the test instead of reading stray
    // memory.
    std::uint32_t at(TextureHandle texture, int x, int y) const {
        return kept.at(texture).at(std::size_t(y) * std::size_t(widths.at(texture)) + std::size_t(x));
    }

    int creates = 0;
    std::map<TextureHandle, std::size_t> sizes;
    std::map<TextureHandle, int> widths;
    std::map<TextureHandle, std::vector<std::uint32_t>> kept;
};

// Members are built in declaration order, as each needs the one before it: backend, then context,
// then binding. They are destroyed in reverse, so the binding goes before this struct lets go of
// the context.
struct Bound {
    Bound() : backend(std::make_shared<KeepingBackend>()), context(std::make_shared<GpuContext>(backend)),
              binding(std::make_unique<GpuContext::Binding>(context)) {}
    std::shared_ptr<KeepingBackend> backend;
    std::shared_ptr<GpuContext> context;
    std::unique_ptr<GpuContext::Binding> binding;
};

// A picture of width × height with a 3 × 3 opaque white block at (1, 1) and red elsewhere.
std::vector<std::uint32_t> pictureWithWhite(int width, int height) {
    // The white block fills rows and columns 0 to 2, which makes (1, 1) its centre. Width and
    // height must both be at least 3, since the writes below are not bounds checked.
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0xFFFF0000);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0xFFFFFFFF;
    return pixels;
}

}  // namespace

TEST(TextureStorage, TakesRegionsInPlaceAndUploadsNothingWhenMade) {
    const int width = 7, height = 150;
    Bound gpu;
    TextureStorage storage(width, height, *gpu.context);
    ASSERT_TRUE(storage.usable());
    // The storage's texture is the first one made on a fresh backend, and the checks rely on its
    // handle being 1.
    const TextureHandle handle = 1;
    EXPECT_EQ(gpu.backend->kept.count(handle), 0u);  // no blank goes up with the storage

    const std::vector<std::uint32_t> source{1, 2, 3, 4, 5, 6};  // two rows of three, from a stride of three
    // The stride is 3 but the region is 2 wide, so the rows taken are 1, 2 and 4, 5; the values 3
    // and 6 are skipped.
    ASSERT_TRUE(storage.uploadRegion({2, 100, 2, 2}, source.data(), 3));
    EXPECT_EQ(gpu.backend->at(handle, 2, 100), 1u);
    EXPECT_EQ(gpu.backend->at(handle, 3, 100), 2u);
    EXPECT_EQ(gpu.backend->at(handle, 2, 101), 4u);
    EXPECT_EQ(gpu.backend->at(handle, 3, 101), 5u);

    // One rectangle for each way out: a negative left edge, columns 6 to 7 where 6 is the last,
    // and rows 149 to 150 where 149 is the last.
    for (const RectI& outside : {RectI{-1, 0, 2, 2}, RectI{6, 0, 2, 1}, RectI{0, 149, 1, 2}})
        EXPECT_FALSE(storage.uploadRegion(outside, source.data(), 3));
}

TEST(TextureStorage, ATextureTakingItOverUploadsOnlyWhatNoRegionReached) {
    // Each pixel of the picture is its own index; the regions go up with stand-in pixels, so the
    // picture's own pixels show wherever the take-over filled a gap, and a gap that was missed
    // keeps what the storage held.
    const int width = 9, height = 8;
    std::vector<std::uint32_t> picture(std::size_t(width) * std::size_t(height));
    // Distinct values expose a shifted copy as well as a missing one: pixel (2, 3) has index 29
    // and holds 0x101D.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = 0x1000 + std::uint32_t(i);
    constexpr std::uint32_t REGION = 0xFF00FF00;
    struct Case {
        const char* name;
        std::vector<RectI> regions;
    };
    // The shapes leave different gaps. In the last case the regions cover 21, 12 and 9 of the 72
    // pixels, leaving one block of 30 at columns 3 to 8, rows 3 to 7.
    const Case cases[] = {
        {"nothing uploaded", {}},
        {"one region in the middle", {{2, 3, 4, 2}}},
        {"everything", {{0, 0, width, height}}},
        {"overlapping regions", {{0, 0, 5, 5}, {3, 2, 6, 3}, {1, 6, 2, 2}}},
        {"touching columns and one full row", {{0, 1, 3, 7}, {3, 1, 6, 2}, {0, 0, width, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bound gpu;
        TextureStorage storage(width, height, *gpu.context);
        // A plain per-pixel record of what was covered, kept apart from the storage so that the
        // expected result does not depend on its own bookkeeping.
        std::vector<bool> inRegion(picture.size(), false);
        for (const RectI& region : c.regions) {
            const std::vector<std::uint32_t> stand(std::size_t(region.width) * std::size_t(region.height), REGION);
            ASSERT_TRUE(storage.uploadRegion(region, stand.data(), region.width));
            for (int y = region.y; y < region.y + region.height; ++y)
                for (int x = region.x; x < region.x + region.width; ++x) inRegion[std::size_t(y * width + x)] = true;
        }
        const auto texture = ConcreteTexture::fromPixels({width, height, picture.data()}, 1, storage);
        // The handle is asked for before the pixels are compared, and zero would mean the texture
        // has none in this context.
        const TextureHandle handle = texture->handleIn(*gpu.context);
        ASSERT_NE(handle, 0u);
        EXPECT_EQ(gpu.backend->creates, 1);  // the storage itself, taken over
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = std::size_t(y * width + x);
                ASSERT_EQ(gpu.backend->at(handle, x, y), inRegion[i] ? REGION : picture[i]) << x << ", " << y;
            }
    }
}

TEST(TextureStorage, ATextureTakesItOverWithoutAnotherUpload) {
    const int width = 5, height = 4;
    Bound gpu;
    TextureStorage storage(width, height, *gpu.context);
    const auto pixels = pictureWithWhite(width, height);
    ASSERT_TRUE(storage.uploadRegion({0, 0, width, height}, pixels.data(), width));
    // Counted after the storage is made, so any further texture created by the take-over would
    // show as a difference.
    const int creates = gpu.backend->creates;

    const auto texture = ConcreteTexture::fromPixels({width, height, pixels.data()}, 2, storage);
    EXPECT_EQ(gpu.backend->creates, creates);
    EXPECT_FALSE(storage.usable());  // handed over
    const TextureHandle handle = texture->handleIn(*gpu.context);
    EXPECT_EQ(handle, 1u);
    EXPECT_EQ(texture->generation(), 1u);
    EXPECT_DOUBLE_EQ(texture->width(), 2.5);
    // The white texel is known even though the pixels went up as a region. Its u is the centre of
    // pixel 1 in a width of 5: 1.5 / 5 = 0.3.
    ASSERT_TRUE(gpu.context->whiteTexel(handle).has_value());
    EXPECT_FLOAT_EQ(gpu.context->whiteTexel(handle)->u, 1.5f / width);

    // Released with the texture, not twice.
    EXPECT_EQ(gpu.backend->liveTextures(), 1u);
}

TEST(TextureStorage, StorageThatCannotServeIsReplacedByAWholeUpload) {
    const int width = 5, height = 4;
    const auto pixels = pictureWithWhite(width, height);
    struct Case {
        const char* name;
        int storageWidth;
        bool loseContext;
    };
    for (const Case& c : {Case{"another size", 6, false}, Case{"a lost context", width, true}}) {
        SCOPED_TRACE(c.name);
        Bound gpu;
        TextureStorage storage(c.storageWidth, height, *gpu.context);
        if (c.loseContext) {
            // The new context shares the backend, but the storage belongs to the disposed one. The
            // binding must be moved as well, so that the texture is made with the new context
            // bound.
            gpu.context->dispose();
            gpu.context = std::make_shared<GpuContext>(gpu.backend);
            gpu.binding->rebind(gpu.context);
        }
        // Storage of the wrong size still counts as usable by itself; it just does not fit this
        // picture.
        EXPECT_EQ(storage.usable(), !c.loseContext);
        const auto texture = ConcreteTexture::fromPixels({width, height, pixels.data()}, 1, storage);
        const TextureHandle handle = texture->handleIn(*gpu.context);
        ASSERT_NE(handle, 0u);
        // The last pixel of the 5 × 4 picture, which also shows that the rows were stored 5 wide
        // rather than 6.
        EXPECT_EQ(gpu.backend->at(handle, 4, 3), 0xFFFF0000);
        EXPECT_TRUE(gpu.context->whiteTexel(handle).has_value());
    }
}

TEST(TextureStorage, AnExistingTextureTakesOverNewStorageAndGivesBackItsOld) {
    const int width = 5, height = 4;
    Bound gpu;
    const auto pixels = pictureWithWhite(width, height);
    const auto texture = ConcreteTexture::fromPixels({width, height, pixels.data()}, 1);
    // Taken before the second upload, as the checks below need the handle that is being replaced.
    const TextureHandle old = texture->handleIn(*gpu.context);
    TextureStorage storage(width, height, *gpu.context);
    ASSERT_TRUE(texture->upload({width, height, pixels.data()}, storage));
    EXPECT_NE(texture->handleIn(*gpu.context), old);
    EXPECT_EQ(texture->generation(), 2u);
    // What the context knew about the old handle goes with it, and one live texture remains, so
    // the old storage was released.
    EXPECT_FALSE(gpu.context->whiteTexel(old).has_value());
    EXPECT_EQ(gpu.backend->liveTextures(), 1u);
}
