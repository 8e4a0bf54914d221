/*
 * Writes plain values to a growing byte string and reads them back through a cursor over a view.
 * No types or names are stored, so reads must follow the order and types of the writes. A read
 * that runs out clears ok() for good and later reads consume nothing, so a caller can read a whole
 * record and check once at its end.
 */
#pragma once
// Little-endian binary records for the pack. Writer and reader live side by side so the two
// can never drift; a reader that runs out or meets nonsense reports it instead of guessing.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BinaryWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void u32(std::uint32_t v) {
        // Shifting rather than copying memory fixes the order on any machine: 0x01020304 is stored
        // as 04 03 02 01.
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u64(bits);
    }
    void str(std::string_view s) {
        // The length prefix has 32 bits, so a string must be shorter than 4 GiB.
        u32(static_cast<std::uint32_t>(s.size()));
        bytes_.append(s);
    }
    void blob(const std::vector<std::uint8_t>& b) {
        u32(static_cast<std::uint32_t>(b.size()));
        bytes_.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    const std::string& bytes() const { return bytes_; }
    // Moves the buffer out, so call it last, when the record is complete.
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class BinaryReader {
public:
    // Keeps only a view: the bytes must outlive the reader.
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

    std::uint8_t u8() {
        if (!need(1)) return 0;
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        // With two bytes left, the low half is filled, the rest stays zero and ok() turns false,
        // so check it before trusting the value.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(u8()) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(u8()) << (8 * i);
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    double f64() {
        const std::uint64_t bits = u64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string str() {
        const std::uint32_t n = u32();
        if (!need(n)) return {};
        std::string s(bytes_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    std::vector<std::uint8_t> blob() {
        const std::uint32_t n = u32();
        if (!need(n)) return {};
        std::vector<std::uint8_t> b(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                    bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return b;
    }
    /// A count that must fit in what is left, so a damaged count cannot ask for gigabytes.
    std::uint32_t count(std::size_t minBytesEach = 1) {
        const std::uint32_t n = u32();
        // Dividing avoids the overflow that multiplying the count could cause. With 100 bytes left
        // and 8 for each item, 12 passes and 13 fails. A minimum of 0 turns the check off.
        if (minBytesEach > 0 && n > (bytes_.size() - pos_) / minBytesEach) {
            ok_ = false;
            return 0;
        }
        return n;
    }

private:
    bool need(std::size_t n) {
        // The cursor never passes the end, so the subtraction cannot wrap, and a failed check
        // leaves the cursor where it was.
        if (!ok_ || bytes_.size() - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace engine
