#pragma once

#include <filesystem>

namespace platform {

// The application's private storage directory, where it keeps the files it hands to native
// extensions (which take files, not bytes): a folder under the user data folder.
std::filesystem::path applicationStorageDirectory();

}  // namespace platform
