#pragma once
// Icon and cursor files: a directory of entries, each an icon image (a DIB
// whose header height counts the colour rows and the AND mask rows).
#include <cstdint>
#include <functional>
#include <vector>

#include "picture/Picture.h"
#include "picturewriters/DibWriter.h"

namespace qv::writers {

struct IconImageLayout {
    std::int32_t width = 1;
    std::int32_t height = 1;  // the picture's height; the header holds twice it
    std::uint16_t bits = 24;
    std::vector<Rgb> table;
    std::function<std::uint32_t(int, int)> value;  // as for writeBmp
    std::function<bool(int, int)> transparent;     // the AND mask; none: opaque
};
// The image: 40-byte header, colour table, colour rows and mask rows, both
// bottom row first.
Bytes writeIconImage(const IconImageLayout& layout);

struct IconEntry {
    std::uint8_t widthByte = 0;
    std::uint8_t heightByte = 0;
    std::uint8_t colourCount = 0;
    Bytes image;
    std::uint16_t bits = 32;  // the entry's bit count field
};
// type 1 icon, 2 cursor; the images follow the directory in entry order.
Bytes writeIconFile(std::uint16_t type, const std::vector<IconEntry>& entries);

}  // namespace qv::writers
