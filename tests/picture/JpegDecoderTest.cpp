#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include <jpeglib.h>

#include "BoundedDecode.h"
#include "PictureFixtures.h"
#include "picture/PictureFiles.h"
#include "picturewriters/JpegWriter.h"

namespace qv {
namespace {

using test::kMiB;
using test::pixelAt;
using test::refusedWithin;
using test::Rgb;

// Compresses samples made by sample(x, y, component) with libjpeg.
Bytes compressJpeg(int w, int h, int components, J_COLOR_SPACE space, bool progressive,
                   const std::function<std::uint8_t(int, int, int)>& sample) {
    return writers::writeJpeg({w, h, components, space, 98, progressive}, sample);
}

// Smooth colours, so that the quality-98 round trip stays within a few levels.
std::uint8_t smooth(int x, int y, int c) { return static_cast<std::uint8_t>(40 + x * 3 + y * 2 + c * 30); }

void expectNear(const Picture& p, int x, int y, Rgb want, int tolerance) {
    const Rgb got = pixelAt(p, x, y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << "component " << c << " at " << x << "," << y;
}

TEST(JpegDecoder, ColourPicturesComeOutAsRedGreenBlue) {
    for (bool progressive : {false, true}) {
        const Bytes file = compressJpeg(37, 21, 3, JCS_RGB, progressive, smooth);
        testing::internal::CaptureStderr();
        const auto picture = decodePicture(file);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->kind, PictureKind::Jpeg);
        EXPECT_EQ(picture->width, 37);
        EXPECT_EQ(picture->height, 21);
        EXPECT_TRUE(picture->mask.empty());
        for (int y = 0; y < 21; y += 5)
            for (int x = 0; x < 37; x += 6)
                expectNear(*picture, x, y, {smooth(x, y, 0), smooth(x, y, 1), smooth(x, y, 2)}, 6);
    }
}

TEST(JpegDecoder, GreyPicturesHaveEqualRedGreenAndBlue) {
    const auto grey = [](int x, int y, int) { return static_cast<std::uint8_t>((x * 9 + y * 5) % 256); };
    const Bytes file = compressJpeg(40, 30, 1, JCS_GRAYSCALE, false, grey);
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 40);
    ASSERT_EQ(picture->height, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgb p = pixelAt(*picture, x, y);
            ASSERT_EQ(p[0], p[1]) << x << "," << y;
            ASSERT_EQ(p[1], p[2]) << x << "," << y;
        }
    EXPECT_NEAR(pixelAt(*picture, 10, 10)[0], grey(10, 10, 0), 8);
}

TEST(JpegDecoder, AdobeCmykIsConvertedToRedGreenBlue) {
    // Adobe CMYK is stored inverted: with K at 255 (no black ink) C, M, Y hold
    // red, green and blue themselves.
    const auto cmyk = [](int x, int y, int c) { return c == 3 ? std::uint8_t{255} : smooth(x, y, c); };
    const Bytes file = compressJpeg(24, 16, 4, JCS_CMYK, false, cmyk);
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 24);
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 24; x += 5)
            expectNear(*picture, x, y, {smooth(x, y, 0), smooth(x, y, 1), smooth(x, y, 2)}, 6);
}

TEST(JpegDecoder, TruncatedDataStillGivesThePictureSilently) {
    const Bytes whole = compressJpeg(64, 64, 3, JCS_RGB, false, smooth);
    for (std::size_t keep : {whole.size() - 2, whole.size() / 2, std::size_t{700}}) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
        testing::internal::CaptureStderr();
        const auto picture = decodePicture(cut);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << keep;
        ASSERT_TRUE(picture) << keep;
        EXPECT_EQ(picture->width, 64);
        EXPECT_EQ(picture->height, 64);
        expectNear(*picture, 0, 0, {smooth(0, 0, 0), smooth(0, 0, 1), smooth(0, 0, 2)}, 6);
    }
}

TEST(JpegDecoder, FatalErrorsGiveNoneSilentlyAndSayWhy) {
    const Bytes whole = compressJpeg(16, 16, 3, JCS_RGB, true, smooth);
    std::mt19937 random(3);
    Bytes garbage = {0xFF, 0xD8};
    for (int i = 0; i < 500; ++i) garbage.push_back(static_cast<std::uint8_t>(random()));
    const struct {
        const char* name;
        Bytes file;
        Refusal why;
    } cases[] = {
        {"start then end of image", {0xFF, 0xD8, 0xFF, 0xD9, 0, 0}, Refusal::NoImage},
        {"ends inside the headers", Bytes(whole.begin(), whole.begin() + 20), Refusal::NoImage},
        {"garbage after the start", garbage, Refusal::BadData},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        Refusal why = Refusal::None;
        EXPECT_FALSE(decodePicture(c.file, why)) << c.name;
        EXPECT_EQ(refusalName(why), refusalName(c.why)) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    }
}

// --- Hostile files: a few bytes that promise a huge picture or endless work.

std::size_t findMarker(const Bytes& b, std::uint8_t marker, bool last = false) {
    std::size_t found = b.size();
    for (std::size_t i = 2; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker) {
            found = i;
            if (!last) break;
        }
    return found;
}

// Sets the width and height of the frame header (baseline or progressive).
Bytes withFrameSize(Bytes b, std::uint16_t width, std::uint16_t height) {
    std::size_t at = findMarker(b, 0xC0);
    if (at == b.size()) at = findMarker(b, 0xC2);
    EXPECT_LT(at, b.size());
    b[at + 5] = static_cast<std::uint8_t>(height >> 8);
    b[at + 6] = static_cast<std::uint8_t>(height);
    b[at + 7] = static_cast<std::uint8_t>(width >> 8);
    b[at + 8] = static_cast<std::uint8_t>(width);
    return b;
}

// Repeats the header of the file's last scan `extra` times before its end,
// each a scan without data.
Bytes withEmptyScans(const Bytes& b, int extra) {
    const std::size_t sos = findMarker(b, 0xDA, true);
    const std::size_t length = (std::size_t{b[sos + 2]} << 8 | b[sos + 3]) + 2;
    Bytes out(b.begin(), b.end() - 2);  // without the end-of-image marker
    for (int i = 0; i < extra; ++i)
        out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(sos),
                   b.begin() + static_cast<std::ptrdiff_t>(sos + length));
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// Bytes after the end of the image, which nothing reads.
Bytes paddedTo(Bytes b, std::size_t size) {
    b.resize(std::max(size, b.size()), 0);
    return b;
}

// Empty comment segments right after the start of the image, up to about
// `extra` bytes: bytes that hold no picture data.
Bytes withCommentsBefore(const Bytes& b, std::size_t extra) {
    Bytes out(b.begin(), b.begin() + 2);
    for (std::size_t added = 0; added < extra; added += 65537) {
        out.insert(out.end(), {0xFF, 0xFE, 0xFF, 0xFF});
        out.resize(out.size() + 65533, 0);
    }
    out.insert(out.end(), b.begin() + 2, b.end());
    return out;
}

const auto flat = [](int, int, int) { return std::uint8_t{128}; };

TEST(JpegDecoder, ScanCountIsCapped) {
    const Bytes small = compressJpeg(8, 8, 1, JCS_GRAYSCALE, true, flat);
    testing::internal::CaptureStderr();
    const auto atTheCap = decodePicture(withEmptyScans(small, 990));
    Refusal why = Refusal::None;
    const auto beyond = decodePicture(withEmptyScans(small, 1001), why);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(atTheCap);
    EXPECT_FALSE(beyond);
    EXPECT_EQ(refusalName(why), refusalName(Refusal::TooManyScans));
}

TEST(JpegDecoder, HostileFilesAreRefusedQuicklyAndWithinMemory) {
    const Bytes grey = compressJpeg(8, 8, 1, JCS_GRAYSCALE, true, flat);
    const Bytes colour = compressJpeg(8, 8, 3, JCS_RGB, true, smooth);
    const auto cmykSample = [](int, int, int c) { return static_cast<std::uint8_t>(c * 60); };
    const Bytes cmyk = compressJpeg(8, 8, 4, JCS_CMYK, false, cmykSample);
    const struct {
        const char* name;
        Bytes file;
        Refusal why;
        unsigned seconds;
        std::uint64_t memory;
    } cases[] = {
        // 22000 x 22000 grey with 1000 scans in 10 KB: once over a minute of work.
        {"progressive, many empty scans", withEmptyScans(withFrameSize(grey, 22000, 22000), 1000),
         Refusal::TooLittleData, 5, 256 * kMiB},
        // A CMYK picture of 32767 x 32767 in a few hundred bytes: once 7 GiB.
        {"CMYK, huge frame", withFrameSize(cmyk, 32767, 32767), Refusal::TooLittleData, 5, 256 * kMiB},
        // 32000 x 32000 from an 8 x 8 file padded with a megabyte of
        // comments: the comments bought it 3 GiB once.
        {"huge frame padded with comments",
         withCommentsBefore(withFrameSize(grey, 32000, 32000), std::size_t{1024} * 1024), Refusal::TooLittleData, 5,
         256 * kMiB},
        // 2^30 pixels in a few hundred bytes: once 3 GiB before any data was read.
        {"progressive, huge frame", withFrameSize(colour, 32768, 32768), Refusal::TooLittleData, 5, 256 * kMiB},
        // Enough bytes for its size after its headers, but each of 1000 empty
        // scans passes over a million blocks.
        {"progressive, scans over too many blocks",
         paddedTo(withEmptyScans(withFrameSize(grey, 8192, 8192), 1000), std::size_t{65} * 1024), Refusal::TooMuchWork,
         20, 512 * kMiB},
        // 30000 x 30000 grey needs 1.7 GiB of coefficients, over the cap; the
        // picture (2.5 GiB) must not be allocated first either.
        {"progressive, coefficients over the cap",
         paddedTo(withFrameSize(grey, 30000, 30000), std::size_t{1024} * 1024), Refusal::WorkingMemory, 10,
         1536 * kMiB},
    };
    for (const auto& c : cases) EXPECT_TRUE(refusedWithin(c.file, c.why, c.seconds, c.memory)) << c.name;
}

TEST(JpegDecoder, FlippedBytesNeverFail) {
    const Bytes whole = compressJpeg(33, 17, 3, JCS_RGB, true, smooth);
    std::mt19937 random(99);
    testing::internal::CaptureStderr();
    for (int round = 0; round < 300; ++round) {
        Bytes file = whole;
        for (int i = 0; i < 4; ++i) file[2 + random() % (file.size() - 2)] = static_cast<std::uint8_t>(random());
        const auto picture = decodePicture(file);
        if (picture) {
            ASSERT_EQ(picture->rgb.size(), static_cast<std::size_t>(picture->width) * picture->height * 3);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace qv
