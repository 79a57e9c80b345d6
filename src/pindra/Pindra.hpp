#pragma once

#include "pindra/async/Future.hpp"
#include "platform/core/LifeToken.hpp"
#include "platform/events/EventDispatcher.hpp"

#include <functional>
#include <memory>
#include <string>

namespace pindra {

// The audio side's one mixer (pindra/audio/AudioMixer.hpp). This core only holds it.
class AudioMixer;
class LayoutContext;

namespace internal {
class PindraAccess;
}

// The asset framework's core, one per process: it knows the application's root object, the stage
// size, the device kind, the screen density and the design size, and derives the two scales on
// which every texture depends. S = max(stage width / design width, stage height / design height);
// drawings are rasterised at min(1, S) of their design size and every texture is created with a
// content scale of 1 / max(1, S), so a drawing always covers S times its design size on stage
// while its pixels never exceed its design size.
//
// The application makes it on its root object, calls `start` (without waiting) and then
// `setLayoutContext` with the design size, before `start` completes.
class Pindra {
public:
    static constexpr const char* version = "1.1";

    // The seam through which the audio side supplies the mixer: `start` calls the factory, if one
    // is set, once, when it completes, and keeps what it returns as `audioMixer()`. The audio side
    // sets it before `start` completes, for example
    //     Pindra::setAudioMixerFactory([] { return std::make_shared<AudioMixer>(); });
    // With no factory set, `start` completes without a mixer. Returns the factory it replaces, so
    // that whoever swaps it for a while can put it back.
    using AudioMixerFactory = std::function<std::shared_ptr<AudioMixer>()>;
    static AudioMixerFactory setAudioMixerFactory(AudioMixerFactory factory);

    // Becomes `current`, reads the device kind and density from the runtime and follows the
    // stage's resizes. `main` may be none where there is no application object (tools, tests).
    explicit Pindra(platform::EventDispatcher* main);
    ~Pindra();
    Pindra(const Pindra&) = delete;
    Pindra& operator=(const Pindra&) = delete;

    // The most recently made instance (until it is destroyed).
    static Pindra& current();
    static bool hasCurrent();

    // Completes, with no value, no earlier than one second after launch, once the mixer exists
    // and the stage size and scales are read.
    FuturePtr start();
    // Replaces the global layout context by one with all four values set.
    void setLayoutContext(double designWidth, double designHeight, const std::string& vAlign = "center",
                          const std::string& hAlign = "center");

    platform::EventDispatcher* main() const { return main_; }
    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    double contentScale() const { return contentScale_; }
    // None until `setLayoutContext`.
    const std::shared_ptr<LayoutContext>& layoutContext() const { return layoutContext_; }
    // None until `start` completes (and without a mixer factory).
    const std::shared_ptr<AudioMixer>& audioMixer() const { return audioMixer_; }
    const std::string& systemType() const { return systemType_; }
    // Not-a-number when the platform reports no density.
    double dpi() const { return dpi_; }

private:
    friend class internal::PindraAccess;

    void finishStart();
    // Reads the stage size and derives both scales from it and the global design size.
    void updateScales();

    platform::EventDispatcher* main_;
    std::string systemType_;
    double dpi_;
    double stageWidth_ = 0;
    double stageHeight_ = 0;
    double contentScale_ = 1;
    double textureScale_ = 1;
    std::shared_ptr<LayoutContext> layoutContext_;
    std::shared_ptr<AudioMixer> audioMixer_;
    platform::ScopedListener resizeListener_;
    platform::LifeToken life_;
};

}  // namespace pindra
