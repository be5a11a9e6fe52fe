/*
 * Checks the PPM codec: ppmHeader and writePpm turn a Picture into binary P6 bytes, and readPpm
 * parses P6 and P3 input, with comments, 8-bit or 16-bit samples scaled to 8-bit pixels. Each
 * refusal is matched against its exact reason text. The last test runs in a forked child under an
 * address-space cap, to show that a plain header promising a huge picture is refused by counting
 * samples before any surface is allocated.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "ppm/Ppm.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/ForkedCheck.h"

namespace qv {
namespace {

// The strings with embedded zero bytes are built with explicit lengths, so every byte, NULs
// included, reaches the reader.
Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(Ppm, WritesBinaryPpmTopRowFirst) {
    Picture picture;
    picture.kind = PictureKind::Bmp;
    picture.width = 2;
    picture.height = 1;
    picture.rgb = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(ppmHeader(picture), "P6\n2 1\n255\n");
    // The six sample bytes follow the header directly, with no padding or row terminator.
    EXPECT_EQ(writePpm(picture), bytesOf(std::string("P6\n2 1\n255\n") + "\x01\x02\x03\x04\x05\x06"));
    picture.rgb.pop_back();  // fewer bytes than the size says
    // A 2 x 1 picture needs 6 bytes; with 5, writePpm returns empty bytes instead of a short file.
    EXPECT_TRUE(writePpm(picture).empty());
}

TEST(Ppm, ReadsWhatItWrites) {
    Picture picture;
    picture.width = 3;
    picture.height = 2;
    // Sample i is 14 * i, so pixel (2, 1) starts at index 1 * 3 * 3 + 2 * 3 = 15 and should read
    // 210, 224, 238.
    for (int i = 0; i < 18; ++i) picture.rgb.push_back(static_cast<std::uint8_t>(i * 14));
    const auto surface = readPpm(writePpm(picture));
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->width, 3);
    EXPECT_EQ(surface->height, 2);
    EXPECT_EQ(surface->at(2, 1), rgbPixel(15 * 14, 16 * 14, 17 * 14));
}

// One-pixel pictures in every form the reader takes, and the colour each gives.
TEST(Ppm, ReadsBinaryPlainAndSixteenBitSamples) {
    // Samples scale to 255 with rounding: with maxval 15, 5 gives 85; the above-maxval 16 clamps
    // to 255; 0x8000 of 65535 gives 127.5, so 128; 500 of 1000 also gives 128; 0x00FF of 65535
    // gives about 0.99, so 1.
    const struct {
        const char* name;
        std::string bytes;
        std::uint32_t pixel;
    } cases[] = {
        {"comments and odd whitespace",
         std::string("P6 # made by hand\n1\t# width\n1 15\r") + std::string("\x0F\x05\x00", 3), rgbPixel(255, 85, 0)},
        {"sample above maxval", std::string("P6 1 1 15 ") + std::string("\x10\xFF\x00", 3), rgbPixel(255, 255, 0)},
        {"16-bit, most significant byte first",
         std::string("P6\n1 1\n65535\n") + std::string("\xFF\xFF\x80\x00\x00\xFF", 6), rgbPixel(255, 128, 1)},
        {"16-bit with maxval 1000", std::string("P6 1 1 1000\n") + std::string("\x01\xF4\x03\xE8\x00\x00", 6),
         rgbPixel(128, 255, 0)},
        {"plain", "P3\n1 1\n255\n1 2 3\n", rgbPixel(1, 2, 3)},
        {"plain without a final line end, maxval 4", "P3 1 1 4  4\t2\n\n0", rgbPixel(255, 128, 0)},
        {"plain 16-bit with a comment between samples", "P3 1 1 65535 65535 # red\n 0 32768", rgbPixel(255, 0, 128)},
    };
    for (const auto& c : cases) {
        std::string why;
        // The why overload fills in the reason on failure, and it is printed when a case fails.
        const auto surface = readPpm(bytesOf(c.bytes), why);
        ASSERT_TRUE(surface) << c.name << ": " << why;
        EXPECT_EQ(surface->width, 1) << c.name;
        EXPECT_EQ(surface->at(0, 0), c.pixel) << c.name << std::hex << " got " << surface->at(0, 0);
    }
}

TEST(Ppm, NamesWhatItRefuses) {
    // Maxval 256 needs two bytes per sample, so five bytes fall short of six. A 40000 x 40000
    // picture is refused even though each side is below 2^30.
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "not a PPM picture"},
        {std::string("BM\x36\x00", 4), "not a PPM picture"},
        {"P5\n1 1\n255\n\x01", "a PGM (greyscale) picture, not a PPM picture"},
        {"P4\n8 1\n\xFF", "a PBM (bitmap) picture, not a PPM picture"},
        {"P6\n1 1\n255", "truncated PPM header"},
        {"P6 # a comment that never ends", "truncated PPM header"},
        {"P6\n1 1\n255#\x01\x02\x03", "PPM with a bad header: no whitespace after maxval"},
        {"P6\n-1 1\n255\n\x01\x02\x03", "PPM with a bad header: no width"},
        {"P6\n1 x\n255\n\x01\x02\x03", "PPM with a bad header: no height"},
        {"P6\n1 1\n0\n\x01\x02\x03", "PPM with maxval 0"},
        {"P6\n1 1\n65536\n\x01\x02\x03\x04\x05\x06", "PPM with maxval above 65535"},
        {"P6\n0 1\n255\n", "PPM of 0 x 1 pixels"},
        {"P6\n1 0\n255\n", "PPM of 1 x 0 pixels"},
        {"P6\n40000 40000\n255\n\x01\x02\x03", "PPM of 40000 x 40000 pixels"},
        {"P6\n99999999999999999999999 1\n255\n", "PPM with a width beyond 2^30"},
        {"P6\n1 4294967296\n255\n", "PPM with a height beyond 2^30"},
        {"P6\n1 1\n255\n\x01\x02", "truncated PPM: 2 of 3 sample bytes"},
        {"P6\n1 1\n256\n\x01\x02\x03\x04\x05", "truncated PPM: 5 of 6 sample bytes"},
        {"P3\n1 1\n255\n000", "truncated PPM: 1 of 3 samples"},
        {"P3\n1 1\n255\n1 2 x", "PPM with a bad sample at byte 15"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(readPpm(bytesOf(c.bytes), why)) << c.bytes;
        EXPECT_EQ(why, c.why) << c.bytes;
    }
}

// A plain header can promise a gigapixel in a few bytes: the samples are
// counted before the surface is allocated.
TEST(Ppm, APlainPictureShortOfSamplesIsRefusedBeforeItsSurfaceIsMade) {
    // The header promises 32768 * 32768 pixels, so 3 * 2^30 = 3221225472 samples, but the body
    // holds only three.
    const Bytes huge = bytesOf("P3\n32768 32768\n255\n1 2 3\n");
    // The lambda runs in a child process; runInChild is expected to be true only when the child
    // returns 0, and the nonzero codes are named in the message below.
    EXPECT_TRUE(test::runInChild([&] {
        ::alarm(10);
        // A 64 MiB cap (64 << 20) makes allocating the surface before counting samples fail. Under
        // a sanitizer that reserves address space the cap is skipped, and 2 means the cap could
        // not be set.
        if (!test::kSanitizerReservesAddressSpace && !test::limitAddressSpaceTo(64 << 20)) return 2;
        std::string why;
        if (readPpm(huge, why)) return 3;
        // The reason reports all three samples found against the promised count.
        return why == "truncated PPM: 3 of 3221225472 samples" ? 0 : 4;
    })) << "2: no limit; 3: read; 4: another reason";
}

}  // namespace
}  // namespace qv
