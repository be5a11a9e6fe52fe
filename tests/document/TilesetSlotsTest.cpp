/*
 * Checks how the editor's four tileset slots are chosen and loaded. chooseSlotPath shows an
 * open-file dialog and stores the confirmed path in one slot without touching the tileset canvas,
 * and loadSlot then reads that slot's file into the canvas. Each test writes BMPs into the
 * fixture's folder through pictureFile and scripts the dialog's answers. It then compares the 512
 * x 512 tileset canvas pixel by pixel against patternPixel or the face colour kFacePixel. A load
 * shows the picture from its top left, fills what the picture doesn't cover with kFacePixel, and
 * blanks the canvas when the slot's path yields no picture.
 */
#include <gtest/gtest.h>

#include "editor/Handlers.h"
#include "tests/document/EditorFixture.h"

namespace qv {
namespace {

using test::fileBytes;
using test::kFacePixel;
using test::makeBmp;
using test::patternPixel;
using test::putFile;
using test::surfaceMatches;

constexpr Slot kSlots[] = {Slot::A, Slot::B, Slot::C, Slot::D};

class TilesetSlotsTest : public test::EditorFixture {
protected:
    // Writes a width x height BMP into the fixture's temporary folder, so the dialog has a real
    // file to confirm and loadSlot has one to read.
    std::string pictureFile(const std::string& name, std::int32_t width, std::int32_t height) {
        std::string path = folder.file(name);
        putFile(path, makeBmp(width, height));
        return path;
    }
};

TEST_F(TilesetSlotsTest, AChoiceSetsOnlyItsSlotAndLoadsNothing) {
    for (const Slot slot : kSlots) {
        // A new editor, controls and dialog for each slot, so a path set for an earlier slot can't
        // show up in another slot.
        test::FakeControls freshControls;
        Editor fresh{freshControls};
        test::ScriptedFileDialog freshDialog;
        const Surface tilesetBefore = freshControls.canvas(names::画板1).pixels();
        const std::string path = pictureFile("slot.bmp", 8, 8);
        // Set to SaveFile beforehand, so the check below shows that chooseSlotPath itself switches
        // the dialog to OpenFile.
        freshDialog.kind = FileDialogKind::SaveFile;
        freshDialog.willConfirm(path);

        chooseSlotPath(fresh, freshDialog, slot);

        ASSERT_EQ(freshDialog.shown().size(), 1u);
        EXPECT_EQ(freshDialog.shown()[0].kind, FileDialogKind::OpenFile);
        for (const Slot other : kSlots)
            EXPECT_EQ(slotPath(fresh.state, other), other == slot ? path : "") << static_cast<int>(slot);
        // Choosing only stores the path: the tileset canvas keeps the pixels it had before.
        EXPECT_EQ(freshControls.canvas(names::画板1).pixels().pixels, tilesetBefore.pixels);
    }
}

TEST_F(TilesetSlotsTest, TheChoiceLeavesTheFilterAsItIs) {
    dialog.willConfirm(pictureFile("a.bmp", 4, 4));
    chooseSlotPath(editor, dialog, Slot::A);
    dialog.filter = "Tiles|*.gif";  // no command empties it here, so it shows what the choice did
    dialog.willConfirm(pictureFile("b.bmp", 4, 4));
    chooseSlotPath(editor, dialog, Slot::B);

    ASSERT_EQ(dialog.shown().size(), 2u);
    // The first dialog keeps the fixture's empty filter and the second shows exactly the one set
    // in between, so chooseSlotPath neither sets nor clears it.
    EXPECT_EQ(dialog.shown()[0].filter, "");
    EXPECT_EQ(dialog.shown()[1].filter, "Tiles|*.gif");
    EXPECT_EQ(dialog.filter, "Tiles|*.gif");
}

TEST_F(TilesetSlotsTest, ACancelledChoiceKeepsThePathAndTheDialogName) {
    const std::string path = pictureFile("a.bmp", 4, 4);
    dialog.willConfirm(path);
    chooseSlotPath(editor, dialog, Slot::B);
    dialog.willCancel();
    // Cancelling the second choice leaves slotPathB and the dialog's fileName as the first
    // confirmed choice left them.
    chooseSlotPath(editor, dialog, Slot::B);
    EXPECT_EQ(editor.state.slotPathB, path);
    EXPECT_EQ(dialog.fileName, path);
}

TEST_F(TilesetSlotsTest, LoadingShowsTheTopLeftOfALargeTileset) {
    dialog.willConfirm(pictureFile("large.bmp", 800, 600));
    chooseSlotPath(editor, dialog, Slot::D);
    loadSlot(editor, Slot::D);
    // 800 x 600 is larger than the 512 x 512 canvas, so every visible pixel must come from the
    // picture's top-left corner.
    EXPECT_TRUE(surfaceMatches(tilesetCanvas().pixels(), 512, 512, patternPixel));
}

TEST_F(TilesetSlotsTest, LoadingShowsTheNewTilesetFromTheTopLeftWhereverTheOldWasScrolled) {
    setEditorDefaults(editor.state);
    scrollTileset(editor, 3, 12);  // the built-in tileset's size, 640 x 1408
    // The scroll is checked first, so the zero offsets below show that loadSlot reset the view
    // rather than that the view never moved.
    ASSERT_EQ(tilesetCanvas().viewTop(), 384);
    dialog.willConfirm(pictureFile("large.bmp", 1200, 1000));
    chooseSlotPath(editor, dialog, Slot::C);
    loadSlot(editor, Slot::C);
    EXPECT_EQ(tilesetCanvas().viewLeft(), 0);
    EXPECT_EQ(tilesetCanvas().viewTop(), 0);
    EXPECT_TRUE(surfaceMatches(tilesetCanvas().pixels(), 512, 512, patternPixel));
}

TEST_F(TilesetSlotsTest, LoadingASmallTilesetLeavesTheBackgroundColourAround) {
    dialog.willConfirm(pictureFile("small.bmp", 64, 96));
    chooseSlotPath(editor, dialog, Slot::A);
    loadSlot(editor, Slot::A);
    EXPECT_TRUE(surfaceMatches(tilesetCanvas().pixels(), 512, 512, [](std::int32_t x, std::int32_t y) {
        // Outside the 64 x 96 picture the canvas keeps kFacePixel; for example, pixel (64, 0) and
        // pixel (0, 96) are both face colour.
        return x < 64 && y < 96 ? patternPixel(x, y) : kFacePixel;
    }));
}

TEST_F(TilesetSlotsTest, LoadingReadsTheFileAnew) {
    const std::string path = pictureFile("tiles.bmp", 32, 32);
    dialog.willConfirm(path);
    chooseSlotPath(editor, dialog, Slot::A);
    loadSlot(editor, Slot::A);
    // The file is rewritten under the same path as a smaller single-colour picture. The second
    // loadSlot must show it, so the first load's picture is not reused.
    putFile(path, makeBmp(16, 16, [](auto, auto) { return rgbPixel(1, 2, 3); }));
    loadSlot(editor, Slot::A);
    EXPECT_TRUE(surfaceMatches(tilesetCanvas().pixels(), 512, 512, [](std::int32_t x, std::int32_t y) {
        return x < 16 && y < 16 ? rgbPixel(1, 2, 3) : kFacePixel;
    }));
}

TEST_F(TilesetSlotsTest, LoadingWhatGivesNoPictureBlanksTheTileset) {
    putFile(folder.file("notes.txt"), std::string("not a picture"));
    putFile(folder.file("empty.bmp"), Bytes{});
    editor.state.slotPathB = folder.file("notes.txt");
    editor.state.slotPathC = folder.file("empty.bmp");
    editor.state.slotPathD = folder.file("missing.bmp");
    for (const Slot slot : kSlots) {  // A was never chosen
        // A decoded picture is put back before every load, so each slot's failed load must clear
        // it on its own.
        tilesetCanvas().setBackgroundPicture(test::testTilesetPicture());
        loadSlot(editor, slot);
        EXPECT_EQ(tilesetCanvas().backgroundPictureDecoded(), nullptr) << static_cast<int>(slot);
        EXPECT_TRUE(surfaceMatches(tilesetCanvas().pixels(), 512, 512, [](auto, auto) { return kFacePixel; }))
            << static_cast<int>(slot);
    }
    // "not a picture" is 13 bytes long, so the failed load left the text file as it was.
    EXPECT_EQ(fileBytes(folder.file("notes.txt")).size(), 13u);
}

}  // namespace
}  // namespace qv
