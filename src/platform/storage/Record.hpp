#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace platform {

// A stored record: a tree of named booleans, numbers, texts and nested records. Reading a key
// whose value has another type answers "missing", so a hand-edited or older file never fails.
class Record {
public:
    Record() : data_(nlohmann::json::object()) {}
    explicit Record(nlohmann::json data);

    bool empty() const { return data_.empty(); }
    bool has(const std::string& key) const { return data_.contains(key); }
    void remove(const std::string& key) { data_.erase(key); }
    void clear() { data_ = nlohmann::json::object(); }

    std::optional<bool> getBool(const std::string& key) const;
    std::optional<double> getNumber(const std::string& key) const;
    std::optional<std::string> getText(const std::string& key) const;
    // A copy of the nested record, or none when the key holds no record.
    std::optional<Record> getRecord(const std::string& key) const;

    void setBool(const std::string& key, bool value) { data_[key] = value; }
    void setNumber(const std::string& key, double value);
    void setText(const std::string& key, const std::string& value) { data_[key] = value; }
    void setRecord(const std::string& key, const Record& value) { data_[key] = value.data_; }

    const nlohmann::json& json() const { return data_; }
    bool operator==(const Record& other) const { return data_ == other.data_; }

private:
    nlohmann::json data_;
};

}  // namespace platform
