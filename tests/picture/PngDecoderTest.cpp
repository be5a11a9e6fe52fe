// PNG: PngSuite and generated files decode to libpng's pixels under the
// editor's transparency rule; broken and hostile files give none, each for
// its named reason, the bombs within time and memory bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "BoundedDecode.h"
#include "LibpngReference.h"
#include "PictureFixtures.h"
#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"
#include "picture/PictureFiles.h"
#include "picture/RowSink.h"
#include "picturewriters/IconWriter.h"
#include "picturewriters/PngWriter.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using writers::PngLayout;

// The corpus root comes from the build-time QV_CORPUS_DIR.
fs::path pngCorpus() { return fs::path(QV_CORPUS_DIR) / "png"; }

// Reasons are compared as names, so a failed EXPECT_EQ prints readable text.
std::string describe(Refusal why) { return std::string(refusalName(why)); }

// Our picture equals libpng's under the transparency rule; a message where not.
::testing::AssertionResult sameAsLibpng(const Bytes& file) {
    // libpng is asked first: a file it refuses fails here, so callers with files libpng may refuse
    // check readWithLibpng themselves.
    const auto reference = test::readWithLibpng(file);
    if (!reference) return ::testing::AssertionFailure() << "libpng refuses it";
    Refusal why = Refusal::None;
    const auto picture = decodePicture(file, why);
    if (!picture) return ::testing::AssertionFailure() << "gives none: " << describe(why);
    if (picture->kind != PictureKind::Png) return ::testing::AssertionFailure() << "not a Png picture";
    // Sizes are checked before pixels, since the loop below indexes our buffer by the reference's
    // size.
    if (picture->width != reference->width || picture->height != reference->height)
        return ::testing::AssertionFailure() << picture->width << "x" << picture->height << ", libpng "
                                             << reference->width << "x" << reference->height;
    // rgb() applies the same transparency rule to libpng's RGBA, so both sides are three bytes a
    // pixel.
    const PixelBytes want = reference->rgb();
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (picture->rgb[i] != want[i]) {
            // A byte offset becomes pixel i / 3, channel i % 3, then x and y by the width: width
            // 7, i = 50 gives pixel 16, channel 2, at (2, 2).
            const std::size_t pixel = i / 3;
            return ::testing::AssertionFailure()
                   << "pixel (" << pixel % static_cast<std::size_t>(picture->width) << ", "
                   << pixel / static_cast<std::size_t>(picture->width) << ") channel " << i % 3 << " is "
                   << int{picture->rgb[i]} << ", libpng " << int{want[i]} << " (alpha "
                   << int{reference->rgba[pixel * 4 + 3]} << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The picture is discarded; the reason stays None when the file decodes.
Refusal refusalOf(const Bytes& file) {
    Refusal why = Refusal::None;
    (void)decodePicture(file, why);
    return why;
}

// --- PngSuite --------------------------------------------------------------

// Why each broken PngSuite file gives none.
const std::map<std::string, Refusal>& brokenSuiteFiles() {
    // Keyed by file name; every suite file whose name starts with x must have an entry, or the
    // test fails.
    static const std::map<std::string, Refusal> table = {
        {"xc1n0g08.png", Refusal::BadHeader},     // colour type 1
        {"xc9n2c08.png", Refusal::BadHeader},     // colour type 9
        {"xcrn0g04.png", Refusal::BadHeader},     // signature with line ends changed
        {"xcsn0g01.png", Refusal::BadChecksum},   // IDAT's CRC
        {"xd0n2c08.png", Refusal::BadHeader},     // bit depth 0
        {"xd3n2c08.png", Refusal::BadHeader},     // bit depth 3
        {"xd9n2c08.png", Refusal::BadHeader},     // bit depth 99
        {"xdtn0g01.png", Refusal::NoImage},       // no IDAT
        {"xhdn0g08.png", Refusal::BadChecksum},   // IHDR's CRC
        {"xlfn0g04.png", Refusal::BadHeader},     // signature with line ends changed
        {"xs1n0g01.png", Refusal::Unrecognised},  // first signature byte
        {"xs2n0g01.png", Refusal::Unrecognised},  // second
        {"xs4n0g01.png", Refusal::Unrecognised},  // fourth
        {"xs7n0g01.png", Refusal::BadHeader},     // seventh
    };
    return table;
}

// Files whose names start with x must give their listed reason; every other .png must match
// libpng.
TEST(PngSuite, ValidFilesGiveLibpngsPixelsAndBrokenOnesTheirReason) {
    const fs::path folder = pngCorpus() / "pngsuite";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no PngSuite at " << folder;
    int valid = 0;
    int broken = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png") continue;
        const auto bytes = test::readFile(entry.path().string());
        ASSERT_TRUE(bytes) << name;
        if (name[0] == 'x') {
            const auto expected = brokenSuiteFiles().find(name);
            ASSERT_NE(expected, brokenSuiteFiles().end()) << name << " is not in the table of broken files";
            EXPECT_EQ(describe(refusalOf(*bytes)), describe(expected->second)) << name;
            ++broken;
        } else {
            EXPECT_TRUE(sameAsLibpng(*bytes)) << name;
            ++valid;
        }
    }
    // Exactly 14 broken files, the table's size, and at least 161 valid ones: a file missing from
    // the folder shows up as a count below these.
    EXPECT_EQ(broken, 14);
    EXPECT_GE(valid, 161);
}

// Two PNG libraries' regression inputs: no crash, a named reason for every
// refusal, and libpng's pixels wherever both readers give a picture.
TEST(PngRegressionSets, RunCleanAndAgreeWithLibpng) {
    int files = 0;
    // Either folder may be absent; the test is skipped only when neither yields a file.
    for (const char* set : {"crashers", "bugfixes"}) {
        const fs::path folder = pngCorpus() / set;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".png") continue;
            const std::string name = std::string(set) + "/" + entry.path().filename().string();
            const auto bytes = test::readFile(entry.path().string());
            ASSERT_TRUE(bytes) << name;
            Refusal why = Refusal::None;
            const auto picture = decodePicture(*bytes, why);
            ++files;
            // Every outcome, refusal or None, must have a name of its own rather than the
            // catch-all.
            EXPECT_NE(refusalName(why), "unknown") << name;
            if (!picture) continue;
            // A picture that is given must be whole: three bytes for each of width * height
            // pixels.
            EXPECT_EQ(picture->rgb.size(), static_cast<std::size_t>(picture->width) * picture->height * 3) << name;
            // Pixels are compared only where libpng also reads the file, since sameAsLibpng fails
            // on any file libpng refuses.
            if (test::readWithLibpng(*bytes)) {
                EXPECT_TRUE(sameAsLibpng(*bytes)) << name;
            }
        }
    }
    if (files == 0) GTEST_SKIP() << "no regression sets under " << pngCorpus();
}

// --- Generated files -------------------------------------------------------

// A sample of every value the depth allows, spread over the picture.
std::uint16_t spread(int x, int y, int c, unsigned depth) {
    // Mixes x, y and the channel into one word; the channel counts as c + 1 so channel 0 still
    // changes the hash.
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                            static_cast<std::uint32_t>(c + 1) * 83492791u;
    const std::uint32_t mixed = (h ^ (h >> 13)) * 0x5bd1e995u;
    // Keeps depth bits starting at bit 7 of the mixed word: depth 1 masks with 1, depth 16 with
    // 65535.
    return static_cast<std::uint16_t>((mixed >> 7) & ((1u << depth) - 1));
}

// name labels failures, layout is the header and chunk plan, and sample gives the value of channel
// c at (x, y).
struct Generated {
    std::string name;
    PngLayout layout;
    writers::PngSample sample;
};

std::vector<writers::Rgb> palette(int entries) {
    std::vector<writers::Rgb> out;
    out.reserve(static_cast<std::size_t>(entries));
    // Values are cut to eight bits, e.g. entry 7 gets 259 - 256 = 3, then 178 and 38.
    for (int i = 0; i < entries; ++i)
        out.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i * 11),
                       static_cast<std::uint8_t>(i * 5 + 3)});
    return out;
}

// Writes each value high byte first, as PNG stores 16-bit fields: 0x1234 gives 0x12, 0x34.
Bytes big16(std::initializer_list<std::uint16_t> values) {
    Bytes out;
    for (std::uint16_t v : values) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

std::vector<Generated> generatedFiles() {
    std::vector<Generated> out;
    // Widths 7 and 33 leave rows ending inside a byte at low depths, and 1 x 1 and 3 x 41 leave
    // some Adam7 passes empty.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{1, 1}, {7, 5}, {33, 17}, {3, 41}};
    struct TypeDepths {
        std::uint8_t type;
        std::vector<std::uint8_t> depths;
    };
    // Each PNG colour type with the depths it allows: grey, RGB, indexed, grey with alpha, RGBA.
    const TypeDepths kinds[] = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    for (const TypeDepths& kind : kinds) {
        for (std::uint8_t depth : kind.depths) {
            for (bool interlaced : {false, true}) {
                for (const auto& [w, h] : sizes) {
                    // Plain, then each tRNS form the colour type has.
                    for (int transparency = 0; transparency < 2; ++transparency) {
                        // Types 4 and 6 carry alpha already and have no tRNS form, so only the
                        // plain file is made.
                        if (transparency == 1 && (kind.type == 4 || kind.type == 6)) continue;
                        PngLayout layout;
                        layout.width = w;
                        layout.height = h;
                        layout.depth = depth;
                        layout.colourType = kind.type;
                        layout.interlaced = interlaced;
                        // One to three IDAT chunks by the pixel count: 7 x 5 = 35 gives 35 % 3 + 1
                        // = 3, and 33 x 17 = 561 gives 1.
                        layout.idatParts = (w * h) % 3 + 1;
                        const unsigned d = depth;
                        writers::PngSample sample = [d](int x, int y, int c) { return spread(x, y, c, d); };
                        if (kind.type == 3) {
                            // At depth 8 only 200 entries are made, so the sample is reduced
                            // modulo the entry count to keep every index inside the table.
                            const int entries = std::min(1 << depth, 200);
                            layout.palette = palette(entries);
                            sample = [d, entries](int x, int y, int c) {
                                return static_cast<std::uint16_t>(spread(x, y, c, d) % entries);
                            };
                            // Alphas are i * 67 cut to eight bits, e.g. entry 4 gets 268 - 256 =
                            // 12; a 200-entry table gets 199 of them.
                            if (transparency == 1) {
                                // Fewer alphas than entries: the rest are opaque.
                                for (int i = 0; i < entries - 1 && i < 255; ++i)
                                    layout.transparency.push_back(static_cast<std::uint8_t>(i * 67));
                            }
                        } else if (transparency == 1) {
                            // The key is some pixels' exact colour.
                            const std::uint16_t key = static_cast<std::uint16_t>(((1u << depth) - 1) / 3);
                            // The key is a third of the largest sample: 85 at depth 8, 21845 at
                            // depth 16, 0 at depth 1; for RGB the green part is half of it.
                            if (kind.type == 0) layout.transparency = big16({key});
                            if (kind.type == 2)
                                layout.transparency = big16({key, static_cast<std::uint16_t>(key / 2), key});
                            const bool rgb = kind.type == 2;
                            sample = [d, key, rgb](int x, int y, int c) {
                                // Pixels where x + 2y is a multiple of five, such as (0, 0), (5,
                                // 0) and (1, 2), take exactly the key, so some pixels of every
                                // size above 1 x 1 are transparent.
                                if ((x + 2 * y) % 5 == 0)
                                    return rgb && c == 1 ? static_cast<std::uint16_t>(key / 2) : key;
                                return spread(x, y, c, d);
                            };
                        }
                        // The name spells out type, depth, size, interlacing and tRNS, so a
                        // failure points to one combination.
                        const std::string name = "type " + std::to_string(kind.type) + ", " + std::to_string(depth) +
                                                 " bits, " + std::to_string(w) + "x" + std::to_string(h) +
                                                 (interlaced ? ", Adam7" : "") + (transparency ? ", tRNS" : "");
                        out.push_back({name, layout, sample});
                    }
                }
            }
        }
    }
    // Each filter alone (so rows of one filter follow each other), for every
    // pixel width, over pictures of one, two and many pixels a row.
    for (int filter = 0; filter <= 4; ++filter) {
        // Types 0, 2, 4 and 6 at depths 8 and 16 give 1, 2, 3, 4, 6 and 8 bytes a pixel, the
        // distances filters look back over.
        for (std::uint8_t type : {0, 2, 4, 6}) {
            for (std::uint8_t depth : {8, 16}) {
                for (std::uint32_t width : {1u, 2u, 67u}) {
                    PngLayout layout;
                    layout.width = width;
                    layout.height = 9;
                    layout.colourType = type;
                    layout.depth = depth;
                    // One filter for every row of the picture, so rows of that filter follow each
                    // other.
                    layout.filter = filter;
                    const unsigned d = depth;
                    out.push_back({"filter " + std::to_string(filter) + ", type " + std::to_string(type) + ", " +
                                       std::to_string(depth) + " bits, " + std::to_string(width) + " wide",
                                   layout, [d](int x, int y, int c) { return spread(x, y, c, d); }});
                }
            }
        }
    }
    // Many small IDAT chunks, and ancillary chunks of every sort around them.
    {
        PngLayout layout;
        layout.width = 50;
        layout.height = 30;
        layout.colourType = 6;
        // 97 IDAT chunks for one 50 x 30 RGBA stream, so the data is cut at many points.
        layout.idatParts = 97;
        // Minimal bodies for each chunk type: a 16-bit pair, keyword-and-text, and keyword, method
        // and a few data bytes.
        layout.beforeData = {
            {"gAMA", big16({0, 45455})}, {"tEXt", Bytes{'a', 0, 'b'}}, {"zTXt", Bytes{'a', 0, 0, 1, 2, 3}}};
        layout.afterData = {{"iTXt", Bytes{'a', 0, 1, 0, 0, 0, 0, 9, 9}}, {"tIME", Bytes(7, 0)}};
        out.push_back(
            {"97 IDAT chunks among ancillary ones", layout, [](int x, int y, int c) { return spread(x, y, c, 8); }});
    }
    return out;
}

TEST(PngGenerated, EveryColourTypeDepthAndLayoutGivesLibpngsPixels) {
    // Each file is written from its layout and sample, then compared with libpng's reading of it.
    for (const Generated& g : generatedFiles())
        EXPECT_TRUE(sameAsLibpng(writers::writePng(g.layout, g.sample))) << g.name;
}

// Data inflated whole or a batch at a time, rows converted on one thread or
// beside the unfiltering one: the same pixels every way.
TEST(PngGenerated, EveryWayOfDecodingGivesTheSamePixels) {
    std::vector<Generated> files = generatedFiles();
    PngLayout large;
    large.width = 1000;
    large.height = 700;
    large.colourType = 6;
    // A picture much larger than the generated ones, each sample repeated over a 3 x 2 block.
    files.push_back({"1000x700 RGBA", large, [](int x, int y, int c) { return spread(x / 3, y / 2, c, 8); }});
    for (const Generated& g : files) {
        const Bytes file = writers::writePng(g.layout, g.sample);
        Picture reference;
        detail::DecodeTarget intoReference(reference);
        // The reference is the one-thread decode with no inflation argument given; every other way
        // must match it.
        ASSERT_EQ(detail::decodePng(file, intoReference, detail::Threads::One), Refusal::None) << g.name;
        for (const auto& [threads, inflation, way] :
             {std::tuple{detail::Threads::Two, detail::PngInflation::AsFits, "whole, two threads"},
              std::tuple{detail::Threads::One, detail::PngInflation::Streamed, "streamed, one thread"},
              std::tuple{detail::Threads::Two, detail::PngInflation::Streamed, "streamed, two threads"}}) {
            Picture picture;
            detail::DecodeTarget target(picture);
            ASSERT_EQ(detail::decodePng(file, target, threads, inflation), Refusal::None) << g.name << ", " << way;
            // The three other ways must give the reference's bytes exactly.
            EXPECT_TRUE(picture.rgb == reference.rgb) << g.name << ", " << way;
        }
    }
}

TEST(PngGenerated, AlphaBelowHalfIsWhiteAndTheRestKeepsItsColour) {
    PngLayout layout;
    layout.width = 4;
    layout.height = 1;
    layout.colourType = 6;
    // 127 is the highest alpha turned white and 128 the lowest kept, with colour 10, 11, 12
    // beneath.
    const std::uint16_t alphas[4] = {0, 127, 128, 255};
    const auto picture = decodePicture(writers::writePng(
        layout, [&](int x, int, int c) { return c == 3 ? alphas[x] : static_cast<std::uint16_t>(10 + c); }));
    ASSERT_TRUE(picture);
    EXPECT_EQ(test::pixelAt(*picture, 0, 0), (test::Rgb{255, 255, 255}));
    EXPECT_EQ(test::pixelAt(*picture, 1, 0), (test::Rgb{255, 255, 255}));
    EXPECT_EQ(test::pixelAt(*picture, 2, 0), (test::Rgb{10, 11, 12}));
    EXPECT_EQ(test::pixelAt(*picture, 3, 0), (test::Rgb{10, 11, 12}));
}

// A 16-bit key matches all 16 bits: a pixel with the same high bytes but
// other low bytes keeps its colour.
TEST(PngGenerated, SixteenBitKeyMatchesWholeSamples) {
    PngLayout layout;
    layout.width = 2;
    layout.height = 1;
    layout.depth = 16;
    layout.colourType = 2;
    // The key sits in a tRNS chunk as three big-endian 16-bit samples.
    layout.transparency = big16({0x1234, 0x5678, 0x9ABC});
    const auto picture = decodePicture(writers::writePng(layout, [](int x, int, int c) {
        const std::uint16_t key[3] = {0x1234, 0x5678, 0x9ABC};
        // Pixel 0 is the key exactly; pixel 1 is 0x1235, 0x5679, 0x9ABD, whose high bytes equal
        // the key's.
        return static_cast<std::uint16_t>(key[c] + x);
    }));
    ASSERT_TRUE(picture);
    EXPECT_EQ(test::pixelAt(*picture, 0, 0), (test::Rgb{255, 255, 255}));
    // Kept pixels show their high bytes, here 0x12, 0x56 and 0x9A.
    EXPECT_EQ(test::pixelAt(*picture, 1, 0), (test::Rgb{0x12, 0x56, 0x9A}));
}

// An animated PNG's default image is its IDAT; the frames in fdAT chunks
// are not read.
TEST(PngGenerated, AnimatedPngGivesItsDefaultImage) {
    PngLayout still;
    still.width = 5;
    still.height = 4;
    const writers::PngSample sample = [](int x, int y, int c) { return spread(x, y, c, 8); };
    PngLayout animated = still;
    // acTL data as four 16-bit fields: the frame count 2 and a play count of 0, each a 32-bit
    // big-endian field.
    Bytes acTL = big16({0, 2, 0, 0});
    Bytes fcTL(26, 0);
    // After a 4-byte sequence number the fcTL data holds 32-bit width and height, set here to 5
    // and 4.
    fcTL[7] = 5;
    fcTL[11] = 4;
    animated.beforeData = {{"acTL", acTL}, {"fcTL", fcTL}};
    // fdAT data is a 4-byte sequence number, here 1, followed by compressed frame data.
    Bytes fdAT = {0, 0, 0, 1};
    // 5 x 4 RGB rows of one filter byte and 15 samples make 64 bytes, all 0x55 and so unlike the
    // IDAT's picture.
    const Bytes other = writers::zlibCompress(Bytes(5 * 4 * 3 + 4, 0x55), 6);
    fdAT.insert(fdAT.end(), other.begin(), other.end());
    animated.afterData = {{"fcTL", fcTL}, {"fdAT", fdAT}};
    const auto a = decodePicture(writers::writePng(animated, sample));
    const auto b = decodePicture(writers::writePng(still, sample));
    ASSERT_TRUE(a && b);
    // Equal pixels mean the fdAT frame was never decoded into the picture.
    EXPECT_TRUE(a->rgb == b->rgb);
    EXPECT_TRUE(sameAsLibpng(writers::writePng(animated, sample)));
}

// Compressed metadata is never inflated: broken or bomb-sized zTXt, iCCP and
// iTXt chunks change nothing, even with wrong CRCs (ancillary chunks' CRCs
// are not read).
TEST(PngGenerated, CompressedMetadataIsNeverInflated) {
    PngLayout layout;
    layout.width = 9;
    layout.height = 9;
    const writers::PngSample sample = [](int x, int y, int c) { return spread(x, y, c, 8); };
    const auto plain = decodePicture(writers::writePng(layout, sample));
    ASSERT_TRUE(plain);
    // 64 MiB of zeros at level 9 compresses far smaller, so inflating any chunk holding this would
    // take far more memory than the chunk.
    const Bytes bomb = writers::zlibCompress(Bytes(std::size_t{64} << 20, 0), 9);  // 64 MiB of zeros
    // Keyword k, its terminating zero and compression method 0, then the compressed text; iCCP
    // uses the same form.
    Bytes zTXt = {'k', 0, 0};
    zTXt.insert(zTXt.end(), bomb.begin(), bomb.end());
    Bytes iCCP = {'p', 0, 0};
    iCCP.insert(iCCP.end(), bomb.begin(), bomb.end());
    // Keyword, zero, compression flag 1, method 0, then empty language and translated-keyword
    // fields, each ended by a zero.
    Bytes iTXt = {'k', 0, 1, 0, 0, 0};
    iTXt.insert(iTXt.end(), bomb.begin(), bomb.end());
    // The zTXt before the data holds 0xFF 0xFF, which is not a zlib stream at all.
    layout.beforeData = {{"iCCP", iCCP}, {"zTXt", Bytes{'k', 0, 0, 0xFF, 0xFF}}, {"iTXt", iTXt}};
    layout.afterData = {{"zTXt", zTXt}};
    Bytes file = writers::writePng(layout, sample);
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->rgb == plain->rgb);
    // The same file with the zTXt chunk's CRC broken still decodes.
    const std::size_t zTXtAt = std::string(file.begin(), file.end()).find("zTXt");
    ASSERT_NE(zTXtAt, std::string::npos);
    file[zTXtAt + 4 + 5] ^= 0x01;  // the first byte of its CRC
    EXPECT_TRUE(decodePicture(file));
}

// --- Broken and hostile files ----------------------------------------------

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The eight PNG signature bytes as a fresh buffer.
Bytes signature() { return Bytes(std::begin(kSignature), std::end(kSignature)); }

// 16 x 8 with the layout's other defaults; the filter test below reads rows of 1 + 16 * 3 bytes.
PngLayout smallLayout() {
    PngLayout layout;
    layout.width = 16;
    layout.height = 8;
    return layout;
}

std::uint16_t smallSample(int x, int y, int c) { return spread(x, y, c, 8); }

// A file with the given header and IDAT payloads, as written, then IEND.
Bytes withData(const PngLayout& layout, const std::vector<Bytes>& payloads, bool end = true) {
    // Only IHDR, the given IDATs and the optional IEND, so each test varies one part of an
    // otherwise plain file.
    Bytes file = signature();
    writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(layout));
    for (const Bytes& payload : payloads) writers::appendPngChunk(file, "IDAT", payload);
    if (end) writers::appendPngChunk(file, "IEND", {});
    return file;
}

// The zlib stream of smallLayout's filtered rows at level 6, matching the header withData writes.
Bytes smallStream() { return writers::zlibCompress(writers::pngFilteredData(smallLayout(), smallSample), 6); }

// Replaces the first chunk of the type with one of the given length field,
// keeping its data and CRC bytes as they are.
Bytes withLengthField(Bytes file, const std::string& type, std::uint32_t length) {
    // The four bytes before the first match of the type are its length, written high byte first;
    // only the field changes, so the reader then finds its CRC at the wrong place.
    const std::size_t at = std::string(file.begin(), file.end()).find(type) - 4;
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    return file;
}

struct Hostile {
    const char* name;
    Bytes file;
    Refusal expected;
};

std::vector<Hostile> hostileFiles() {
    std::vector<Hostile> out;
    const Bytes good = writers::writePng(smallLayout(), smallSample);
    const Bytes stream = smallStream();
    {
        // Cutting 30 bytes removes IEND's 12 and the last 18 of the IDAT chunk, its CRC and some
        // data.
        Bytes cut = good;
        cut.resize(good.size() - 30);
        out.push_back({"cut inside its image data", cut, Refusal::Truncated});
    }
    out.push_back({"signature alone", signature(), Refusal::Truncated});
    out.push_back({"seven signature bytes", Bytes(kSignature, kSignature + 7), Refusal::Truncated});
    {
        Bytes bad = good;
        // The first four bytes still mark a PNG, so it is sniffed as one yet refused as a bad
        // header.
        bad[7] = 0x0B;
        out.push_back({"eighth signature byte wrong", bad, Refusal::BadHeader});
    }
    {
        // The data stops short of the last rows, the file itself whole.
        const Bytes filtered = writers::pngFilteredData(smallLayout(), smallSample);
        // Dropping 20 filtered bytes cuts into the last row, whose 49 bytes are 1 + 16 * 3.
        const Bytes shortStream = writers::zlibCompress(Bytes(filtered.begin(), filtered.end() - 20), 6);
        out.push_back(
            {"image data ends before the last row", withData(smallLayout(), {shortStream}), Refusal::Truncated});
    }
    {
        Bytes bad = good;
        const std::size_t idat = std::string(bad.begin(), bad.end()).find("IDAT");
        // The match is the chunk type; its data starts 4 bytes on, so this flips the seventh data
        // byte, past the 2-byte zlib header.
        bad[idat + 10] ^= 0x40;  // inside the deflate data, CRC left as it was
        out.push_back({"bad CRC of IDAT", bad, Refusal::BadChecksum});
    }
    {
        Bytes bad = good;
        // Past 8 signature bytes and 8 bytes of length and type lies the width, high byte first,
        // so this makes 16 into 17.
        bad[8 + 8 + 3] ^= 0x01;  // width, CRC left as it was
        out.push_back({"bad CRC of IHDR", bad, Refusal::BadChecksum});
    }
    {
        PngLayout layout = smallLayout();
        layout.colourType = 3;
        layout.palette = palette(4);
        Bytes bad = writers::writePng(layout, [](int x, int, int) { return static_cast<std::uint16_t>(x % 4); });
        const std::size_t plte = std::string(bad.begin(), bad.end()).find("PLTE");
        // plte + 5 is the second data byte of PLTE, the first entry's green.
        bad[plte + 5] ^= 0x01;
        out.push_back({"bad CRC of PLTE", bad, Refusal::BadChecksum});
    }
    {
        Bytes filtered = writers::pngFilteredData(smallLayout(), smallSample);
        // Rows 0 to 4 take 5 * 49 bytes, so offset 245 is row 5's filter byte, set to 5, past the
        // filter types 0 to 4.
        filtered[std::size_t{1 + 16 * 3} * 5] = 5;  // row 5's filter type
        out.push_back(
            {"filter type 5", withData(smallLayout(), {writers::zlibCompress(filtered, 6)}), Refusal::BadData});
    }
    {
        Bytes corrupt = stream;
        corrupt[2] = 0xFF;  // the first block's header: a reserved block type
        corrupt[3] = 0xFF;
        Bytes file = withData(smallLayout(), {corrupt});
        out.push_back({"deflate data that does not inflate", file, Refusal::BadData});
    }
    {
        Bytes notZlib = stream;
        notZlib[0] = 0x79;  // compression method 9
        out.push_back({"zlib header of another method", withData(smallLayout(), {notZlib}), Refusal::BadData});
    }
    // With the field 10 short, the reader takes its CRC from the last data bytes, which do not
    // match.
    out.push_back({"IDAT length field 10 bytes short",
                   withLengthField(good, "IDAT", static_cast<std::uint32_t>(stream.size() - 10)),
                   Refusal::BadChecksum});
    // 0x10000000 promises 256 MiB that the file does not hold.
    out.push_back(
        {"IDAT length field past the file's end", withLengthField(good, "IDAT", 0x10000000), Refusal::Truncated});
    // PNG chunk lengths stop at 2^31 - 1, so this field is refused as a header fault rather than
    // as a cut file.
    out.push_back({"IDAT length field above 2^31 - 1", withLengthField(good, "IDAT", 0x80000000u), Refusal::BadHeader});
    {
        Bytes file = signature();
        writers::appendPngChunk(file, "tEXt", Bytes{'a', 0, 'b'});
        writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(smallLayout()));
        writers::appendPngChunk(file, "IDAT", stream);
        writers::appendPngChunk(file, "IEND", {});
        // An ancillary chunk comes first, so IHDR is no longer the first chunk.
        out.push_back({"IHDR not first", file, Refusal::BadHeader});
    }
    {
        PngLayout layout = smallLayout();
        layout.width = 0;
        out.push_back({"width 0", withData(layout, {stream}), Refusal::Empty});
    }
    {
        PngLayout layout = smallLayout();
        // Heights also stop at 2^31 - 1.
        layout.height = 0x80000000u;
        out.push_back({"height 2^31", withData(layout, {stream}), Refusal::BadHeader});
    }
    {
        PngLayout layout = smallLayout();
        layout.depth = 16;
        layout.colourType = 3;
        // Indexed pictures allow depths up to 8 only.
        out.push_back({"16-bit indexed", withData(layout, {stream}), Refusal::BadHeader});
    }
    {
        Bytes header = writers::pngHeaderData(smallLayout());
        // Byte 12 of the header data follows width, height, depth, colour type, compression and
        // filter; only 0 and 1 are defined.
        header[12] = 2;  // interlace method 2
        Bytes file = signature();
        writers::appendPngChunk(file, "IHDR", header);
        writers::appendPngChunk(file, "IDAT", stream);
        writers::appendPngChunk(file, "IEND", {});
        out.push_back({"interlace method 2", file, Refusal::BadHeader});
    }
    {
        PngLayout layout = smallLayout();
        layout.colourType = 3;
        out.push_back({"indexed without PLTE", withData(layout, {stream}), Refusal::NoColourTable});
    }
    {
        Bytes file = signature();
        writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(smallLayout()));
        writers::appendPngChunk(file, "IEND", {});
        out.push_back({"no IDAT", file, Refusal::NoImage});
    }
    out.push_back({"no IEND", withData(smallLayout(), {stream}, false), Refusal::Truncated});
    {
        Bytes file = signature();
        writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(smallLayout()));
        // An uppercase first letter marks a chunk critical, so an unknown one cannot be skipped.
        writers::appendPngChunk(file, "QUUX", Bytes{1, 2, 3});
        writers::appendPngChunk(file, "IDAT", stream);
        writers::appendPngChunk(file, "IEND", {});
        out.push_back({"unknown critical chunk", file, Refusal::Unsupported});
    }
    {
        Bytes file = signature();
        writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(smallLayout()));
        writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(smallLayout()));
        writers::appendPngChunk(file, "IDAT", stream);
        writers::appendPngChunk(file, "IEND", {});
        out.push_back({"two IHDR chunks", file, Refusal::BadHeader});
    }
    {
        PngLayout layout = smallLayout();
        layout.width = 20000;
        layout.height = 20000;
        // 400 million pixels from one small stream is refused for its data, while 65535 x 65535,
        // about 4.3 billion, is refused for its size.
        out.push_back({"20000 x 20000 in a few bytes", withData(layout, {stream}), Refusal::TooLittleData});
    }
    {
        PngLayout layout = smallLayout();
        layout.width = 65535;
        layout.height = 65535;
        out.push_back({"65535 x 65535", withData(layout, {stream}), Refusal::TooLarge});
    }
    return out;
}

TEST(PngHostile, EachBrokenFileGivesItsReason) {
    for (const Hostile& h : hostileFiles()) {
        // Every file here has at least six bytes and the signature's first four, so sniffing says
        // Png even for broken files.
        EXPECT_EQ(sniffPictureKind(h.file), h.file.size() >= 6 ? PictureKind::Png : PictureKind::Unrecognised)
            << h.name;
        EXPECT_EQ(describe(refusalOf(h.file)), describe(h.expected)) << h.name;
        // Two more decodePng ways must give the same reason as decodePicture.
        for (const auto& [threads, inflation, way] :
             {std::tuple{detail::Threads::Two, detail::PngInflation::AsFits, "whole, two threads"},
              std::tuple{detail::Threads::One, detail::PngInflation::Streamed, "streamed"}}) {
            Picture picture;
            detail::DecodeTarget target(picture);
            EXPECT_EQ(describe(detail::decodePng(h.file, target, threads, inflation)), describe(h.expected))
                << h.name << ", " << way;
        }
    }
}

// Bombs: each ends within seconds and within a small address space (where
// the address sanitizer allows a limit).
struct Bomb {
    const char* name;
    Bytes file;
    Refusal expected;  // None: it decodes
    // An absolute address-space limit: the headroom is added to what the process uses already.
    std::uint64_t memory;
};

std::vector<Bomb> bombs() {
    std::vector<Bomb> out;
    // Measured once, before any file is built, so every limit shares the same base.
    const std::uint64_t now = test::addressSpaceNow();
    {
        // A header promising 65535 x 65535 and a handful of data bytes:
        // refused without reaching for more than a mebibyte.
        PngLayout layout;
        layout.width = 65535;
        layout.height = 65535;
        layout.colourType = 6;
        out.push_back(
            {"65535 x 65535 RGBA in 100 bytes", withData(layout, {Bytes(20, 0)}), Refusal::TooLarge, now + test::kMiB});
    }
    {
        PngLayout layout;
        layout.width = 32000;
        layout.height = 32000;
        layout.colourType = 6;
        out.push_back({"32000 x 32000 RGBA in 100 bytes", withData(layout, {Bytes(20, 0)}), Refusal::TooLittleData,
                       now + test::kMiB});
    }
    {
        // A million empty ancillary chunks before the data.
        Bytes file = signature();
        writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(smallLayout()));
        Bytes empty;
        // An empty chunk is 12 bytes, length, type and CRC; teXt's lowercase first letter makes it
        // ancillary, so a million of them add 12 MB to skip.
        writers::appendPngChunk(empty, "teXt", {});
        for (int i = 0; i < 1000000; ++i) file.insert(file.end(), empty.begin(), empty.end());
        writers::appendPngChunk(file, "IDAT", smallStream());
        writers::appendPngChunk(file, "IEND", {});
        out.push_back({"a million empty chunks", file, Refusal::None, now + 64 * test::kMiB});
    }
    {
        // A million empty IDAT chunks, the data in the last.
        Bytes file = signature();
        writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(smallLayout()));
        Bytes empty;
        writers::appendPngChunk(empty, "IDAT", {});
        for (int i = 0; i < 1000000; ++i) file.insert(file.end(), empty.begin(), empty.end());
        writers::appendPngChunk(file, "IDAT", smallStream());
        writers::appendPngChunk(file, "IEND", {});
        out.push_back({"a million empty IDAT chunks", file, Refusal::None, now + 64 * test::kMiB});
    }
    {
        // The data one byte to an IDAT chunk.
        const Bytes stream = smallStream();
        std::vector<Bytes> slices;
        // Each stream byte becomes its own IDAT chunk, 12 bytes of framing around one byte of
        // data.
        for (std::uint8_t b : stream) slices.push_back(Bytes{b});
        out.push_back({"one byte per IDAT", withData(smallLayout(), slices), Refusal::None, now + 64 * test::kMiB});
    }
    {
        // A real deflate bomb within the 1032:1 bound: 8192 x 8192 grey
        // zeros in some 65 KB. It decodes, within its picture's memory.
        PngLayout layout;
        layout.width = 8192;
        layout.height = 8192;
        layout.colourType = 0;
        // Rows of 8193 bytes are a filter byte and 8192 one-byte samples, about 67 MB of zeros for
        // the stream.
        const Bytes stream = writers::zlibCompress(Bytes(std::size_t{8193} * 8192, 0), 9);
        // 512 MiB leaves room for the picture's 8192 * 8192 * 3 = 192 MiB of RGB.
        out.push_back({"8192 x 8192 zeros", withData(layout, {stream}), Refusal::None, now + 512 * test::kMiB});
    }
    return out;
}

TEST(PngHostile, BombsEndQuicklyWithinTheirMemory) {
    for (const Bomb& bomb : bombs()) {
        // Refusals run through refusedWithin with 5 seconds; decoding files go through the child
        // below.
        if (bomb.expected != Refusal::None) {
            EXPECT_TRUE(test::refusedWithin(bomb.file, bomb.expected, 5, bomb.memory)) << bomb.name;
            continue;
        }
        // In a child process, alarm(20) ends a run that takes too long, and the address limit is
        // set only where the platform allows it.
        EXPECT_TRUE(test::runInChild([&] {
            ::alarm(20);
            if (test::kCanLimitAddressSpace) {
                const rlimit limit{bomb.memory, bomb.memory};
                if (::setrlimit(RLIMIT_AS, &limit) != 0) return 2;
            }
            Refusal why = Refusal::None;
            // Only a picture returns 0; no picture returns 1 and a failed limit 2.
            return decodePicture(bomb.file, why) ? 0 : 1;
        })) << bomb.name;
    }
}

// --- Icons and cursors ----------------------------------------------------

// An icon or cursor entry stored as a PNG stream gives that PNG's picture,
// with a mask that marks no pixel (its transparent pixels are white).
TEST(PngInIcons, AnEntryStoredAsPngDecodesThroughThePngDecoder) {
    PngLayout layout;
    layout.width = 32;
    layout.height = 32;
    layout.colourType = 6;
    const Bytes png = writers::writePng(layout, [](int x, int y, int c) { return spread(x, y, c, 8); });
    const auto plain = decodePicture(png);
    ASSERT_TRUE(plain);
    for (std::uint16_t type : {1, 2}) {
        // No entry is 32 pixels wide with 16 colours or more: the last is used.
        const Bytes file = writers::writeIconFile(type, {{16, 16, 0, Bytes(40, 0)}, {32, 32, 0, png}});
        const auto picture = decodePicture(file);
        ASSERT_TRUE(picture) << type;
        EXPECT_EQ(picture->kind, type == 1 ? PictureKind::Icon : PictureKind::Cursor);
        EXPECT_EQ(picture->width, 32);
        EXPECT_EQ(picture->height, 32);
        EXPECT_TRUE(picture->rgb == plain->rgb);
        // 32 * 32 zeros: the mask marks no pixel.
        EXPECT_EQ(picture->mask, std::vector<std::uint8_t>(std::size_t{32} * 32, 0));
    }
    // A broken PNG entry gives the PNG decoder's reason.
    Bytes broken = png;
    // Byte 20 is the fifth byte of IHDR's data, the high byte of the height.
    broken[20] ^= 1;  // IHDR's data, its CRC left as it was
    EXPECT_EQ(describe(refusalOf(writers::writeIconFile(1, {{32, 32, 0, broken}}))), describe(Refusal::BadChecksum));
}

// --- Rows to a sink --------------------------------------------------------

class CollectingSink : public RowSink {
public:
    explicit CollectingSink(bool anyOrder) : anyOrder_(anyOrder) {}
    // Each begin resets the counts and sizes the picture, so the test can tell that it came once.
    bool begin(PictureKind kind, std::int32_t width, std::int32_t height) override {
        ++begins;
        timesGiven.assign(static_cast<std::size_t>(height), 0);
        picture.kind = kind;
        picture.width = width;
        picture.height = height;
        picture.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
        // The value returned is what the test varies: with false the rows must come in order, with
        // true they may not.
        return anyOrder_;
    }
    void rows(std::int32_t first, std::int32_t count, const std::uint8_t* rgb) override {
        // A batch that does not start where the last one ended marks the sequence out of order.
        if (first != next) inOrder = false;
        next = first + count;
        // Counts per row let the test find rows given twice or never.
        for (std::int32_t y = first; y < first + count; ++y) ++timesGiven[static_cast<std::size_t>(y)];
        // Rows are copied to first * stride, so batches may arrive in any order and still fill the
        // right place.
        const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
        std::copy(rgb, rgb + stride * static_cast<std::size_t>(count),
                  picture.rgb.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(first)));
    }
    int begins = 0;
    std::int32_t next = 0;
    bool inOrder = true;
    std::vector<int> timesGiven;
    Picture picture;

private:
    const bool anyOrder_;
};

TEST(PngRows, DecodePictureRowsGivesDecodePicturesPicture) {
    for (bool interlaced : {false, true}) {
        PngLayout layout;
        layout.width = 700;
        layout.height = 400;
        layout.colourType = 6;
        layout.interlaced = interlaced;
        const Bytes file = writers::writePng(layout, [](int x, int y, int c) { return spread(x, y, c, 8); });
        const auto whole = decodePicture(file);
        ASSERT_TRUE(whole);
        // Each picture goes to a sink that accepts rows in order, then to one that accepts any
        // order.
        for (bool anyOrder : {false, true}) {
            const std::string what =
                std::string(interlaced ? "Adam7" : "straight") + (anyOrder ? ", any order" : ", in order");
            CollectingSink sink(anyOrder);
            EXPECT_EQ(decodePictureRows(file, sink), Refusal::None) << what;
            EXPECT_EQ(sink.begins, 1) << what;
            // Order is checked only when the sink asked for it.
            EXPECT_TRUE(anyOrder || sink.inOrder) << what;
            EXPECT_EQ(sink.timesGiven, std::vector<int>(400, 1)) << what << ": a row given twice or never";
            EXPECT_EQ(sink.picture.kind, PictureKind::Png) << what;
            EXPECT_TRUE(sink.picture.rgb == whole->rgb) << what;
        }
    }
}

TEST(PngSniffing, EightSignatureBytesMakeAPngAndTheFirstFourTellTheKind) {
    EXPECT_EQ(sniffPictureKind(writers::writePng(smallLayout(), smallSample)), PictureKind::Png);
    // The first four signature bytes and two zeros are enough for sniffing to say Png.
    EXPECT_EQ(sniffPictureKind(Bytes{0x89, 'P', 'N', 'G', 0, 0}), PictureKind::Png);
    // A lowercase g in the fourth byte is unrecognised even with the other seven bytes right.
    EXPECT_EQ(sniffPictureKind(Bytes{0x89, 'P', 'N', 'g', 0x0D, 0x0A, 0x1A, 0x0A}), PictureKind::Unrecognised);
    EXPECT_EQ(refusalName(Refusal::BadChecksum), "bad checksum");
}

}  // namespace
}  // namespace qv
