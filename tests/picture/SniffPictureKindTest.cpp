/*
 * Checks that sniffPictureKind decides a kind from a file's first bytes alone, and that
 * decodePicture gives none for bytes that are empty, too short, unrecognised, or that only carry a
 * signature. A table of cases, each holding a name, the bytes and the expected kind, drives the
 * first test. Each accepted signature sits beside near misses that differ by one byte or by
 * length, so a check loosened or tightened by a single byte fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "picture/PictureFiles.h"

namespace qv {
namespace {

struct SniffCase {
    const char* name;
    Bytes bytes;
    PictureKind kind;
};

// Length matters as much as content. Five bytes never suffice, even when "BM" or the JPEG marker
// fits. WebP needs twelve bytes, because its tag follows the four-byte RIFF size at bytes 8 to 11.
// Icons and cursors need a nonzero entry count: 0,1 read little-endian is 256 and is accepted,
// while 0,0 is refused. A directory type of 3 matches neither kind.
TEST(SniffPictureKind, FirstSixBytesDecideInTableOrder) {
    const SniffCase cases[] = {
        {"empty", {}, PictureKind::Unrecognised},
        {"BM and three bytes", {'B', 'M', 0, 0, 0}, PictureKind::Unrecognised},
        {"BM", {'B', 'M', 0, 0, 0, 0}, PictureKind::Bmp},
        {"JPEG SOI", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, PictureKind::Jpeg},
        {"JPEG with five bytes", {0xFF, 0xD8, 0xFF, 0xE0, 0}, PictureKind::Unrecognised},
        {"WebP", {'R', 'I', 'F', 'F', 9, 0, 0, 0, 'W', 'E', 'B', 'P'}, PictureKind::Webp},
        {"WebP with eleven bytes", {'R', 'I', 'F', 'F', 9, 0, 0, 0, 'W', 'E', 'B'}, PictureKind::Unrecognised},
        {"RIFF of another kind", {'R', 'I', 'F', 'F', 9, 0, 0, 0, 'W', 'A', 'V', 'E'}, PictureKind::Unrecognised},
        {"icon", {0, 0, 1, 0, 1, 0}, PictureKind::Icon},
        {"icon, 256 entries", {0, 0, 1, 0, 0, 1}, PictureKind::Icon},
        {"icon without entries", {0, 0, 1, 0, 0, 0}, PictureKind::Unrecognised},
        {"cursor", {0, 0, 2, 0, 3, 0}, PictureKind::Cursor},
        {"cursor without entries", {0, 0, 2, 0, 0, 0}, PictureKind::Unrecognised},
        {"type 3 directory", {0, 0, 3, 0, 1, 0}, PictureKind::Unrecognised},
        {"GIF87a", {'G', 'I', 'F', '8', '7', 'a'}, PictureKind::Gif},
        {"GIF89a", {'G', 'I', 'F', '8', '9', 'a'}, PictureKind::Gif},
        {"GIF88a", {'G', 'I', 'F', '8', '8', 'a'}, PictureKind::Unrecognised},
        {"GIF89b", {'G', 'I', 'F', '8', '9', 'b'}, PictureKind::Unrecognised},
        {"PCX 8-bit v5", {0x0A, 5, 1, 8, 0, 0}, PictureKind::Pcx8},
        {"PCX 8-bit v0", {0x0A, 0, 1, 8, 0, 0}, PictureKind::Pcx8},
        {"PCX 8-bit v6", {0x0A, 6, 1, 8, 0, 0}, PictureKind::Unrecognised},
        {"PCX 8-bit uncompressed", {0x0A, 5, 0, 8, 0, 0}, PictureKind::Unrecognised},
        {"PCX 1-bit v3", {0x0A, 3, 1, 1, 0, 0}, PictureKind::Pcx1},
        {"PCX 1-bit v5", {0x0A, 5, 1, 1, 0, 0}, PictureKind::Unrecognised},
        {"PCX 1-bit v2", {0x0A, 2, 1, 1, 0, 0}, PictureKind::Unrecognised},
        {"PCX 4-bit", {0x0A, 3, 1, 4, 0, 0}, PictureKind::Unrecognised},
        {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A}, PictureKind::Png},
        {"PNG without its high bit", {0x09, 'P', 'N', 'G', 0x0D, 0x0A}, PictureKind::Unrecognised},
    };
    // The case name goes with each failure, so one loop reports every mismatch rather than
    // stopping at the first.
    for (const SniffCase& c : cases) EXPECT_EQ(sniffPictureKind(c.bytes), c.kind) << c.name;
}

TEST(SniffPictureKind, KindDecidesWhateverFollows) {
    // "BM" wins even where the rest would read as something else.
    const Bytes bmp = {'B', 'M', 1, 0, 1, 0};
    // The kind comes from the first two bytes, whatever the remaining four could be read as.
    EXPECT_EQ(sniffPictureKind(bmp), PictureKind::Bmp);
    // A recognised kind is not a picture: six bytes hold no BMP headers, so decoding still gives
    // none.
    EXPECT_FALSE(decodePicture(bmp));
}

TEST(DecodePicture, EmptyShortAndUnknownBytesGiveNone) {
    EXPECT_FALSE(decodePicture(Bytes{}));
    // The GIF signature needs six bytes, so three are unrecognised.
    EXPECT_FALSE(decodePicture(Bytes{'G', 'I', 'F'}));
    // A hundred bytes of 0x55 match no signature in the table above.
    EXPECT_FALSE(decodePicture(Bytes(100, 0x55)));
}

}  // namespace
}  // namespace qv
