#pragma once
// GIF files: header, global colour table, optional comment, then images,
// each optionally after a graphic control extension and with its own table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/Picture.h"
#include "picturewriters/DibWriter.h"
#include "picturewriters/GifLzw.h"

namespace qv::writers {

struct GifGraphicControl {
    std::uint16_t delay = 0;  // hundredths of a second
    std::optional<std::uint8_t> transparentIndex;
};

struct GifImage {
    std::uint16_t left = 0, top = 0;
    std::uint16_t width = 1;
    std::uint16_t height = 1;
    bool interlaced = false;            // indices are still given top row first
    std::vector<std::uint8_t> indices;  // width * height, rows from the top
    std::vector<Rgb> localTable;        // a power of two in size, or empty
    unsigned minCodeSize = 8;
    FullTable whenFull = FullTable::ClearAtOnce;
    std::optional<GifGraphicControl> control;
};

struct GifLayout {
    std::uint16_t screenWidth = 1;
    std::uint16_t screenHeight = 1;
    std::vector<Rgb> globalTable;  // a power of two in size, or empty
    std::uint8_t backgroundIndex = 0;
    std::string comment;  // a comment extension when not empty
    std::vector<GifImage> images;
};

// A GIF89a file, written as laid out, without checks: inconsistent layouts
// make broken files on purpose.
Bytes writeGif(const GifLayout& layout);

}  // namespace qv::writers
