#pragma once
// A decoded picture handed over a batch of rows at a time, for whoever writes
// it somewhere else (the picture tool writes PPM files) and need not hold the
// whole picture. The editor keeps whole pictures (decodePicture).
#include <cstdint>
#include <span>

#include "picture/Picture.h"
#include "picture/PictureFiles.h"

namespace qv {

class RowSink {
public:
    virtual ~RowSink() = default;
    // Once the picture's kind and size are known and accepted, before any
    // row. True when rows may come in any order, from two threads at once;
    // false for rows from the top down, from one thread.
    virtual bool begin(PictureKind kind, std::int32_t width, std::int32_t height) = 0;
    // Rows [first, first + count): red, green, blue per pixel, width * 3
    // bytes a row, no padding. Each row comes once. A sink that cannot keep
    // them (a full disk) drops them and tells its owner afterwards; the
    // decode goes on.
    virtual void rows(std::int32_t first, std::int32_t count, const std::uint8_t* rgb) = 0;
};

// Decodes bytes as decodePicture does, handing the rows to sink. BMP, JPEG
// and PNG files come a batch of rows at a time as they are decoded (an
// interlaced PNG all at once, when its last pass is in); the other kinds are
// decoded whole and handed over at once. The refusal, when the bytes give no
// picture; after begin, a JPEG or PNG whose data turns out unreadable or
// short can still refuse.
Refusal decodePictureRows(std::span<const std::uint8_t> bytes, RowSink& sink);

}  // namespace qv
