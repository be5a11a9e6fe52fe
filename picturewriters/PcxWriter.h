#pragma once
// Run-length PCX files: the 128-byte header, the scan lines, and optionally
// the 256-colour table after the byte 0x0C.
#include <cstdint>
#include <vector>

#include "picture/Picture.h"
#include "picturewriters/DibWriter.h"

namespace qv::writers {

struct PcxLayout {
    std::uint8_t version = 5;
    std::uint8_t bits = 8;
    std::uint8_t planes = 1;
    std::uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::uint16_t bytesPerLine = 1;
    std::vector<std::vector<std::uint8_t>> lines;  // each bytesPerLine * planes bytes
    std::vector<Rgb> table;                        // 256 entries after 0x0C, or none
};

// Runs stay inside a line and are at most 63 long. A single byte above 0xC0
// takes the run form, since it would read as a count; 0xC0 itself is
// written plain, as the editor's reader takes it.
Bytes writePcx(const PcxLayout& layout);

}  // namespace qv::writers
