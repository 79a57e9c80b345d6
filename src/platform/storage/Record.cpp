/*
 * Holds a record as one JSON object on the heap and gives typed access to its entries. Reads go
 * through `json()`, which never creates anything; changes go through `data()`, which first makes
 * an object if a move took it away. Getters answer none both for an absent key and for a value of
 * another type, and log only the second case.
 */
#include "platform/storage/Record.hpp"

#include "platform/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {

namespace {
// Stands in for the object a move took away; static, because `json()` hands out a reference to it.
const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
// A value of another type than the reader wants reads as missing, and says so: a hand-edited or
// damaged file should not lose a setting without a word.
const char* kindOf(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::object: return "a record";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::null: return "null";
    // The library has separate signed, unsigned and floating types; to a reader they are all
    // numbers.
    default: return "a number";
    }
}

void reportWrongType(const std::string& key, const nlohmann::json& value, const char* wanted) {
    logWarn("Stored entry \"" + key + "\" holds " + kindOf(value) + " where " + wanted +
            " was expected; it reads as missing");
}

}  // namespace

Record::Record() : data_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

Record::Record(const nlohmann::json& data)
    : data_(std::make_unique<nlohmann::json>(data.is_object() ? data : nlohmann::json::object())) {}

// Copying through `json()` lets a moved-from source give an empty record instead of a null
// dereference.
Record::Record(const Record& other) : data_(std::make_unique<nlohmann::json>(other.json())) {}

Record::Record(Record&& other) noexcept = default;

Record& Record::operator=(const Record& other) {
    if (this != &other) data() = other.json();
    return *this;
}

Record& Record::operator=(Record&& other) noexcept = default;

Record::~Record() = default;

// The defaulted moves leave the source's `data_` null, so a moved-from record gets a fresh object
// here before its next change.
nlohmann::json& Record::data() {
    if (!data_) data_ = std::make_unique<nlohmann::json>(nlohmann::json::object());
    return *data_;
}

const nlohmann::json& Record::json() const { return data_ ? *data_ : emptyObject(); }

bool Record::operator==(const Record& other) const { return json() == other.json(); }

bool Record::empty() const { return json().empty(); }

bool Record::has(const std::string& key) const { return json().contains(key); }

void Record::remove(const std::string& key) { data().erase(key); }

void Record::clear() { data() = nlohmann::json::object(); }

std::optional<bool> Record::getBool(const std::string& key) const {
    auto it = json().find(key);
    if (it == json().end()) return std::nullopt;
    if (!it->is_boolean()) {
        reportWrongType(key, *it, "a boolean");
        return std::nullopt;
    }
    return it->get<bool>();
}

std::optional<double> Record::getNumber(const std::string& key) const {
    auto it = json().find(key);
    if (it == json().end()) return std::nullopt;
    // Integers are converted too: a stored 3 reads as 3.0.
    if (it->is_number()) return it->get<double>();
    // JSON has no NaN or infinities; they are kept as these texts.
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (text == "NaN") return std::nan("");
        if (text == "Infinity") return HUGE_VAL;
        if (text == "-Infinity") return -HUGE_VAL;
    }
    reportWrongType(key, *it, "a number");
    return std::nullopt;
}

// A NaN saved by `setNumber` is a text in the JSON, so it reads here as "NaN" without a warning.
std::optional<std::string> Record::getText(const std::string& key) const {
    auto it = json().find(key);
    if (it == json().end()) return std::nullopt;
    if (!it->is_string()) {
        reportWrongType(key, *it, "a text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<Record> Record::getRecord(const std::string& key) const {
    auto it = json().find(key);
    if (it == json().end()) return std::nullopt;
    if (!it->is_object()) {
        reportWrongType(key, *it, "a record");
        return std::nullopt;
    }
    // Being a copy, it passes changes back to this record only through `setRecord`.
    return Record(*it);
}

void Record::setBool(const std::string& key, bool value) { data()[key] = value; }

void Record::setNumber(const std::string& key, double value) {
    // The library writes a non-finite number as null, which `getNumber` would report as a wrong
    // type after loading. As texts they survive the trip: minus infinity is kept as "-Infinity"
    // and reads back as -HUGE_VAL.
    if (std::isnan(value)) {
        data()[key] = "NaN";
    } else if (std::isinf(value)) {
        data()[key] = value > 0 ? "Infinity" : "-Infinity";
    } else {
        data()[key] = value;
    }
}

void Record::setText(const std::string& key, const std::string& value) { data()[key] = value; }

void Record::setRecord(const std::string& key, const Record& value) { data()[key] = value.json(); }

}  // namespace platform
