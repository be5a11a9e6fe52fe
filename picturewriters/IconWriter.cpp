/*
 * Writes icon and cursor files. writeIconImage builds one image as a 40-byte DIB header, a
 * palette, colour rows and 1-bit mask rows. writeIconFile places such images behind a directory
 * whose offsets it works out from the image sizes.
 */
#include "picturewriters/IconWriter.h"

#include "picturewriters/LittleEndian.h"

namespace qv::writers {

Bytes writeIconImage(const IconImageLayout& s) {
    Bytes b;
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(s.width));
    put32(b, static_cast<std::uint32_t>(s.height * 2));
    put16(b, 1);
    put16(b, s.bits);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    // The colours-used field is the table's entry count. The entries follow in reversed component
    // order, each with a zero fourth byte.
    put32(b, static_cast<std::uint32_t>(s.table.size()));
    put32(b, 0);
    for (const Rgb& c : s.table) {
        b.push_back(c[2]);
        b.push_back(c[1]);
        b.push_back(c[0]);
        b.push_back(0);
    }
    for (int y = s.height - 1; y >= 0; --y) putDibRow(b, s.width, s.bits, [&](int x) { return s.value(x, y); });
    for (int y = s.height - 1; y >= 0; --y)
        putDibRow(b, s.width, 1, [&](int x) { return s.transparent && s.transparent(x, y) ? 1u : 0u; });
    return b;
}

Bytes writeIconFile(std::uint16_t type, const std::vector<IconEntry>& entries) {
    Bytes b;
    put16(b, 0);
    put16(b, type);
    put16(b, static_cast<std::uint32_t>(entries.size()));
    // The directory is 6 bytes plus 16 per entry. With two entries the first image starts at byte
    // 38, and each later offset adds the previous image's size.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const IconEntry& e : entries) {
        b.push_back(e.widthByte);
        b.push_back(e.heightByte);
        b.push_back(e.colourCount);
        b.push_back(0);
        put16(b, 1);
        put16(b, e.bits);
        put32(b, static_cast<std::uint32_t>(e.image.size()));
        put32(b, offset);
        offset += static_cast<std::uint32_t>(e.image.size());
    }
    for (const IconEntry& e : entries) b.insert(b.end(), e.image.begin(), e.image.end());
    return b;
}

}  // namespace qv::writers
