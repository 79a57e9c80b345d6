#pragma once

#include <string>

namespace platform {

// Opens an outgoing link in the device's browser or store application.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool isSupported() const = 0;
    // Whether the link was handed on; only http and https links ever are.
    virtual bool open(const std::string& url) = 0;
};

// Through the runtime's opener, which refuses anything but http and https.
class RuntimeLinkOpener final : public LinkOpener {
public:
    bool isSupported() const override { return true; }
    bool open(const std::string& url) override;
};

}  // namespace platform
