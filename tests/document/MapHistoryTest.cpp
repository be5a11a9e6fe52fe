// Undo and redo of the map's stamps and size changes, driven through the
// handlers. Each sequence keeps its own record of what the map looked like
// before every edit; after every undo and redo the map, its size and the
// layout that follows the size must equal that record exactly.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <string>
#include <vector>

#include "editor/CanvasOps.h"
#include "editor/Handlers.h"
#include "tests/document/EditorFixture.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/ForkedCheck.h"

namespace qv {
namespace {

namespace n = names;

// The map as the user sees it: its pixels and size, and where the layout put
// what follows it.
struct MapLook {
    Surface surface;
    std::int32_t outerWidth = 0, outerHeight = 0;
    std::int32_t groupLeft = 0, groupTop = 0, windowWidth = 0, windowHeight = 0, brushTop = 0;
};

::testing::AssertionResult same(const MapLook& expected, const MapLook& actual) {
    const auto fail = [] { return ::testing::AssertionFailure(); };
    if (actual.outerWidth != expected.outerWidth || actual.outerHeight != expected.outerHeight)
        return fail() << "map is " << actual.outerWidth << " x " << actual.outerHeight << " outside, expected "
                      << expected.outerWidth << " x " << expected.outerHeight;
    if (actual.groupLeft != expected.groupLeft || actual.groupTop != expected.groupTop ||
        actual.windowWidth != expected.windowWidth || actual.windowHeight != expected.windowHeight ||
        actual.brushTop != expected.brushTop)
        return fail() << "the layout does not follow the map's size";
    return test::surfaceMatches(actual.surface, expected.surface.width, expected.surface.height,
                                [&](std::int32_t x, std::int32_t y) { return expected.surface.at(x, y); });
}

// One step of a sequence. Stamp: a square brush of side `size` pressed at
// (x, y); its colours depend on the step, a diagonal of it is white.
// Resize: the typed width x and height y. OverBudget edits clear the history.
struct Op {
    enum Kind { Stamp, Resize, Undo, Redo } kind;
    std::int32_t x = 0, y = 0, size = 32;
    bool clearsHistory = false;
};

Op stamp(std::int32_t x, std::int32_t y, std::int32_t size = 32) { return {Op::Stamp, x, y, size}; }
Op resize(std::int32_t w, std::int32_t h) { return {Op::Resize, w, h}; }
Op overBudget(Op op) {
    op.clearsHistory = true;
    return op;
}
const Op undo{Op::Undo};
const Op redo{Op::Redo};

struct Sequence {
    const char* name;
    std::vector<Op> ops;
    // A picture larger than the map under it, opened first, so that growing
    // shows more of it.
    bool pictureUnder = false;
    // With a budget: room for this many 32 x 32 stamps, no more; a grow
    // keeps no pixels and hardly counts.
    std::size_t stampsInBudget = 0;
    // Typed before the sequence starts.
    std::int32_t mapWidth = 512;
    friend void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }
};

// A budget with room for n 32 x 32 stamps and the bookkeeping of a few more
// steps, but not for the pixels of one more stamp.
std::size_t budgetForStamps(std::size_t n) { return n * 32 * 32 * 4 + 2048; }

class MapHistoryTest : public test::EditorFixture {
protected:
    MapHistoryTest() {
        setEditorDefaults(editor.state);
        // The window starts with 分组框2 two pixels left of where any
        // layout puts it; a size typed once puts it there, as undoing a
        // size does.
        typeSize(512, 512);
    }

    MapLook look() {
        const Canvas& map = mapCanvas();
        return {map.pixels(),
                map.width(),
                map.height(),
                controls.left(n::分组框2),
                controls.top(n::分组框2),
                controls.width(n::主窗口),
                controls.height(n::主窗口),
                controls.top(n::画板3)};
    }

    void openPictureUnder() {
        const std::string path = folder.file("under.bmp");
        test::putFile(path, test::makeBmp(900, 700, [](std::int32_t x, std::int32_t y) {
                          return rgbPixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 77);
                      }));
        dialog.willConfirm(path);
        onOpenClicked(editor, dialog);
    }

    void pressStamp(const Op& op, std::size_t step) {
        Canvas& brush = controls.canvas(n::画板3);
        brush.setSize(op.size, op.size);
        for (std::int32_t y = 0; y < op.size; ++y)
            for (std::int32_t x = 0; x < op.size; ++x)
                brush.pixels().row(y)[x] = x == y
                                               ? kOpaque | kWhite
                                               : rgbPixel(static_cast<std::uint8_t>(40 * step),
                                                          static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        onMapPressed(editor, op.x, op.y, 0);
    }

    void typeSize(std::int32_t width, std::int32_t height) {
        onSetMapSizeClicked(editor);
        controls.setText(n::编辑框1, std::to_string(width));
        controls.setText(n::编辑框2, std::to_string(height));
        onApplyMapSizeClicked(editor);
    }
};

class MapHistorySequences : public MapHistoryTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(MapHistorySequences, EveryUndoAndRedoGivesBackTheMapOfThatMoment) {
    const Sequence& sequence = GetParam();
    if (sequence.pictureUnder) openPictureUnder();
    if (sequence.mapWidth != 512) {
        typeSize(sequence.mapWidth, 512);
        editor.history.clear();
    }
    if (sequence.stampsInBudget > 0) editor.history = MapHistory(budgetForStamps(sequence.stampsInBudget));

    // What undo and redo must give back, the latest last.
    std::vector<MapLook> undoable;
    std::vector<bool> undoableIsStamp;
    std::vector<MapLook> redoable;
    std::vector<bool> redoIsStamp;
    const auto stampsHeld = [&] { return std::count(undoableIsStamp.begin(), undoableIsStamp.end(), true); };
    for (std::size_t i = 0; i < sequence.ops.size(); ++i) {
        const Op& op = sequence.ops[i];
        SCOPED_TRACE("step " + std::to_string(i));
        MapLook before = look();
        switch (op.kind) {
            case Op::Stamp:
            case Op::Resize:
                op.kind == Op::Stamp ? pressStamp(op, i) : typeSize(op.x, op.y);
                ASSERT_FALSE(same(before, look())) << "the edit changed the map";
                redoable.clear();
                redoIsStamp.clear();
                if (op.clearsHistory) {
                    undoable.clear();
                    undoableIsStamp.clear();
                } else {
                    undoable.push_back(std::move(before));
                    undoableIsStamp.push_back(op.kind == Op::Stamp);
                    while (sequence.stampsInBudget > 0 &&
                           stampsHeld() > static_cast<std::ptrdiff_t>(sequence.stampsInBudget)) {
                        undoable.erase(undoable.begin());
                        undoableIsStamp.erase(undoableIsStamp.begin());
                    }
                }
                break;
            case Op::Undo:
                onUndoPressed(editor);
                if (undoable.empty()) {
                    EXPECT_TRUE(same(before, look())) << "nothing left to undo";
                } else {
                    EXPECT_TRUE(same(undoable.back(), look()));
                    undoable.pop_back();
                    redoIsStamp.push_back(undoableIsStamp.back());
                    undoableIsStamp.pop_back();
                    redoable.push_back(std::move(before));
                }
                break;
            case Op::Redo:
                onRedoPressed(editor);
                if (redoable.empty()) {
                    EXPECT_TRUE(same(before, look())) << "nothing left to redo";
                } else {
                    EXPECT_TRUE(same(redoable.back(), look()));
                    redoable.pop_back();
                    undoableIsStamp.push_back(redoIsStamp.back());
                    redoIsStamp.pop_back();
                    undoable.push_back(std::move(before));
                }
                break;
        }
        EXPECT_EQ(editor.history.undoSteps(), undoable.size());
        EXPECT_EQ(editor.history.redoSteps(), redoable.size());
        EXPECT_LE(editor.history.bytesHeld(), editor.history.budget());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MapHistorySequences,
    ::testing::Values(
        Sequence{"OverlappingStamps",
                 {stamp(10, 10), stamp(40, 20, 64), stamp(50, 50), undo, undo, redo, undo, undo, redo, redo, redo}},
        Sequence{"StampsOverTheMapsEdges",
                 {stamp(500, 10, 64), stamp(10, 500, 64), stamp(511, 511, 96), stamp(490, 490, 64), undo, undo, undo,
                  undo, redo, redo, redo, redo}},
        Sequence{"UndoPastTheStartAndRedoPastTheEnd", {stamp(0, 0), stamp(20, 20), undo, undo, undo, redo, redo, redo}},
        Sequence{"ANewEditAfterUndoDropsTheRedo",
                 {stamp(0, 0), stamp(64, 0), undo, stamp(0, 64), redo, undo, undo, redo}},
        Sequence{"GrowAndShrink", {resize(800, 600), resize(300, 200), undo, undo, redo, redo, undo}},
        Sequence{"ShrinkThenGrowOverAPicture",
                 {stamp(400, 300, 64), resize(300, 250), resize(700, 650), undo, undo, redo, redo, undo, undo, undo},
                 true},
        Sequence{"GrowStampShrink",
                 {resize(800, 700), stamp(600, 640, 64), stamp(100, 100), resize(200, 650), undo, undo, undo, undo,
                  redo, redo, redo, redo},
                 true},
        Sequence{"OneSideGrowsTheOtherShrinks", {stamp(0, 400, 64), resize(700, 300), undo, redo, undo}, true},
        Sequence{"ToNothingAndBack", {stamp(0, 0), resize(0, 0), undo, redo, undo, undo}},
        Sequence{"ResizeBetweenStampsInBothOrders",
                 {stamp(480, 480), resize(400, 400), stamp(390, 390), resize(512, 512), stamp(448, 448), undo, undo,
                  undo, undo, undo, redo, redo, redo, redo, redo}},
        Sequence{"TheBudgetDropsTheOldestSteps",
                 {stamp(0, 0), stamp(32, 0), stamp(64, 0), stamp(96, 0), stamp(128, 0), undo, undo, undo, undo, redo,
                  redo, redo, redo},
                 false,
                 3},
        Sequence{"ANewEditAfterUndoFillsTheBudgetWithoutLosingOldSteps",
                 {stamp(0, 0), stamp(32, 0), stamp(64, 0), undo, stamp(0, 32), undo, undo, undo, undo},
                 false,
                 3},
        // 30 pixels of a stamp fit at the right edge: steps of two sizes
        // take turns, each reusing the memory of the one dropped before.
        Sequence{"StepsOfTwoSizesStayWithinTheBudget",
                 {stamp(0, 0), stamp(480, 32), stamp(0, 64), stamp(480, 96), stamp(0, 128), stamp(480, 160), undo, undo,
                  undo, undo, redo, redo, redo},
                 false,
                 3,
                 510},
        Sequence{"AStampLargerThanTheBudgetClearsTheHistory",
                 {stamp(0, 0), stamp(32, 32), overBudget(stamp(0, 0, 128)), undo, stamp(200, 200), undo, undo},
                 false,
                 3},
        Sequence{"AShrinkLargerThanTheBudgetClearsTheHistory",
                 {stamp(0, 0), overBudget(resize(100, 100)), undo, resize(200, 200), undo, undo},
                 true,
                 3},
        Sequence{
            "AGrowNeedsNoPixels",
            {stamp(0, 0), stamp(32, 0), resize(2000, 2000), resize(2001, 2001), undo, undo, undo, redo, redo, redo},
            false,
            3}),
    ::testing::PrintToStringParamName());

// The budget bounds what is held, and what it drops is the oldest: the
// latest steps still undo.
TEST_F(MapHistoryTest, ALongSessionStaysWithinTheBudget) {
    editor.history = MapHistory(budgetForStamps(16));
    for (int i = 0; i < 400; ++i) {
        Op op = stamp((i * 5) % 16 * 32, (i * 7) % 16 * 32);
        pressStamp(op, static_cast<std::size_t>(i));
        ASSERT_LE(editor.history.bytesHeld(), editor.history.budget());
    }
    EXPECT_EQ(editor.history.undoSteps(), 16u);
}

TEST_F(MapHistoryTest, AStampThatChangesNothingIsNoStep) {
    pressStamp(stamp(0, 0), 1);
    onUndoPressed(editor);
    const MapLook plain = look();
    Canvas& brush = controls.canvas(n::画板3);
    for (std::int32_t y = 0; y < brush.pixels().height; ++y)
        for (std::int32_t x = 0; x < brush.pixels().width; ++x) brush.pixels().row(y)[x] = kOpaque | kWhite;
    onMapPressed(editor, 100, 100, 0);
    onMapPressed(editor, 600, 600, 0);  // beside the map
    EXPECT_EQ(editor.history.undoSteps(), 0u);
    EXPECT_EQ(editor.history.redoSteps(), 1u) << "what changed nothing leaves the redo";
    onRedoPressed(editor);
    EXPECT_FALSE(same(plain, look()));
}

TEST_F(MapHistoryTest, NewAndOpenStartANewHistorySaveKeepsIt) {
    const auto stampAndCheckUndo = [this](bool undoes) {
        pressStamp(stamp(64, 64), 3);
        const MapLook stamped = look();
        onUndoPressed(editor);
        EXPECT_EQ(same(stamped, look()), !undoes);
        onRedoPressed(editor);
    };
    pressStamp(stamp(0, 0), 1);
    typeSize(600, 600);
    const MapLook saved = look();

    editor.state.mapPath = folder.file("map.bmp");
    onSaveClicked(editor, dialog);
    dialog.willConfirm(folder.file("other.bmp"));
    onSaveAsClicked(editor, dialog);
    onUndoPressed(editor);
    EXPECT_FALSE(same(saved, look())) << "Save and Save As kept the history";
    onRedoPressed(editor);

    onNewClicked(editor);
    const MapLook fresh = look();
    onUndoPressed(editor);
    EXPECT_TRUE(same(fresh, look())) << "nothing before New undoes";
    stampAndCheckUndo(true);

    openPictureUnder();
    const MapLook opened = look();
    onUndoPressed(editor);
    EXPECT_TRUE(same(opened, look())) << "nothing before Open undoes";
    stampAndCheckUndo(true);

    dialog.willCancel();
    onOpenClicked(editor, dialog);
    onUndoPressed(editor);
    EXPECT_TRUE(same(opened, look())) << "a cancelled Open kept the history";
}

// Captures, the palette, the tile unit and the slots are not map edits.
TEST_F(MapHistoryTest, OnlyTheMapsEditsAreSteps) {
    const MapLook plain = look();
    pressStamp(stamp(0, 0), 1);
    onPalettePressed(editor, 11, 10, 0);
    const std::uint32_t onPalette = controls.canvas(n::画板4).pixels().at(11, 10);
    onTilesetPressed(editor, 0, 0, 0);
    onTilesetReleased(editor, 40, 40, 0);
    onUnit16Clicked(editor);
    onUndoPressed(editor);
    EXPECT_TRUE(same(plain, look()));
    EXPECT_EQ(controls.canvas(n::画板4).pixels().at(11, 10), onPalette);
    EXPECT_EQ(controls.canvas(n::画板3).width(), 64) << "the capture stays";
    EXPECT_EQ(editor.state.unitWidth, 16);
    EXPECT_EQ(editor.history.undoSteps(), 0u);
}

// When the memory for a step cannot be had, the edit still happens and the
// history is cleared rather than left pointing at a map it no longer fits.
TEST_F(MapHistoryTest, AStepWithoutMemoryStillEditsAndClearsTheHistory) {
    if (test::kAddressSanitizer) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    EXPECT_TRUE(test::runInChild([this] {
        typeSize(4096, 4096);
        pressStamp(stamp(4000, 4000), 1);
        if (editor.history.undoSteps() != 2) return 1;
        // The strips of this shrink are 64 MiB, within the budget but not
        // within what the process may still have.
        if (!test::limitAddressSpaceTo(std::size_t{16} << 20)) return 2;
        typeSize(1, 1);
        if (controls.width(n::画板2) != 3 || mapCanvas().pixels().width != 1) return 3;
        if (controls.width(n::主窗口) != 1065) return 4;
        if (editor.history.undoSteps() != 0 || editor.history.bytesHeld() != 0) return 5;
        onUndoPressed(editor);
        if (controls.width(n::画板2) != 3) return 6;
        return 0;
    }));
}

TEST(HistoryBudgetTest, IsTheSmallerOf256MiBAndAnEighthOfTheMemory) {
    const std::size_t eighth =
        static_cast<std::size_t>(sysconf(_SC_PHYS_PAGES)) / 8 * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(historyBudget(), std::min<std::size_t>(std::size_t{256} << 20, eighth));
    EXPECT_EQ(MapHistory().budget(), historyBudget());
}

}  // namespace
}  // namespace qv
