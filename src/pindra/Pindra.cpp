/*
 * Sets up the asset core and keeps its two scales in step with the stage. The constructor makes
 * the instance the current one and listens for resizes; start() waits, then finishStart() makes
 * the mixer and calls updateScales(), which later resizes call again. setLayoutContext() stores
 * the design size that this calculation reads. The current instance and the mixer factory are
 * shared by the whole process, and the factory can be set before an instance exists.
 */
#include "pindra/Pindra.hpp"

#include "pindra/async/Completer.hpp"
#include "pindra/consts/SystemType.hpp"
#include "pindra/layouts/LayoutContext.hpp"
#include "pindra/utils/Log.hpp"
#include "platform/core/Runtime.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace pindra {

namespace {
// Nothing that depends on the scales exists earlier than this after launch.
constexpr double EARLIEST_START_MS = 1000;

Pindra* currentInstance = nullptr;

// The function-local static is built on first use, so a factory can be set even during static
// initialisation elsewhere.
Pindra::AudioMixerFactory& mixerFactory() {
    static Pindra::AudioMixerFactory factory;
    return factory;
}

std::string detectSystemType(platform::DeviceKind kind) {
    switch (kind) {
        case platform::DeviceKind::Ios: return SystemType::IOS;
        case platform::DeviceKind::Android: return SystemType::ANDROID;
        case platform::DeviceKind::Desktop: return SystemType::DESKTOP;
        case platform::DeviceKind::Web: return SystemType::WEB;
    }
    return SystemType::WEB;
}

double detectDpi(double reported) { return reported > 0 ? reported : std::numeric_limits<double>::quiet_NaN(); }
}  // namespace

Pindra::AudioMixerFactory Pindra::setAudioMixerFactory(AudioMixerFactory factory) {
    return std::exchange(mixerFactory(), std::move(factory));
}

Pindra::Pindra(platform::EventDispatcher* main)
    : main_(main),
      systemType_(detectSystemType(platform::Runtime::current().deviceKind())),
      dpi_(detectDpi(platform::Runtime::current().screenDpi())),
      resizeListener_(platform::Runtime::current().addEventListener(platform::RuntimeEvent::RESIZE,
                                                                     [this](platform::Event&) { updateScales(); })) {
    currentInstance = this;
}

Pindra::~Pindra() {
    // A destroyed core is no one's current one; the next lookup fails clearly instead.
    if (currentInstance == this) currentInstance = nullptr;
}

Pindra& Pindra::current() {
    if (currentInstance == nullptr) throw std::logic_error("Pindra is not created");
    return *currentInstance;
}

bool Pindra::hasCurrent() { return currentInstance != nullptr; }

FuturePtr Pindra::start() {
    const double elapsed = platform::Runtime::current().msSinceLaunch();
    // Milliseconds become seconds for delay(): at 400 ms after launch the wait is (1000 - 400) /
    // 1000 = 0.6 s.
    const FuturePtr wait = elapsed >= EARLIEST_START_MS ? Future::nextFrame()
                                                        : Future::delay((EARLIEST_START_MS - elapsed) / 1000);
    auto started = std::make_shared<Completer>();
    FuturePtr future = started->future();
    // The lambda keeps the completer alive through the wait. If the core is destroyed meanwhile,
    // the returned future is left uncompleted. Otherwise finishStart() goes first, so that
    // callbacks find the mixer and scales ready.
    wait->then([this, started, alive = life_.watch()] {
        if (alive.expired()) return;
        finishStart();
        started->complete();
    });
    return future;
}

void Pindra::finishStart() {
    if (!audioMixer_ && mixerFactory()) audioMixer_ = mixerFactory()();
    updateScales();
}

void Pindra::setLayoutContext(double designWidth, double designHeight, const std::string& vAlign,
                              const std::string& hAlign) {
    // The scales are not recomputed here; they take up the new size when start() finishes or on
    // the next resize.
    layoutContext_ =
        std::make_shared<LayoutContext>(LayoutContext::withDesignSize(designWidth, designHeight, vAlign, hAlign));
}

void Pindra::updateScales() {
    const platform::Runtime& runtime = platform::Runtime::current();
    stageWidth_ = runtime.stageWidth();
    stageHeight_ = runtime.stageHeight();
    const double designWidth = layoutContext_ ? layoutContext_->designWidth() : 0;
    const double designHeight = layoutContext_ ? layoutContext_->designHeight() : 0;
    // Written as a negation so that a not-a-number size also ends here and does not reach the
    // divisions.
    if (!(designWidth > 0 && designHeight > 0)) {
        Log::error("Design size is not set; textures keep a scale of 1");
        textureScale_ = contentScale_ = 1;
        return;
    }
    // A 2000 x 750 stage with a 1000 x 500 design gives max(2, 1.5) = 2, so texture scale 1 and
    // content scale 0.5. A 500 x 300 stage gives max(0.5, 0.6) = 0.6, so 0.6 and 1.
    const double stageScale = std::max(stageWidth_ / designWidth, stageHeight_ / designHeight);
    textureScale_ = std::min(1.0, stageScale);
    contentScale_ = 1 / std::max(1.0, stageScale);
}

}  // namespace pindra
