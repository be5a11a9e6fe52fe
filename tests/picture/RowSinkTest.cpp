// decodePictureRows hands over the same picture decodePicture gives, every
// row once, in order where the sink asks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "picture/PictureFiles.h"
#include "picture/RowSink.h"
#include "picturewriters/DibWriter.h"
#include "picturewriters/JpegWriter.h"

namespace qv {
namespace {

// Builds the picture from the rows it is handed, and notes anything a sink
// must never see.
class CollectingSink : public RowSink {
public:
    // anyOrder is what begin returns, which tells the decoder whether it may hand rows over out of
    // order. It also switches off the in-order check in rows.
    explicit CollectingSink(bool anyOrder) : anyOrder_(anyOrder) {}

    // Counting begins lets rows and the test see a second call. For 31 x 17 the picture is zeroed
    // to 31 * 17 * 3 = 1581 bytes, and timesGiven gets one counter per row.
    bool begin(PictureKind kind, std::int32_t width, std::int32_t height) override {
        // The lock serialises calls, since with anyOrder true the large cases may deliver rows
        // from two threads at once.
        const std::lock_guard lock(mutex_);
        ++begins;
        picture.kind = kind;
        picture.width = width;
        picture.height = height;
        picture.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
        timesGiven.assign(static_cast<std::size_t>(height), 0);
        return anyOrder_;
    }

    // Copies count whole rows starting at row first, so rgb must hold count * width * 3 bytes.
    // Faults are recorded rather than asserted, because the decoder is still running; the test
    // reads them once decodePictureRows returns.
    void rows(std::int32_t first, std::int32_t count, const std::uint8_t* rgb) override {
        const std::lock_guard lock(mutex_);
        if (begins != 1) problems.push_back("rows before begin");
        // The range check comes before the copy, so a bad block is recorded and dropped instead of
        // writing outside picture.rgb. For example, with height 23, first 20 and count 5 give 25 >
        // 23, which is refused.
        if (first < 0 || count < 1 || first + count > picture.height) {
            problems.push_back("rows " + std::to_string(first) + "+" + std::to_string(count) + " outside the picture");
            return;
        }
        // In order, each block must start where the last one ended. nextInOrder_ is updated in
        // both modes but only checked when order is required.
        if (!anyOrder_ && first != nextInOrder_) problems.push_back("row " + std::to_string(first) + " out of order");
        nextInOrder_ = first + count;
        const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
        // The offset is stride * first; with width 40 the stride is 120, so row 2 starts at byte
        // 240.
        std::copy(rgb, rgb + stride * static_cast<std::size_t>(count),
                  picture.rgb.begin() + static_cast<std::ptrdiff_t>(stride * first));
        // Counting rather than flagging shows both a row given twice and one never given, against
        // the test's vector of all ones.
        for (std::int32_t y = first; y < first + count; ++y) ++timesGiven[static_cast<std::size_t>(y)];
    }

    // These fields are public so the test can inspect them after decoding; they are only written
    // under mutex_.
    int begins = 0;
    Picture picture;
    std::vector<int> timesGiven;
    std::vector<std::string> problems;

private:
    std::mutex mutex_;
    const bool anyOrder_;
    // Starting at 0 means that in order the first block must begin at row 0.
    std::int32_t nextInOrder_ = 0;
};

// Gives a deterministic value per pixel and channel. For example, x 1, y 2, c 0 gives 7 + 6 + 0 +
// (1 ^ 2 = 3) = 16.
std::uint8_t detail(int x, int y, int c) {
    return static_cast<std::uint8_t>((x * 7 + y * 3 + c * 85 + (x ^ y)) & 0xFF);
}

// The cases pass a negative height for the top-down file. For 8 bits, a 256-entry table maps index
// i to {i, 9, 255 - i} and each pixel takes index (x + y) & 0xFF. Other depths pack detail's three
// channels into bits 16-23, 8-15 and 0-7.
Bytes bmp(std::int32_t width, std::int32_t height, std::uint16_t bits) {
    test::BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bits = bits;
    if (bits == 8) {
        layout.table.resize(256);
        for (int i = 0; i < 256; ++i)
            layout.table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 9,
                                                         static_cast<std::uint8_t>(255 - i)};
        return test::makeBmp(layout, [](int x, int y) { return static_cast<std::uint32_t>((x + y) & 0xFF); });
    }
    return test::makeBmp(layout, [](int x, int y) {
        return static_cast<std::uint32_t>(detail(x, y, 0) << 16 | detail(x, y, 1) << 8 | detail(x, y, 2));
    });
}

// Run-length rows, the first two rows moved past so that they stay white;
// badMove moves past the right edge instead.
Bytes runLengthBmp(std::uint16_t bits, bool badMove = false) {
    test::BmpLayout layout;
    layout.width = 40;
    layout.height = 23;
    layout.bits = bits;
    // The BMP compression codes are 1 for 8-bit run lengths and 2 for 4-bit ones.
    layout.compression = bits == 8 ? 1 : 2;
    // There is one table entry per possible index: 256 for 8 bits and 16 for 4 bits.
    for (int i = 0; i < (1 << bits); ++i)
        layout.table.push_back({static_cast<std::uint8_t>(i * 13), 7, static_cast<std::uint8_t>(i)});
    // For example, with 4 bits, x 10 and y 5 give 3 + 5 = 8.
    const auto index = [bits](int x, int y) { return static_cast<std::uint32_t>(x / 3 + y) % (1u << bits); };
    // In BMP run-length data, an escape 0 followed by 2 is a move, followed by the columns and
    // then the rows to move. Here that is 0 columns and 2 rows, or 41 columns, which is past the
    // 40-pixel width.
    Bytes codes = {0, 2, static_cast<std::uint8_t>(badMove ? 41 : 0), 2};
    // Only 21 rows are encoded, since the move already accounted for 2 of the 23.
    const Bytes rows = writers::encodeRunLength(40, 21, bits, index);
    codes.insert(codes.end(), rows.begin(), rows.end());
    layout.pixelData = codes;
    return test::makeBmp(layout, index);
}

Bytes jpeg(int width, int height, int components, J_COLOR_SPACE space, bool progressive) {
    return writers::writeJpeg({width, height, components, space, 90, progressive}, detail);
}

// The image is a single 9 x 5 frame whose 45 indices cycle 0 to 3 over the four-colour table. A
// minimum code size of 2 covers four colours.
Bytes gif() {
    test::GifFixture layout;
    layout.screenWidth = 9;
    layout.screenHeight = 5;
    layout.globalTable = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    test::GifImage image;
    image.width = 9;
    image.height = 5;
    image.minCodeSize = 2;
    for (int i = 0; i < 45; ++i) image.indices.push_back(static_cast<std::uint8_t>(i % 4));
    layout.images.push_back(image);
    return test::makeGif(layout);
}

// Each file is decoded whole once as the reference. It is then decoded twice through a sink, once
// allowing rows in any order and once requiring order. Both runs must match the reference in kind,
// size and pixels, with begin called once and every row given exactly once.
TEST(RowSink, RowsMakeThePictureDecodePictureGives) {
    struct Case {
        const char* name;
        Bytes file;
    };
    // 700 x 600 is large enough for two threads; where the sink takes rows in
    // any order they come from both.
    const Case cases[] = {
        {"BMP 24-bit bottom-up, large", bmp(700, 600, 24)},
        {"BMP 24-bit top-down", bmp(31, -17, 24)},
        {"BMP 8-bit", bmp(31, 17, 8)},
        {"BMP 32-bit", bmp(31, 17, 32)},
        {"BMP run-length 8", runLengthBmp(8)},
        {"BMP run-length 4", runLengthBmp(4)},
        {"JPEG baseline, large", jpeg(700, 600, 3, JCS_RGB, false)},
        {"JPEG progressive", jpeg(70, 60, 3, JCS_RGB, true)},
        {"JPEG CMYK", jpeg(70, 60, 4, JCS_CMYK, false)},
        {"JPEG grey", jpeg(70, 60, 1, JCS_GRAYSCALE, false)},
        {"GIF, decoded whole", gif()},
    };
    for (const Case& c : cases) {
        Refusal whyWhole = Refusal::None;
        const auto whole = decodePicture(c.file, whyWhole);
        // Asserting here stops the test before the sink runs are compared against a reference that
        // does not exist.
        ASSERT_TRUE(whole) << c.name << ": " << refusalName(whyWhole);
        for (bool anyOrder : {true, false}) {
            const std::string what = std::string(c.name) + (anyOrder ? ", rows in any order" : ", rows in order");
            CollectingSink sink(anyOrder);
            EXPECT_EQ(decodePictureRows(c.file, sink), Refusal::None) << what;
            EXPECT_EQ(sink.begins, 1) << what;
            // Only the first problem is printed, since later ones usually follow from it.
            EXPECT_TRUE(sink.problems.empty()) << what << ": " << (sink.problems.empty() ? "" : sink.problems.front());
            EXPECT_EQ(sink.timesGiven, std::vector<int>(static_cast<std::size_t>(whole->height), 1))
                << what << ": a row given twice or never";
            EXPECT_EQ(sink.picture.kind, whole->kind) << what;
            EXPECT_EQ(sink.picture.width, whole->width) << what;
            EXPECT_EQ(sink.picture.height, whole->height) << what;
            EXPECT_TRUE(sink.picture.rgb == whole->rgb) << what << ": the pixels differ";
        }
    }
}

// Each file is refused by decodePicture. decodePictureRows must give the same refusal without ever
// calling begin, so a sink never starts on a picture that cannot be delivered.
TEST(RowSink, ARefusedFileNeverBeginsTheSink) {
    Bytes cutBmp = bmp(31, 17, 24);
    cutBmp.resize(cutBmp.size() / 2);
    Bytes cutJpeg = jpeg(70, 60, 3, JCS_RGB, false);
    // 100 bytes are cut short of the JPEG headers, per the case name below.
    cutJpeg.resize(100);
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"not a picture", Bytes{'P', '6', ' ', '1'}},
        {"BMP without its rows", cutBmp},
        {"BMP whose run-length codes leave the picture", runLengthBmp(8, true)},
        {"JPEG cut inside its headers", cutJpeg},
    };
    for (const auto& [name, file] : files) {
        Refusal whyWhole = Refusal::None;
        ASSERT_FALSE(decodePicture(file, whyWhole)) << name;
        CollectingSink sink(true);
        // Comparing names rather than values makes a mismatch print readably.
        EXPECT_EQ(refusalName(decodePictureRows(file, sink)), refusalName(whyWhole)) << name;
        EXPECT_EQ(sink.begins, 0) << name;
    }
}

}  // namespace
}  // namespace qv
