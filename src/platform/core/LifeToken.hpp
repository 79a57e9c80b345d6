#pragma once

#include <memory>

namespace platform {

// Lets a deferred callback (a timer, a file read, a tween's hook) know that the object it was
// made for is gone. A copy of an object gets a token of its own.
class LifeToken {
public:
    LifeToken() : alive_(std::make_shared<char>()) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    using Watch = std::weak_ptr<const void>;
    Watch watch() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

}  // namespace platform
