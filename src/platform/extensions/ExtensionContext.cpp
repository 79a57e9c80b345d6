/*
 * Creates extension contexts through a table of factories and runs their calls. create looks up
 * the factory by extension id and lets it judge the context type; call then turns the two expected
 * kinds of failure in invoke into a log line and an empty result. A call that returns or fails in
 * one of these ways is also added to the current trace, if there is one.
 */
#include "platform/extensions/ExtensionContext.hpp"

#include "platform/core/CurrentStack.hpp"
#include "platform/core/Log.hpp"
#include "platform/extensions/AudioInterfaceExtension.hpp"

#include <map>
#include <utility>

namespace platform {

namespace {

// A local static is built on first use, so registration works during static initialisation too.
std::map<std::string, ExtensionContext::Factory>& registry() {
    static std::map<std::string, ExtensionContext::Factory> factories = {
        {AudioInterfaceExtension::EXTENSION_ID, &AudioInterfaceExtension::create},
    };
    return factories;
}

}  // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::create(const std::string& extensionId,
                                                           const std::string& contextType) {
    auto found = registry().find(extensionId);
    // Registering an empty factory therefore makes an extension unavailable; passing
    // registerExtension's result back to it restores the earlier state.
    if (found == registry().end() || !found->second) {
        logError("No native extension \"" + extensionId + "\" on this platform");
        return nullptr;
    }
    std::shared_ptr<ExtensionContext> context = found->second(contextType);
    if (!context) {
        logError("The native extension \"" + extensionId + "\" has no context type \"" + contextType + "\"");
        return nullptr;
    }
    context->extensionId_ = extensionId;
    return context;
}

ExtensionContext::Factory ExtensionContext::registerExtension(const std::string& extensionId, Factory factory) {
    Factory& slot = registry()[extensionId];
    return std::exchange(slot, std::move(factory));
}

ExtensionValue ExtensionContext::call(const std::string& name, const ExtensionArgs& args) {
    ExtensionValue result;
    try {
        result = invoke(name, ExtensionArgsReader(args));
    } catch (const UnknownCall&) {
        logError("The native extension \"" + extensionId_ + "\" has no call \"" + name + "\"");
    } catch (const ExtensionArgumentError& error) {
        logError("Native extension call \"" + name + "\" of \"" + extensionId_ + "\": " + error.message);
    }
    // Failed calls are recorded too, with an empty result; any other exception skips this. Calls
    // made inside invoke come earlier in the trace, as they finish first.
    if (auto* trace = CurrentStack<ExtensionCallTrace>::current()) trace->calls_.push_back({extensionId_, name, args, result});
    return result;
}

ExtensionCallTrace::ExtensionCallTrace() { CurrentStack<ExtensionCallTrace>::enter(this); }

ExtensionCallTrace::~ExtensionCallTrace() { CurrentStack<ExtensionCallTrace>::leave(this); }

std::vector<ExtensionCall> ExtensionCallTrace::callsNamed(const std::string& name) const {
    std::vector<ExtensionCall> named;
    for (const auto& call : calls_)
        if (call.name == name) named.push_back(call);
    return named;
}

}  // namespace platform
