// The runtime, the display and its GPU context are "current" while they live: the newest one
// alive, whatever order they end in.

#include "platform/core/Runtime.hpp"
#include "platform/display/Display.hpp"
#include "platform/extensions/AudioInterfaceExtension.hpp"
#include "platform/extensions/ExtensionContext.hpp"
#include "platform/render/RecordingBackend.hpp"
#include "platform/textures/Texture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {
const std::vector<std::uint32_t> RED(16, 0xFFFF0000);
// This must stay below RED: namespace-scope objects of one file are initialised from top to
// bottom, and PIXELS keeps a pointer to RED's 4 × 4 = 16 pixels.
const PixelData PIXELS{4, 4, RED.data()};
}  // namespace

TEST(Current, RuntimesMayEndInAnyOrder) {
    auto first = std::make_unique<Runtime>(RuntimeOptions{.virtualTime = true});
    auto second = std::make_unique<Runtime>(RuntimeOptions{.virtualTime = true});
    EXPECT_EQ(&Runtime::current(), second.get());
    // Ending a runtime that is not the newest must leave the current one alone.
    first.reset();
    EXPECT_EQ(&Runtime::current(), second.get());
    auto third = std::make_unique<Runtime>(RuntimeOptions{.virtualTime = true});
    EXPECT_EQ(&Runtime::current(), third.get());
    // The first runtime is already gone, so the fallback has to skip it and land on the second.
    third.reset();
    EXPECT_EQ(&Runtime::current(), second.get());
    second.reset();
    EXPECT_FALSE(Runtime::hasCurrent());
}

TEST(Current, AnEndedDisplayGivesTheContextBackToTheOneBefore) {
    Runtime runtime(RuntimeOptions{.virtualTime = true});
    auto outerBackend = std::make_shared<RecordingBackend>();
    Display outer(runtime, outerBackend);
    // No context is named here, so the texture goes into the current one, which is the outer
    // display's.
    auto texture = ConcreteTexture::fromPixels(PIXELS);
    {
        Display inner(runtime, std::make_shared<RecordingBackend>());
        EXPECT_EQ(&Display::current(), &inner);
        // The inner display brings a context of its own, so its backend differs from the outer
        // one.
        EXPECT_NE(GpuContext::current()->backendPtr(), outerBackend);
    }
    EXPECT_EQ(&Display::current(), &outer);
    EXPECT_EQ(GpuContext::current()->backendPtr(), outerBackend);
    EXPECT_FALSE(GpuContext::current()->isDisposed());
    // What was made in the outer display's context kept its storage meanwhile.
    EXPECT_TRUE(texture->hasStorage());
    // A handle of 0 means that the texture has nothing in that context. Non-zero here shows that
    // the context given back is the very one the texture was made in.
    EXPECT_NE(texture->handleIn(*GpuContext::current()), 0u);
}

TEST(Current, DisplaysMayEndInAnyOrder) {
    Runtime runtime(RuntimeOptions{.virtualTime = true});
    auto first = std::make_unique<Display>(runtime, std::make_shared<RecordingBackend>());
    auto secondBackend = std::make_shared<RecordingBackend>();
    auto second = std::make_unique<Display>(runtime, secondBackend);
    // The older display ends first. The newer one stays current, and when it ends as well nothing
    // may fall back to the display that is already gone.
    first.reset();
    EXPECT_EQ(&Display::current(), second.get());
    EXPECT_EQ(GpuContext::current()->backendPtr(), secondBackend);
    second.reset();
    EXPECT_FALSE(Display::hasCurrent());
    EXPECT_NE(GpuContext::current()->backendPtr(), secondBackend);  // a recording context again
}

TEST(Current, ATextureGoesIntoTheContextItIsGiven) {
    Runtime runtime(RuntimeOptions{.virtualTime = true});
    auto elsewhere = std::make_shared<GpuContext>(std::make_shared<RecordingBackend>());
    Display display(runtime, std::make_shared<RecordingBackend>());
    // The context is named explicitly, so the texture must land there although the display's
    // context is the current one.
    auto texture = ConcreteTexture::fromPixels(PIXELS, 1, *elsewhere);
    EXPECT_NE(texture->handleIn(*elsewhere), 0u);
    EXPECT_EQ(texture->handleIn(*GpuContext::current()), 0u);
    ASSERT_TRUE(texture->upload(PIXELS));  // without a context: the current one
    EXPECT_NE(texture->handleIn(*GpuContext::current()), 0u);
    // The upload moved the texture: it has a handle in the current context and none left in the
    // one it was first given.
    EXPECT_EQ(texture->handleIn(*elsewhere), 0u);
}

TEST(Current, ATextureHasNoHandleInAContextOnceThatIsDisposed) {
    Runtime runtime(RuntimeOptions{.virtualTime = true});
    auto context = std::make_shared<GpuContext>(std::make_shared<RecordingBackend>());
    auto texture = ConcreteTexture::fromPixels(PIXELS, 1, *context);
    ASSERT_NE(texture->handleIn(*context), 0u);
    // The texture object outlives its storage here. Asking it for a handle afterwards must give 0,
    // not the number it had before.
    context->dispose();
    EXPECT_EQ(texture->handleIn(*context), 0u);
    EXPECT_FALSE(texture->hasStorage());
}

TEST(Current, CallTracesMayEndInAnyOrder) {
    auto context = ExtensionContext::create(AudioInterfaceExtension::EXTENSION_ID, AudioInterfaceExtension::CONTEXT_TYPE);
    ASSERT_TRUE(context);
    auto first = std::make_unique<ExtensionCallTrace>();
    auto second = std::make_unique<ExtensionCallTrace>();
    // The older trace ends while the newer one is still listening. The call below must still be
    // recorded, and just once, by the one that remains.
    first.reset();
    context->call("isMusicPlaying", {std::int64_t{1}});
    EXPECT_EQ(second->calls().size(), 1u);
}
