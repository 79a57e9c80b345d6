// Locale files, and the placeholders of texts localised with them.
#include "FuzzInput.hpp"

#include "gaming/locale/LocaleBundle.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    waxmoor_fuzz::quietLogs();
    gaming::LocaleBundle bundle("en", "locale/en.xml");
    std::string error;
    const std::string input = waxmoor_fuzz::text(data, size);
    if (bundle.parse(input, error)) (void)bundle.localize("${" + input.substr(0, 16) + "} ${menu_play}");
    return 0;
}
