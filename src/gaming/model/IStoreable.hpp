#pragma once

#include "platform/storage/Record.hpp"

#include <string>

namespace gaming {

// A model kept in a stored record named by its path.
class IStoreable {
public:
    virtual ~IStoreable() = default;
    virtual const std::string& path() const = 0;
    virtual void load(const platform::Record& data) = 0;
    virtual void save(platform::Record& data) = 0;
    // The application goes to the background; what is written into data is stored.
    virtual void sleep(platform::Record& data) = 0;
    // The application is back; data is what the last sleep stored.
    virtual void wakeUp(const platform::Record& data) = 0;
};

}  // namespace gaming
