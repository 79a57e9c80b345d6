#pragma once

#include "pindra/async/Completer.hpp"

#include <cstdint>
#include <memory>

namespace platform {
class Runtime;
}

namespace pindra {

// Completes, with no value, on the first frame tick after it was made. The frame tick is the
// runtime's enter-frame step, the one in which the application's root object gets "enterFrame";
// waiting on the step itself means the wait never depends on the root being on stage yet.
// The subscription keeps the completer alive until it ends.
class NextFrameCompleter : public Completer, public std::enable_shared_from_this<NextFrameCompleter> {
public:
    static std::shared_ptr<NextFrameCompleter> create();

protected:
    NextFrameCompleter() = default;
    // Runs on every frame tick while subscribed; this one unsubscribes and completes.
    virtual void onFrameTick();
    // Subclasses' factories call this once the object is owned by a shared pointer.
    void subscribe();
    void unsubscribe();

private:
    platform::Runtime* runtime_ = nullptr;
    std::uint64_t handlerId_ = 0;
};

}  // namespace pindra
