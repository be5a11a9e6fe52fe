/*
 * Writes a PCX file. It fills a 128-byte header, run-length codes each given line on its own, and
 * appends the optional palette after 0x0C.
 */
#include "picturewriters/PcxWriter.h"

namespace qv::writers {

Bytes writePcx(const PcxLayout& s) {
    Bytes b(128, 0);
    b[0] = 0x0A;
    b[1] = s.version;
    b[2] = 1;
    b[3] = s.bits;
    const auto set16 = [&](std::size_t at, std::uint16_t v) {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    set16(4, s.xMin);
    set16(6, s.yMin);
    set16(8, s.xMax);
    set16(10, s.yMax);
    // Both resolution fields are set to 72.
    set16(12, 72);
    set16(14, 72);
    // Header palette entries 0 and 1 deliberately not black and white.
    const std::uint8_t headerColours[6] = {10, 20, 30, 40, 50, 60};
    for (int i = 0; i < 6; ++i) b[16 + static_cast<std::size_t>(i)] = headerColours[i];
    b[65] = s.planes;
    set16(66, s.bytesPerLine);
    set16(68, 1);  // a colour palette
    for (const auto& line : s.lines) {
        for (std::size_t i = 0; i < line.size();) {
            std::size_t run = 1;
            while (i + run < line.size() && line[i + run] == line[i] && run < 63) ++run;
            // A count byte is 0xC0 plus the run length, so the cap of 63 keeps it at or below
            // 0xFF. For example, a run of 5 zeros becomes 0xC5 0x00.
            if (run > 1 || line[i] > 0xC0) b.push_back(static_cast<std::uint8_t>(0xC0 + run));
            b.push_back(line[i]);
            i += run;
        }
    }
    if (!s.table.empty()) {
        b.push_back(0x0C);
        for (const Rgb& c : s.table) b.insert(b.end(), c.begin(), c.end());
    }
    return b;
}

}  // namespace qv::writers
