/*
 * Appends "storage" to the current LocalStore's folder on each call, caching nothing.
 */
#include "platform/extensions/ApplicationStorage.hpp"

#include "platform/storage/LocalStore.hpp"

namespace platform {

std::filesystem::path applicationStorageDirectory() { return LocalStore::current().folder() / "storage"; }

}  // namespace platform
