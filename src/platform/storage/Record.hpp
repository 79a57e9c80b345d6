#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

namespace platform {

// A stored record: a tree of named booleans, numbers, texts and nested records. Reading a key
// whose value has another type answers "missing", so a hand-edited or older file never fails.
class Record {
public:
    Record();
    // The keys of a JSON object; anything else gives an empty record.
    explicit Record(const nlohmann::json& data);
    Record(const Record& other);
    Record(Record&& other) noexcept;
    Record& operator=(const Record& other);
    Record& operator=(Record&& other) noexcept;
    ~Record();

    bool empty() const;
    bool has(const std::string& key) const;
    void remove(const std::string& key);
    void clear();

    std::optional<bool> getBool(const std::string& key) const;
    std::optional<double> getNumber(const std::string& key) const;
    std::optional<std::string> getText(const std::string& key) const;
    // A copy of the nested record, or none when the key holds no record.
    std::optional<Record> getRecord(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setNumber(const std::string& key, double value);
    void setText(const std::string& key, const std::string& value);
    void setRecord(const std::string& key, const Record& value);

    // The record as a JSON object.
    const nlohmann::json& json() const;
    bool operator==(const Record& other) const;

private:
    // The JSON object; none after a move, which reads as empty.
    nlohmann::json& data();
    std::unique_ptr<nlohmann::json> data_;
};

}  // namespace platform
