#pragma once
// Reading and writing picture files. Nothing here reports an error: a file
// that cannot be decoded gives none, and a surface that cannot be encoded
// gives empty bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "picture/Picture.h"
#include "picture/Surface.h"

namespace qv {

// Tells the kind of a picture file from its first bytes (six; twelve for WebP).
PictureKind sniffPictureKind(std::span<const std::uint8_t> bytes);

// Decodes BMP, JPEG, GIF, icon, cursor, PCX, PNG and WebP bytes; none for
// anything else.
std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes);

// Why bytes gave no picture. The editor never shows it; tools and tests read it.
enum class Refusal : std::int32_t {
    None = 0,       // a picture was decoded
    Unrecognised,   // not a kind of picture file the editor reads
    Truncated,      // the bytes end before what the headers say must be there
    BadHeader,      // header fields that contradict the format or each other
    Unsupported,    // a variant of the format that is not read (compression, depth, layout)
    Empty,          // a side of no pixels
    TooLarge,       // more pixels than any picture may have
    TooLittleData,  // the data could not fill a meaningful part of the picture it promises
    NoImage,        // a GIF without an image before its end, a PNG without image data
    NoColourTable,  // an 8-bit PCX without the colour table after its data, a palette PNG without its palette
    BadData,        // coded data the decoder cannot read
    TooManyScans,   // a JPEG of more scans than any real file needs
    TooMuchWork,    // a JPEG whose scans would pass over its blocks too many times
    WorkingMemory,  // a JPEG needing more working memory than the decoder allows
    OutOfMemory,    // the picture could not be allocated
    BadChecksum,    // a PNG chunk the picture needs whose CRC does not match its bytes
};
// The reason's short name, e.g. "unrecognised".
std::string_view refusalName(Refusal refusal);

// decodePicture, telling why when it gives none (why is set either way).
std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, Refusal& why);

// The 24-bit bottom-up BMP file of a surface (the map file format).
Bytes encodeBmp24(const Surface& surface);

// The same file a piece at a time, so a large map reaches the disk without
// its whole file in memory. File rows run bottom-up: file row 0 is the
// surface's last row; each row is padded with zeros to four bytes.
//
// The file's size in bytes; 0 when the surface cannot be encoded (no pixels,
// or a file too large for the format's 32-bit size fields). The functions
// below expect a surface with a nonzero size.
std::uint64_t bmp24FileSize(const Surface& surface);
// The 54 header bytes.
void writeBmp24Header(const Surface& surface, std::uint8_t* out54);
// rowCount whole file rows from firstFileRow on, padding included; nothing
// for rows outside the surface.
void encodeBmp24Rows(const Surface& surface, std::int32_t firstFileRow, std::int32_t rowCount, std::uint8_t* out);
// length bytes of the file from offset on, cutting through rows and the
// header as needed; allocates nothing. False, with out untouched, for a range
// beyond the file or a surface that cannot be encoded.
bool encodeBmp24Part(const Surface& surface, std::uint64_t offset, std::uint64_t length, std::uint8_t* out);

}  // namespace qv
