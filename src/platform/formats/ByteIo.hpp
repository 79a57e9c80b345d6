#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform::formats {

// Reads little-endian fields from a byte buffer; every read checks the bounds and a failed read
// leaves the reader failed, so a truncated file is noticed once at the end of parsing.
class ByteReader {
public:
    explicit ByteReader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }

    bool expect(std::string_view magic) {
        if (!has(magic.size()) || std::memcmp(bytes_.data() + offset_, magic.data(), magic.size()) != 0)
            return ok_ = false;
        offset_ += magic.size();
        return true;
    }
    std::uint8_t u8() {
        if (!has(1)) return 0;
        return bytes_[offset_++];
    }
    std::uint32_t u32() {
        if (!has(4)) return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t(bytes_[offset_ + i]) << (8 * i);
        offset_ += 4;
        return value;
    }
    // `count` bytes, or none (and failed) when fewer are left.
    std::vector<unsigned char> take(std::size_t count) {
        if (!has(count)) return {};
        std::vector<unsigned char> part(bytes_.begin() + std::ptrdiff_t(offset_),
                                        bytes_.begin() + std::ptrdiff_t(offset_ + count));
        offset_ += count;
        return part;
    }

private:
    bool has(std::size_t count) {
        if (ok_ && count <= remaining()) return true;
        ok_ = false;
        return false;
    }

    const std::vector<unsigned char>& bytes_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    void text(std::string_view value) { bytes_.insert(bytes_.end(), value.begin(), value.end()); }
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    void append(const std::vector<unsigned char>& part) { bytes_.insert(bytes_.end(), part.begin(), part.end()); }
    std::vector<unsigned char> take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace platform::formats
