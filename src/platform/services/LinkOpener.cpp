/*
 * Hands links to the current runtime and returns its answer.
 */
#include "platform/services/LinkOpener.hpp"

#include "platform/core/Runtime.hpp"

namespace platform {

bool RuntimeLinkOpener::open(const std::string& url) { return Runtime::current().openLink(url); }

}  // namespace platform
