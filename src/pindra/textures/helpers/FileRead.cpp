/*
 * Starts reads of application files and reports each through a handler and a future. `bytes` and
 * `text` work alike: each makes a new token, gives the shared callback a weak reference to it, and
 * returns the future which that callback completes.
 */
#include "pindra/textures/helpers/FileRead.hpp"

#include "pindra/async/Completer.hpp"
#include "pindra/utils/Log.hpp"

#include "platform/files/AppFiles.hpp"

namespace pindra {

namespace {

// The read's handler for both kinds of contents: the data reach `arrived` only while the read is
// still listened to, and the completer completes in every case.
template <class Contents, class Data>
auto finishing(std::weak_ptr<char> listening, std::string failureMessage, std::function<void(Data&&)> arrived,
               std::shared_ptr<Completer> done, Data Contents::*data) {
    return [=](const Contents& contents) {
        if (!contents.ok) {
            // A failure is logged even after `stop`; only the contents depend on the token.
            Log::error(failureMessage, contents.error);
        } else if (!listening.expired()) {
            // The contents are const here, so the handler gets a copy of its own to move from.
            arrived(Data(contents.*data));
        }
        // Completed after the handler, so whoever waits on the future finds its work done.
        done->complete();
    };
}

}  // namespace

FuturePtr FileRead::bytes(const std::string& path, const std::string& failureMessage,
                          std::function<void(std::vector<unsigned char>&&)> arrived) {
    listening_ = std::make_shared<char>();
    auto done = std::make_shared<Completer>();
    FuturePtr future = done->future();
    platform::AppFiles::current().readBytes(
        path, finishing(std::weak_ptr<char>(listening_), failureMessage, std::move(arrived), done,
                        &platform::FileBytes::bytes));
    return future;
}

FuturePtr FileRead::text(const std::string& path, const std::string& failureMessage,
                         std::function<void(std::string&&)> arrived) {
    // Replacing the token expires the former one, so an earlier read still pending drops its
    // contents.
    listening_ = std::make_shared<char>();
    auto done = std::make_shared<Completer>();
    FuturePtr future = done->future();
    platform::AppFiles::current().readText(
        path, finishing(std::weak_ptr<char>(listening_), failureMessage, std::move(arrived), done,
                        &platform::FileText::text));
    return future;
}

}  // namespace pindra
