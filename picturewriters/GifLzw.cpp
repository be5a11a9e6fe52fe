#include "picturewriters/GifLzw.h"

#include <algorithm>
#include <vector>

namespace qv::writers {
namespace {

constexpr unsigned kMaxBits = 12;
constexpr unsigned kTableSize = 1u << kMaxBits;

class BitPacker {
public:
    explicit BitPacker(Bytes& out) : out_(out) {}
    void put(unsigned code, unsigned bits) {
        acc_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    void flush() {
        if (count_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        count_ = 0;
    }

private:
    Bytes& out_;
    std::uint32_t acc_ = 0;
    unsigned count_ = 0;
};

}  // namespace

Bytes lzwEncode(std::span<const std::uint8_t> indices, unsigned minCodeSize, FullTable whenFull) {
    const unsigned clearCode = 1u << minCodeSize;
    const unsigned endCode = clearCode + 1;
    Bytes out;
    BitPacker bits(out);

    // child[prefix * 256 + index] is the code of "prefix followed by index";
    // 0 means none (no string gets code 0 as an extension).
    std::vector<std::uint16_t> child(static_cast<std::size_t>(kTableSize) * 256, 0);
    unsigned next = endCode + 1;
    unsigned codeSize = minCodeSize + 1;
    const auto clear = [&] {
        bits.put(clearCode, codeSize);
        std::fill(child.begin(), child.end(), std::uint16_t{0});
        next = endCode + 1;
        codeSize = minCodeSize + 1;
    };
    // After each code the decoder defines one more string, one step behind
    // the encoder, and widens its codes when that string's code no longer
    // fits: widen at the same moment. slot is where the string goes; none
    // after the last code.
    const auto define = [&](std::uint16_t* slot) {
        if (next < kTableSize) {
            if (slot) *slot = static_cast<std::uint16_t>(next);
            if (next == (1u << codeSize) && codeSize < kMaxBits) ++codeSize;
            ++next;
            if (next == kTableSize && whenFull == FullTable::ClearAtOnce) clear();
        } else if (whenFull == FullTable::ClearAtNextCode && slot) {
            clear();
        }
    };

    bits.put(clearCode, codeSize);
    if (!indices.empty()) {
        unsigned prefix = indices[0];
        for (std::size_t i = 1; i < indices.size(); ++i) {
            const unsigned index = indices[i];
            std::uint16_t& slot = child[static_cast<std::size_t>(prefix) * 256 + index];
            if (slot != 0) {
                prefix = slot;
                continue;
            }
            bits.put(prefix, codeSize);
            define(&slot);
            prefix = index;
        }
        bits.put(prefix, codeSize);
        define(nullptr);
    }
    bits.put(endCode, codeSize);
    bits.flush();
    return out;
}

}  // namespace qv::writers
