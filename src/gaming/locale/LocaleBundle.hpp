#pragma once

#include "platform/core/LifeToken.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gaming {

// Replaces every "${key}" whose key has a non-empty text; inserted texts are not scanned again.
std::string replacePlaceholders(std::string_view text, const std::unordered_map<std::string, std::string>& strings);

// The key-to-text table of one locale, read from an XML file of the application: "str" elements
// with "key" and "value" directly under the root.
class LocaleBundle {
public:
    using Callback = std::function<void(LocaleBundle&)>;

    LocaleBundle(std::string locale, std::string path);

    const std::string& locale() const { return locale_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return strings_.has_value(); }

    // A bundle that is not loaded gives the text back unchanged.
    std::string localize(std::string_view text) const;
    // Reads the file on a later frame, then calls back with this bundle. While the file is read
    // the table is empty; a file that cannot be read or parsed is logged and leaves the bundle
    // not loaded (isLoaded() false) when the callback runs.
    void load(Callback callback);
    void unload() { strings_.reset(); }

    // Fills the table from file text; false with the reason when the text is not a locale file.
    bool parse(const std::string& xml, std::string& error);

private:
    std::string locale_;
    std::string path_;
    std::optional<std::unordered_map<std::string, std::string>> strings_;
    Callback callback_;
    unsigned loadGeneration_ = 0;
    platform::LifeToken life_;
};

}  // namespace gaming
