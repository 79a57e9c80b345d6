/*
 * Holds one locale's texts and puts them in place of "${key}" marks. A load empties the table,
 * reads the file asynchronously, parses it into the table and then calls back, whether or not that
 * worked. The presence of the table is the loaded state, so a failed read or parse drops it before
 * the callback looks.
 */
#include "gaming/locale/LocaleBundle.hpp"

#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"

#include <pugixml.hpp>


namespace gaming {

// Copies plain stretches and resolved marks in one pass. In "Hi ${name}!" the mark opens at 3 and
// closes at 9, the key is the 4 characters from 5, and scanning resumes at 10. A mark without a
// closing brace ends the loop.
std::string replacePlaceholders(std::string_view text, const std::unordered_map<std::string, std::string>& strings) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find("${", pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos) break;
        out.append(text, pos, open - pos);
        const std::string key(text.substr(open + 2, close - open - 2));
        auto it = strings.find(key);
        if (it != strings.end() && !it->second.empty()) {
            out += it->second;
        } else {
            // An unknown key or an empty text leaves the whole mark visible, braces included.
            out.append(text, open, close + 1 - open);
        }
        pos = close + 1;
    }
    // Also copies an unclosed mark as it stands; when pos equals the size this appends nothing.
    out.append(text, pos, std::string_view::npos);
    return out;
}

LocaleBundle::LocaleBundle(std::string locale, std::string path) : locale_(std::move(locale)), path_(std::move(path)) {}

std::string LocaleBundle::localize(std::string_view text) const {
    if (!strings_) return std::string(text);
    return replacePlaceholders(text, *strings_);
}

bool LocaleBundle::parse(const std::string& xml, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        error = "no root element";
        return false;
    }
    // Reached only once the XML has a root, so a failed parse leaves the earlier table untouched.
    // For a repeated key the last value wins.
    auto& strings = strings_.emplace();
    for (const pugi::xml_node str : root.children("str"))
        strings[str.attribute("key").as_string()] = str.attribute("value").as_string();
    return true;
}

void LocaleBundle::load(Callback callback) {
    callback_ = std::move(callback);
    strings_.emplace();
    // Only the latest load may fill the table; an earlier one still in flight is ignored.
    const unsigned generation = ++loadGeneration_;
    platform::AppFiles::current().readText(path_, [this, generation, alive = life_.watch()](const platform::FileText& file) {
        // The life check must come first: comparing the generation reads a member, which is gone
        // if the bundle is.
        if (alive.expired() || generation != loadGeneration_) return;
        std::string error = file.error;
        if (!file.ok || !parse(file.text, error)) {
            strings_.reset();
            platform::logError("Cannot load locale \"" + locale_ + "\" from " + path_ + ": " + error);
        }
        // Runs a copy, because the callback may call load again and so replace the stored one
        // while it is running.
        if (auto callback = callback_) callback(*this);
    });
}

}  // namespace gaming
