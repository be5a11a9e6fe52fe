#pragma once
// PPM pictures, the tool's interchange format.
//
// readPpm takes hostile bytes. The header is "P6" (binary) or "P3" (plain),
// then width, height and maxval as decimal numbers separated by whitespace,
// with '#' comments up to the end of a line. maxval may be 1 to 65535.
// Binary samples follow exactly one whitespace byte: one byte each when
// maxval is below 256, else two, most significant first. Plain samples are
// decimal numbers separated by whitespace. Samples are scaled to 0..255
// (values above maxval count as maxval). Either side below 1, more than 2^30
// pixels, samples missing or memory running out gives none, with the reason
// in `why` (e.g. "not a PPM picture", "PPM with maxval 0", "truncated PPM:
// 5 of 6 sample bytes"); bytes after the last sample are ignored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picture/Picture.h"
#include "picture/Surface.h"

namespace qv {

std::optional<Surface> readPpm(std::span<const std::uint8_t> bytes, std::string& why);
std::optional<Surface> readPpm(std::span<const std::uint8_t> bytes);

// "P6", width, height, 255 and the line ends: the bytes that go before the
// picture's red, green, blue rows (top row first) in a binary PPM.
std::string ppmHeader(std::int32_t width, std::int32_t height);
std::string ppmHeader(const Picture& picture);

// The header and the rows in one buffer. The transparency mask is not
// written. Empty when the picture holds fewer bytes than its size needs or
// memory runs out.
Bytes writePpm(const Picture& picture);

}  // namespace qv
