#pragma once
// Variable-length-code LZW as GIF pictures use it: a clear code first, codes
// growing from minCodeSize + 1 to 12 bits, the end code last, packed least
// significant bit first (not yet cut into sub-blocks).
#include <cstdint>
#include <span>

#include "picture/Picture.h"

namespace qv::writers {

// What the encoder does once all 4096 codes are in use. Encoders in the wild
// do all three, and a decoder must follow each.
enum class FullTable {
    ClearAtOnce,      // a clear code right after the table fills
    ClearAtNextCode,  // one more code with the full table, then a clear code
    KeepCoding,       // no clear code: go on with the strings the table has
};

// minCodeSize is 2..8 and every index must be below 1 << minCodeSize.
Bytes lzwEncode(std::span<const std::uint8_t> indices, unsigned minCodeSize,
                FullTable whenFull = FullTable::ClearAtOnce);

}  // namespace qv::writers
