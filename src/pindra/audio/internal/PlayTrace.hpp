#pragma once

#include <string>

namespace pindra::internal {

// What one player tells the trace: each play it starts (its sound's name and the repetitions
// after the first) and, once, the stop that ends it. A play counts from the moment it is asked
// for, whether or not the device found it a channel, and lasts until it is stopped, even when it
// has ended on its own: so the trace is the same however fast the sound device ran.
class PlayTrace {
public:
    void setName(const std::string& name) { name_ = name; }
    void started(int loops);
    void stopped();

private:
    std::string name_;
    bool playing_ = false;
};

}  // namespace pindra::internal
