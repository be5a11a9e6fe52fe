// WebP files made by libwebp's encoder decode to libwebp's own pixels, with
// every pixel below half alpha white; hostile headers are refused before the
// picture is allocated.
#include <gtest/gtest.h>

#include <webp/decode.h>

#include <string>

#include "BoundedDecode.h"
#include "PictureFixtures.h"
#include "picture/PictureFiles.h"
#include "picture/Transparency.h"
#include "picturewriters/LittleEndian.h"
#include "picturewriters/WebpWriter.h"

namespace qv {
namespace {

using writers::WebpCoding;

// Smooth colours with detail, and alpha that sweeps 0-255 where asked.
Bytes testPixels(int width, int height, bool alpha) {
    // Writes four bytes per pixel. For width 67, x 66 gives 66 * 255 / 67 = 251. With alpha, x 1
    // and y 2 give (1 + 6) * 7 = 49.
    Bytes rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rgba.push_back(static_cast<std::uint8_t>(x * 255 / width));
            rgba.push_back(static_cast<std::uint8_t>(y * 255 / height));
            rgba.push_back(static_cast<std::uint8_t>((x * y) % 256));
            rgba.push_back(alpha ? static_cast<std::uint8_t>((x + 3 * y) * 7 % 256) : std::uint8_t{255});
        }
    return rgba;
}

// libwebp's own decoding, under the rule for alpha.
Bytes libwebpPixels(const Bytes& file, int& width, int& height) {
    // On failure WebPDecodeRGBA returns null and the result stays empty. A buffer from libwebp is
    // released with WebPFree.
    std::uint8_t* rgba = WebPDecodeRGBA(file.data(), file.size(), &width, &height);
    Bytes rgb;
    if (rgba == nullptr) return rgb;
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        detail::putPixelWithAlpha(rgb.data() + 3 * i, rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]);
    WebPFree(rgba);
    return rgb;
}

// Each file is decoded both by decodePicture and directly by libwebp, and the two must agree
// exactly. The decoded picture's mask is expected to be empty.
TEST(WebpDecoder, GivesLibwebpsPixelsWithTheAlphaRule) {
    struct Case {
        const char* name;
        WebpCoding coding;
        bool alpha;
        int width;
        int height;
    };
    const Case cases[] = {
        {"lossy", WebpCoding::Lossy, false, 67, 43},
        {"lossy with alpha", WebpCoding::Lossy, true, 67, 43},
        {"lossless", WebpCoding::Lossless, false, 67, 43},
        {"lossless with alpha", WebpCoding::Lossless, true, 67, 43},
        {"one pixel", WebpCoding::Lossless, false, 1, 1},
        {"large lossy, decoded with a second thread", WebpCoding::Lossy, true, 700, 400},
    };
    for (const Case& c : cases) {
        const Bytes file = writers::writeWebp(testPixels(c.width, c.height, c.alpha), c.width, c.height, c.coding);
        ASSERT_FALSE(file.empty()) << c.name;
        ASSERT_EQ(sniffPictureKind(file), PictureKind::Webp) << c.name;
        Refusal why = Refusal::None;
        const auto picture = decodePicture(file, why);
        ASSERT_TRUE(picture) << c.name << ": " << refusalName(why);
        EXPECT_EQ(picture->kind, PictureKind::Webp);
        // The mask is expected to stay empty for WebP.
        EXPECT_TRUE(picture->mask.empty());
        int width = 0;
        int height = 0;
        const Bytes want = libwebpPixels(file, width, height);
        ASSERT_EQ(picture->width, width) << c.name;
        ASSERT_EQ(picture->height, height) << c.name;
        // The size check comes first, so std::equal never reads past picture->rgb.
        EXPECT_TRUE(picture->rgb.size() == want.size() && std::equal(want.begin(), want.end(), picture->rgb.begin()))
            << c.name << ": the pixels differ from libwebp's";
        if (c.alpha) {
            // Both sides of the rule are there to be seen.
            int white = 0;
            // Counts pure white pixels; the 0 to 255 alpha sweep must leave some below the rule.
            for (std::size_t i = 0; i < want.size(); i += 3)
                white += want[i] == 255 && want[i + 1] == 255 && want[i + 2] == 255;
            EXPECT_GT(white, 0) << c.name;
        }
    }
}

// Lossless coding keeps colours exact, so exact expected bytes can be written; lossy coding would
// shift them.
TEST(WebpDecoder, LosslessKeepsExactColoursAndTheRule) {
    // Alpha 127 and 128 either side of the rule, with colours that must stay exact.
    const Bytes rgba = {10, 20, 30, 127, 10, 20, 30, 128, 200, 100, 50, 255, 1, 2, 3, 0};
    const Bytes file = writers::writeWebp(rgba, 4, 1, WebpCoding::Lossless);
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture);
    // The first and last pixels, with alpha 127 and 0, become white, while alpha 128 and 255 keep
    // their colours.
    const Bytes want = {255, 255, 255, 10, 20, 30, 200, 100, 50, 255, 255, 255};
    EXPECT_TRUE(std::equal(want.begin(), want.end(), picture->rgb.begin()));
}

// "RIFF", size, "WEBP", then one chunk.
Bytes riff(const char* fourcc, const Bytes& payload) {
    Bytes b = {'R', 'I', 'F', 'F'};
    // The size counts "WEBP" (4), the chunk header (8), the payload and a padding byte for odd
    // payloads. A 10-byte payload gives 22, and a 5-byte one gives 18.
    writers::put32(b, static_cast<std::uint32_t>(4 + 8 + payload.size() + (payload.size() & 1)));
    b.insert(b.end(), {'W', 'E', 'B', 'P'});
    b.insert(b.end(), fourcc, fourcc + 4);
    writers::put32(b, static_cast<std::uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    // RIFF chunks are padded to an even length.
    if (payload.size() & 1) b.push_back(0);
    return b;
}

// A lossless stream header: signature, 14 bits each of width - 1 and
// height - 1, no alpha, version 0; then a few bytes of nothing much.
Bytes losslessHeader(std::uint32_t width, std::uint32_t height, std::size_t tail) {
    // For 16384 x 16384, 16383 fills all 14 bits of each side. The alpha and version bits above
    // bit 27 stay zero.
    const std::uint32_t bits = (width - 1) | ((height - 1) << 14);
    Bytes b(5 + tail, 0);
    b[0] = 0x2F;
    for (int i = 0; i < 4; ++i) b[1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return riff("VP8L", b);
}

// A lossy key frame header: frame tag, start code, 14-bit sides.
Bytes lossyHeader(std::uint16_t width, std::uint16_t height, std::size_t tail) {
    const std::uint32_t partition = 10;
    // The tag is 0x10 | 0x140 = 0x150. Bit 0 clear marks a key frame, and bit 4 shows the frame.
    // The first partition claims 10 bytes.
    const std::uint32_t tag = 0x10 | (partition << 5);  // key frame, version 0, shown
    Bytes b = {static_cast<std::uint8_t>(tag),
               static_cast<std::uint8_t>(tag >> 8),
               static_cast<std::uint8_t>(tag >> 16),
               0x9D,
               0x01,
               0x2A};
    // Each side is written as 16 bits, with the top two scaling bits left zero.
    writers::put16(b, width);
    writers::put16(b, height);
    b.resize(b.size() + tail, 0);
    return riff("VP8 ", b);
}

// Each file must be refused, and with its particular reason, not merely refused.
TEST(WebpDecoder, RefusesWhatItCannotReadAndSaysWhy) {
    const Bytes good = writers::writeWebp(testPixels(40, 30, true), 40, 30, WebpCoding::Lossless);
    const Bytes lossy = writers::writeWebp(testPixels(40, 30, false), 40, 30, WebpCoding::Lossy);
    Bytes corrupt = good;
    // Bytes from 30 onward are scrambled, so the headers survive and the fault lies in the data.
    for (std::size_t i = 30; i < corrupt.size(); ++i) corrupt[i] = static_cast<std::uint8_t>(corrupt[i] * 31 + 7);
    // The VP8X payload also gives a canvas of 39 + 1 by 29 + 1, or 40 x 30, in 24-bit fields.
    Bytes animated = riff("VP8X", {0x02, 0, 0, 0, 39, 0, 0, 29, 0, 0});  // the animation flag
    struct Case {
        const char* name;
        Bytes file;
        Refusal why;
    };
    const Case cases[] = {
        {"lossless cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
         Refusal::Truncated},
        {"lossy cut in half", Bytes(lossy.begin(), lossy.begin() + static_cast<std::ptrdiff_t>(lossy.size() / 2)),
         Refusal::Truncated},
        {"header only", Bytes(good.begin(), good.begin() + 16), Refusal::Truncated},
        {"scrambled lossless data", corrupt, Refusal::BadData},
        {"an animation", animated, Refusal::Unsupported},
        {"lossless without its signature", riff("VP8L", {0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Refusal::BadHeader},
        {"a chunk of no stream", riff("ICCP", {1, 2, 3, 4}), Refusal::BadHeader},
    };
    for (const Case& c : cases) {
        Refusal why = Refusal::None;
        EXPECT_FALSE(decodePicture(c.file, why)) << c.name;
        EXPECT_EQ(refusalName(why), refusalName(c.why)) << c.name;
    }
}

// Headers promising the format's largest pictures in a few bytes are refused
// from the header alone, and large files cut short end as cut: quickly, and
// without much more memory than the pictures they really hold.
TEST(WebpDecoder, HostileFilesAreRefusedQuicklyAndSmall) {
    // Keeps three fifths of the file, so 1000 bytes become 600.
    const auto cut = [](const Bytes& file) {
        return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() * 3 / 5));
    };
    // Real 1024 x 1024 files make the cut cases large enough that their memory use means
    // something.
    const Bytes lossy = writers::writeWebp(testPixels(1024, 1024, true), 1024, 1024, WebpCoding::Lossy);
    const Bytes lossless = writers::writeWebp(testPixels(1024, 1024, true), 1024, 1024, WebpCoding::Lossless);
    struct Case {
        const char* name;
        Bytes file;
        Refusal why;
        std::uint64_t memory;
    };
    const Case cases[] = {
        {"lossless 16384 x 16384 in a few bytes", losslessHeader(16384, 16384, 20), Refusal::TooLittleData,
         64 * test::kMiB},
        {"lossless 4096 x 4096 in a few bytes", losslessHeader(4096, 4096, 20), Refusal::TooLittleData,
         64 * test::kMiB},
        {"lossy 16383 x 16383 in a few bytes", lossyHeader(16383, 16383, 40), Refusal::TooLittleData, 64 * test::kMiB},
        {"lossy 3000 x 3000 in a few bytes", lossyHeader(3000, 3000, 40), Refusal::TooLittleData, 64 * test::kMiB},
        {"a large lossy picture cut short", cut(lossy), Refusal::Truncated, 128 * test::kMiB},
        {"a large lossless picture cut short", cut(lossless), Refusal::Truncated, 128 * test::kMiB},
    };
    // The header-only cases get 64 MiB, far below the 16384 * 16384 * 3 bytes, about 768 MiB, that
    // their headers claim. So only a refusal made from the header alone can pass.
    for (const Case& c : cases) EXPECT_TRUE(test::refusedWithin(c.file, c.why, 5, c.memory)) << c.name;
}

}  // namespace
}  // namespace qv
