#include "platform/storage/Record.hpp"

#include <cmath>

namespace platform {

Record::Record(nlohmann::json data) : data_(data.is_object() ? std::move(data) : nlohmann::json::object()) {}

std::optional<bool> Record::getBool(const std::string& key) const {
    auto it = data_.find(key);
    if (it == data_.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

std::optional<double> Record::getNumber(const std::string& key) const {
    auto it = data_.find(key);
    if (it == data_.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    // JSON has no NaN or infinities; they are kept as these texts.
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (text == "NaN") return std::nan("");
        if (text == "Infinity") return HUGE_VAL;
        if (text == "-Infinity") return -HUGE_VAL;
    }
    return std::nullopt;
}

std::optional<std::string> Record::getText(const std::string& key) const {
    auto it = data_.find(key);
    if (it == data_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<Record> Record::getRecord(const std::string& key) const {
    auto it = data_.find(key);
    if (it == data_.end() || !it->is_object()) return std::nullopt;
    return Record(*it);
}

void Record::setNumber(const std::string& key, double value) {
    if (std::isnan(value)) {
        data_[key] = "NaN";
    } else if (std::isinf(value)) {
        data_[key] = value > 0 ? "Infinity" : "-Infinity";
    } else {
        data_[key] = value;
    }
}

}  // namespace platform
