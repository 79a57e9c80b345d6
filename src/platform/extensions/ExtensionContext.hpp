#pragma once

#include "platform/extensions/ExtensionValue.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A native component of the platform, reached by call name. Calls return at once.
class ExtensionContext {
public:
    virtual ~ExtensionContext() = default;
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    // A context of the extension `extensionId` of the type `contextType`, or none (logged) when
    // the platform has no such extension or the extension no such context type.
    static std::shared_ptr<ExtensionContext> create(const std::string& extensionId, const std::string& contextType);

    using Factory = std::function<std::unique_ptr<ExtensionContext>(const std::string& contextType)>;
    // Makes `extensionId` known (replacing an earlier factory); returns the earlier factory, if any.
    static Factory registerExtension(const std::string& extensionId, Factory factory);

    // An unknown call name or an argument of the wrong type is logged and gives none.
    ExtensionValue call(const std::string& name, const ExtensionArgs& args = {});

    const std::string& extensionId() const { return extensionId_; }

protected:
    ExtensionContext() = default;
    struct UnknownCall {};
    // Throws UnknownCall for a name the context does not answer.
    virtual ExtensionValue invoke(const std::string& name, const ExtensionArgsReader& args) = 0;

private:
    std::string extensionId_;
};

// One call through an extension context, as a trace sees it.
struct ExtensionCall {
    std::string extensionId;
    std::string name;
    ExtensionArgs args;
    ExtensionValue result;
};

// Records every extension call while it lives (debugging, tests); the newest live trace records.
class ExtensionCallTrace {
public:
    ExtensionCallTrace();
    ~ExtensionCallTrace();
    ExtensionCallTrace(const ExtensionCallTrace&) = delete;
    ExtensionCallTrace& operator=(const ExtensionCallTrace&) = delete;

    const std::vector<ExtensionCall>& calls() const { return calls_; }
    // The recorded calls of one name, in order.
    std::vector<ExtensionCall> callsNamed(const std::string& name) const;
    void clear() { calls_.clear(); }

private:
    friend class ExtensionContext;
    std::vector<ExtensionCall> calls_;
};

}  // namespace platform
