/*
 * Guesses a picture's kind from its first bytes alone, testing signatures in a fixed order; the
 * first match wins.
 */
#include "picture/PictureFiles.h"

#include <cstring>

namespace qv {

PictureKind sniffPictureKind(std::span<const std::uint8_t> b) {
    // Six bytes cover the GIF test and the three words of an icon header, so every index below is
    // in range; WebP checks its own twelve.
    if (b.size() < 6) return PictureKind::Unrecognised;
    // A little-endian 16-bit value from the bytes at at and at + 1.
    const auto word = [&](std::size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
    if (b[0] == 0x42 && b[1] == 0x4D) return PictureKind::Bmp;
    if (b[0] == 0xFF && b[1] == 0xD8) return PictureKind::Jpeg;
    // A RIFF container of WebP: twelve bytes, "RIFF", its size, "WEBP".
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0)
        return PictureKind::Webp;
    // Icon and cursor headers begin with a zero word, then 1 for icons or 2 for cursors, then a
    // non-zero image count.
    if (word(0) == 0 && word(2) == 1 && word(4) > 0) return PictureKind::Icon;
    if (word(0) == 0 && word(2) == 2 && word(4) > 0) return PictureKind::Cursor;
    if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8' && (b[4] == '7' || b[4] == '9') && b[5] == 'a')
        return PictureKind::Gif;
    // The PNG decoder checks all eight bytes of the signature.
    if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return PictureKind::Png;
    // PCX: the byte 0x0A, a version up to 5 and encoding 1, then 8 bits a pixel; 1 bit a pixel is
    // accepted with version 3 only.
    if (b[0] == 0x0A && b[1] <= 5 && b[2] == 1 && b[3] == 8) return PictureKind::Pcx8;
    if (b[0] == 0x0A && b[1] == 3 && b[2] == 1 && b[3] == 1) return PictureKind::Pcx1;
    return PictureKind::Unrecognised;
}

}  // namespace qv
