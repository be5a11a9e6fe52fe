#pragma once
// PNG files: any colour type and bit depth, Adam7 or not, tRNS, the image
// data split over several IDAT chunks, every filter type, and chunks of any
// kind (broken CRCs included) where a test asks for them. zlib deflates.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture/Picture.h"
#include "picturewriters/DibWriter.h"

namespace qv::writers {

struct PngExtraChunk {
    std::string type;  // four letters
    Bytes data;
};

struct PngLayout {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint8_t depth = 8;
    std::uint8_t colourType = 2;  // 0 grey, 2 RGB, 3 indexed, 4 grey + alpha, 6 RGBA
    bool interlaced = false;
    std::vector<Rgb> palette;  // written as PLTE when not empty
    Bytes transparency;        // written as tRNS when not empty
    // Each row's filter type 0-4, or -1 for the five in turn by row.
    int filter = -1;
    int level = 6;                          // zlib's compression level
    unsigned idatParts = 1;                 // the deflate stream split over this many IDAT chunks
    std::vector<PngExtraChunk> beforeData;  // after the header (and PLTE, tRNS)
    std::vector<PngExtraChunk> afterData;   // between the last IDAT and IEND
};

// A sample of pixel (x, y), channel c, within the bit depth.
using PngSample = std::function<std::uint16_t(int x, int y, int c)>;

// The rows of the picture (or of each Adam7 pass), each behind its filter
// type byte, filtered as the layout says: what the IDAT chunks deflate.
Bytes pngFilteredData(const PngLayout& layout, const PngSample& sample);
// The zlib stream of data at the given level.
Bytes zlibCompress(const Bytes& data, int level);
// A chunk: length, type, data and CRC (wrong on purpose where badCrc).
void appendPngChunk(Bytes& file, const std::string& type, const Bytes& data, bool badCrc = false);
// The IHDR data of a layout.
Bytes pngHeaderData(const PngLayout& layout);
// The whole file.
Bytes writePng(const PngLayout& layout, const PngSample& sample);

}  // namespace qv::writers
