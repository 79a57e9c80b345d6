#pragma once

#include "pindra/async/Future.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pindra {

// One pending read of an application file for a loader. When the file arrives its contents go to
// the loader's handler; when the read fails, `failureMessage` is logged as an error with the
// platform's error text for "{0}". Either way the future completes afterwards, so a load always
// comes to an end. `stop` stops listening: the contents are dropped, the future still completes.
class FileRead {
public:
    FileRead() = default;
    ~FileRead() { stop(); }
    FileRead(const FileRead&) = delete;
    FileRead& operator=(const FileRead&) = delete;

    FuturePtr bytes(const std::string& path, const std::string& failureMessage,
                    std::function<void(std::vector<unsigned char>&&)> arrived);
    FuturePtr text(const std::string& path, const std::string& failureMessage,
                   std::function<void(std::string&&)> arrived);
    void stop() { listening_.reset(); }

private:
    // Alive while the handler of the current read may run.
    std::shared_ptr<char> listening_;
};

}  // namespace pindra
