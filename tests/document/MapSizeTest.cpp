/*
 * Tests the map-size command: the set-size click shows the two edit boxes, the label and the
 * confirm button in that order, and `apply` types a width and a height and clicks apply. The
 * parameterised cases tie each typed text to the map's outer and client size, the group box,
 * window and brush positions, and the final hiding and clearing of the inputs. The other tests
 * cover an empty field, pixels kept across resizes, and a size whose memory cannot be had in a
 * child process under an address-space limit.
 */
#include <gtest/gtest.h>

#include "tests/document/EditorFixture.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/ForkedCheck.h"

namespace qv {
namespace {

using test::kFacePixel;
using test::surfaceMatches;

// The visibility log expected from one set-size click, each input shown in this order.
const std::vector<std::pair<std::string, bool>> kShownInOrder = {
    {"编辑框1", true}, {"编辑框2", true}, {"标签2", true}, {"按钮确定", true}};
// The last four log entries expected after apply, the same inputs hidden in the same order.
const std::vector<std::pair<std::string, bool>> kHiddenInOrder = {
    {"编辑框1", false}, {"编辑框2", false}, {"标签2", false}, {"按钮确定", false}};

class MapSizeTest : public test::EditorFixture {
protected:
    // Each call reopens the inputs first, so the typed texts go into shown edit boxes, then
    // applies them.
    void apply(const std::string& width, const std::string& height) {
        onSetMapSizeClicked(editor);
        controls.setText(names::编辑框1, width);
        controls.setText(names::编辑框2, height);
        onApplyMapSizeClicked(editor);
    }
};

TEST_F(MapSizeTest, SetSizeShowsTheFourInputsInOrder) {
    onSetMapSizeClicked(editor);
    EXPECT_EQ(controls.visibilityLog(), kShownInOrder);
    for (const auto& [name, shown] : kShownInOrder) EXPECT_TRUE(controls.visible(name)) << name;
    // A second click leaves the inputs shown and the map at its start size of 512 plus 2, so the
    // click does not toggle.
    onSetMapSizeClicked(editor);
    EXPECT_TRUE(controls.visible(names::按钮确定));
    EXPECT_EQ(controls.width(names::画板2), 514);
}

// The typed texts of one case and the layout it must produce; `PrintTo` makes test output name the
// case rather than dump its fields.
struct SizeCase {
    const char* name;
    std::string widthText;
    std::string heightText;
    std::int32_t mapWidth, mapHeight;  // outer
    std::int32_t groupLeft, groupTop;
    std::int32_t windowWidth, windowHeight;
    std::int32_t brushTop;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class MapSizeCases : public MapSizeTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MapSizeCases, SizesTheMapAndLaysOutTheWindowAroundIt) {
    const SizeCase& c = GetParam();
    apply(c.widthText, c.heightText);

    EXPECT_EQ(controls.width(names::画板2), c.mapWidth);
    EXPECT_EQ(controls.height(names::画板2), c.mapHeight);
    // The client area is two pixels smaller than the outer size and not below zero: the Negative
    // case has outer 0, so the expected client size is max(0, -2) = 0.
    EXPECT_EQ(mapCanvas().clientWidth(), std::max(0, c.mapWidth - 2));
    EXPECT_EQ(mapCanvas().clientHeight(), std::max(0, c.mapHeight - 2));
    EXPECT_EQ(controls.left(names::分组框2), c.groupLeft);
    EXPECT_EQ(controls.top(names::分组框2), c.groupTop);
    EXPECT_EQ(controls.width(names::主窗口), c.windowWidth);
    EXPECT_EQ(controls.height(names::主窗口), c.windowHeight);
    EXPECT_EQ(controls.top(names::画板3), c.brushTop);

    // What never moves.
    EXPECT_EQ(controls.left(names::画板2), 528);
    // Both canvases keep their left edge, so only sizes and the group box, window and brush top
    // follow the map.
    EXPECT_EQ(controls.left(names::画板3), 528);
    EXPECT_EQ(controls.left(names::分组框1), 8);
    EXPECT_EQ(controls.top(names::分组框1), 520);
    EXPECT_EQ(controls.width(names::分组框2), 288);
    EXPECT_EQ(controls.width(names::画板1), 514);

    // The inputs are hidden in order and cleared.
    const auto& log = controls.visibilityLog();
    // Guards the `end() - 4` below against a log shorter than four entries.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector(log.end() - 4, log.end()), kHiddenInOrder);
    EXPECT_EQ(controls.text(names::编辑框1), "");
    EXPECT_EQ(controls.text(names::编辑框2), "");
}

// The expected numbers follow one pattern: outer size is the value plus 2, group box left is
// max(754, outer width + 240), window width is that plus 311, group top is max(520, outer height +
// 6), window height is that plus 175, brush top is max(528, outer height + 14), and each is capped
// at 32627. For "800" x "600": 802, 1042, 1353, 608, 783, 616. Texts read as their leading number,
// so "abc" and "-" give outer 2, and "32500" gives outer 32502 but a group box left of 32627.
INSTANTIATE_TEST_SUITE_P(
    Texts, MapSizeCases,
    ::testing::Values(
        SizeCase{"Wider_and_higher", "800", "600", 802, 602, 1042, 608, 1353, 783, 616},
        SizeCase{"Narrower_and_higher", "300", "700", 302, 702, 754, 708, 1065, 883, 716},
        SizeCase{"StartSize", "512", "512", 514, 514, 754, 520, 1065, 695, 528},
        SizeCase{"OneAboveTheStartSize", "513", "513", 515, 515, 755, 521, 1066, 696, 529},
        SizeCase{"FractionTruncated", "12.9", "12.9", 14, 14, 754, 520, 1065, 695, 528},
        SizeCase{"FullWidthDigits", "１００", "１００", 102, 102, 754, 520, 1065, 695, 528},
        SizeCase{"TrailingLetters", "100px", "100px", 102, 102, 754, 520, 1065, 695, 528},
        SizeCase{"Letters", "abc", "abc", 2, 2, 754, 520, 1065, 695, 528},
        SizeCase{"LoneMinus", "-", "-", 2, 2, 754, 520, 1065, 695, 528},
        SizeCase{"Negative", "-5", "-100", 0, 0, 754, 520, 1065, 695, 528},
        // Huge sizes in one direction at a time, so that the surface stays small.
        SizeCase{"LargestWidth", "32625", "10", 32627, 12, 32627, 520, 32627, 695, 528},
        SizeCase{"LargestHeight", "10", "32625", 12, 32627, 754, 32627, 1065, 32627, 32627},
        SizeCase{"WidthClamped", "40000", "10", 32627, 12, 32627, 520, 32627, 695, 528},
        SizeCase{"HeightClamped", "10", "33000", 12, 32627, 754, 32627, 1065, 32627, 32627},
        SizeCase{"NearTheLimitWide", "32000", "10", 32002, 12, 32242, 520, 32553, 695, 528},
        SizeCase{"NearTheLimitHigh", "10", "32200", 12, 32202, 754, 32208, 1065, 32383, 32216},
        SizeCase{"LayoutClampedWide", "32500", "10", 32502, 12, 32627, 520, 32627, 695, 528},
        SizeCase{"LayoutClampedHigh", "10", "32500", 12, 32502, 754, 32508, 1065, 32627, 32516},
        SizeCase{"WidthBeyondInt32Saturates", "99999999999999", "10", 32627, 12, 32627, 520, 32627, 695, 528},
        SizeCase{"HeightBeyondInt32Saturates", "10", "99999999999999", 12, 32627, 754, 32627, 1065, 32627, 32627},
        SizeCase{"NegativeBeyondInt32Saturates", "-99999999999999", "-99999999999999", 0, 0, 754, 520, 1065, 695, 528},
        SizeCase{"InfiniteWidth", "1e999", "10", 32627, 12, 32627, 520, 32627, 695, 528},
        SizeCase{"SumBeyondInt32High", "10", "2147483646", 12, 32627, 754, 32627, 1065, 32627, 32627}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An empty width or height leaves the map, layout and inputs as they were, texts included; the
// three pairs run on the same editor one after another.
TEST_F(MapSizeTest, AnEmptyInputChangesNothing) {
    for (const auto& [width, height] : {std::pair<std::string, std::string>{"", "600"}, {"800", ""}, {"", ""}}) {
        apply(width, height);
        EXPECT_EQ(controls.width(names::画板2), 514);
        EXPECT_EQ(controls.height(names::画板2), 514);
        EXPECT_EQ(controls.left(names::分组框2), 752);  // not even the two-pixel move of a relayout
        EXPECT_EQ(controls.width(names::主窗口), 1065);
        EXPECT_EQ(controls.text(names::编辑框1), width);
        EXPECT_EQ(controls.text(names::编辑框2), height);
        for (const auto& [name, shown] : kShownInOrder) EXPECT_TRUE(controls.visible(name)) << name;
    }
}

// Resizing keeps pixels at their coordinates and fills new area with `kFacePixel`: shrinking to
// 300 cuts the pixel at (500, 500), and growing back to 600 does not bring it back.
TEST_F(MapSizeTest, ResizingKeepsWhatWasDrawnAndCutsWhatFallsOutside) {
    const std::uint32_t ink = rgbPixel(200, 10, 10);
    mapCanvas().pixels().row(10)[10] = ink;
    mapCanvas().pixels().row(500)[500] = ink;

    apply("900", "700");
    EXPECT_TRUE(surfaceMatches(mapCanvas().pixels(), 900, 700, [&](std::int32_t x, std::int32_t y) {
        return (x == 10 && y == 10) || (x == 500 && y == 500) ? ink : kFacePixel;
    }));

    apply("300", "300");
    apply("600", "600");
    EXPECT_TRUE(surfaceMatches(mapCanvas().pixels(), 600, 600,
                               [&](std::int32_t x, std::int32_t y) { return x == 10 && y == 10 ? ink : kFacePixel; }));
}

TEST_F(MapSizeTest, AMapSizeThatCannotBeHadKeepsTheMapAndTheLayoutWhole) {
    // A 16384 x 16384 surface is 1 GiB; the process may grow by half that.
    // Neither side of the new size may be applied alone.
    if (test::kSanitizerReservesAddressSpace)
        GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
    // Per the check returning 4 below, this leaves the pixel at (300, 400) as `rgbPixel(10, 200,
    // 30)`, which the failed resize must keep.
    drawOnMap(300, 400);
    // Runs in a child so the address-space limit stays out of the test process; each non-zero
    // return marks which check failed.
    EXPECT_TRUE(test::runInChild([&] {
        // A 512 MiB limit; 1 means the limit could not be set.
        if (!test::limitAddressSpaceTo(std::size_t{512} << 20)) return 1;
        apply("16384", "16384");
        if (controls.width(names::画板2) != 514 || controls.height(names::画板2) != 514) return 2;
        if (mapCanvas().pixels().width != 512 || mapCanvas().pixels().height != 512) return 3;
        if (mapCanvas().pixels().at(300, 400) != rgbPixel(10, 200, 30)) return 4;
        if (controls.width(names::主窗口) != 1065 || controls.height(names::主窗口) != 695) return 5;
        if (controls.top(names::画板3) != 528) return 6;
        return 0;
    }));
}

}  // namespace
}  // namespace qv
