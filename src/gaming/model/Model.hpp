#pragma once

#include "gaming/model/IStoreable.hpp"

#include "platform/events/EventDispatcher.hpp"

#include <memory>
#include <string>

namespace gaming {

class SystemManager;

// A stored model: constructing it registers it with the application's SystemManager, which reads
// it on the next frame, writes it on deactivation and on exit.
class Model : public IStoreable, public platform::EventDispatcher {
public:
    explicit Model(std::string path);
    ~Model() override;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    const std::string& path() const override { return path_; }
    void load(const platform::Record&) override {}
    void save(platform::Record&) override {}
    void sleep(platform::Record&) override {}
    void wakeUp(const platform::Record&) override {}

private:
    std::string path_;
    std::weak_ptr<SystemManager> manager_;
};

}  // namespace gaming
