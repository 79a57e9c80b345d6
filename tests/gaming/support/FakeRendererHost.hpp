#pragma once

#include "gaming/core/IRendererHost.hpp"

#include <string>
#include <vector>

namespace gaming::test_support {

// Stands in for the application's renderer: records starts and stops, reports a settable context.
class FakeRendererHost : public IRendererHost, public platform::EventDispatcher {
public:
    void startRenderer() override { journal.push_back("start"); }
    void stopRenderer() override { journal.push_back("stop"); }
    bool hasRenderContext() const override { return contextPresent; }
    platform::ListenerHandle onRenderContextCreated(std::function<void()> fn) override {
        return addEventListener("context", [fn = std::move(fn)](platform::Event&) { fn(); });
    }
    void createContext() { dispatchEventWith("context"); }

    bool contextPresent = true;
    std::vector<std::string> journal;
};

}  // namespace gaming::test_support
