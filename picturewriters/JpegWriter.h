#pragma once
// JPEG files through libjpeg.
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE
#include <functional>
#include <span>

#include <jpeglib.h>

#include "picture/Picture.h"

namespace qv::writers {

struct JpegLayout {
    int width = 1;
    int height = 1;
    int components = 3;  // 3 with JCS_RGB, 1 with JCS_GRAYSCALE, ...
    J_COLOR_SPACE space = JCS_RGB;
    int quality = 90;
    bool progressive = false;
    // The first component's sampling factors (the others' are 1): 2 and 2
    // give 4:2:0, 2 and 1 give 4:2:2, 1 and 1 give 4:4:4. 0 keeps libjpeg's
    // choice for the colour space.
    int firstSamplingH = 0;
    int firstSamplingV = 0;
    int restartRows = 0;  // a restart marker every this many rows of blocks; 0 for none
};

// sample(x, y, component) gives each sample. Empty if libjpeg fails.
Bytes writeJpeg(const JpegLayout& layout, const std::function<std::uint8_t(int, int, int)>& sample);

// The same from samples already in one buffer, rows from the top, no padding.
Bytes writeJpeg(const JpegLayout& layout, std::span<const std::uint8_t> samples);

}  // namespace qv::writers
