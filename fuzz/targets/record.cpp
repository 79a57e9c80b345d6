// Stored records: what a damaged or hostile save file can make of the read, and of the save after.
#include "FuzzInput.hpp"

#include "platform/storage/LocalStore.hpp"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    std::string reason;
    const auto record = platform::LocalStore::parse(waxmoor_fuzz::text(data, size), reason);
    if (!record) return 0;
    // What the game does with a record: reads every kind of entry, copies nested ones, writes it.
    platform::Record copy = *record;
    for (const auto& [key, value] : record->json().items()) {
        (void)copy.getBool(key);
        (void)copy.getNumber(key);
        (void)copy.getText(key);
        if (auto nested = copy.getRecord(key)) copy.setRecord(key + "'", *nested);
    }
    (void)copy.json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
