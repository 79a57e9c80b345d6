#include "pindra/async/NextFrameCompleter.hpp"

#include "platform/core/Runtime.hpp"

namespace pindra {

std::shared_ptr<NextFrameCompleter> NextFrameCompleter::create() {
    std::shared_ptr<NextFrameCompleter> completer(new NextFrameCompleter());
    completer->subscribe();
    return completer;
}

void NextFrameCompleter::subscribe() {
    if (runtime_ != nullptr) return;
    runtime_ = &platform::Runtime::current();
    handlerId_ = runtime_->addPhaseHandler(platform::FramePhase::EnterFrame,
                                           [self = shared_from_this()](double) { self->onFrameTick(); });
}

void NextFrameCompleter::unsubscribe() {
    if (runtime_ == nullptr) return;
    // Only ever called while the runtime runs this completer's handler or before its first frame.
    runtime_->removePhaseHandler(handlerId_);
    runtime_ = nullptr;
}

void NextFrameCompleter::onFrameTick() {
    const auto self = shared_from_this();  // unsubscribing drops the handler's hold
    unsubscribe();
    complete();
}

}  // namespace pindra
