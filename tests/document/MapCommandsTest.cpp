/*
 * Tests for the map's file commands New, Open, Save and Save As, driven through the handlers
 * against in-memory controls, a scripted file dialog and a temporary folder. Each test shapes the
 * map and scripts the dialog's answer, calls one or more handlers, then checks the map path in the
 * editor state, the canvas pixels, the dialogs shown and the bytes on disk. Expected file contents
 * come from encodeBmp24 of the canvas surface as it stands, so every save is compared with the map
 * at that moment. A parameterized suite hands Open several files that give no picture and checks
 * that none of them is ever overwritten afterwards.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "document/FileIo.h"
#include "picture/PictureFiles.h"
#include "tests/document/EditorFixture.h"

namespace qv {
namespace {

using test::fileBytes;
using test::kFacePixel;
using test::makeBmp;
using test::patternPixel;
using test::putFile;
using test::surfaceMatches;

// Every map dialog must show exactly this filter, and after each command the dialog's own filter
// must be empty again.
const std::string kMapFilter = "图片（*.bmp）|*.bmp";

class MapCommandsTest : public test::EditorFixture {
protected:
    // The bytes Save should write for the map as it stands now.
    Bytes currentMapFile() { return encodeBmp24(mapCanvas().pixels()); }

    // Sizes go in as text, as typed into the two edit boxes, and take effect only through the
    // apply handler.
    void resizeMap(const std::string& width, const std::string& height) {
        controls.setText(names::编辑框1, width);
        controls.setText(names::编辑框2, height);
        onApplyMapSizeClicked(editor);
    }
};

// New.

TEST_F(MapCommandsTest, NewWithoutAFileDiscardsTheMapAndWritesNothing) {
    // Marks at both the first and the last pixel of the enlarged area, so a New that cleared only
    // part of it would show.
    resizeMap("600", "530");
    drawOnMap(5, 5);
    drawOnMap(599, 529);

    onNewClicked(editor);

    EXPECT_TRUE(editor.state.mapPath.empty());
    EXPECT_TRUE(folder.names().empty());
    EXPECT_TRUE(dialog.shown().empty());
    // The canvas keeps its enlarged size, all of it plain.
    EXPECT_EQ(mapCanvas().width(), 602);
    // The canvas is two wider than its surface, so 602 above means these 600 x 530 pixels, all of
    // the face colour.
    EXPECT_TRUE(surfaceMatches(mapCanvas().pixels(), 600, 530, [](auto, auto) { return kFacePixel; }));
}

// Open sets the map's file; New must then write the drawing there before forgetting the path and
// the picture.
TEST_F(MapCommandsTest, NewWithAFileFirstReplacesItWithTheMap) {
    const std::string path = folder.file("map.bmp");
    putFile(path, makeBmp(40, 40));
    dialog.willConfirm(path);
    onOpenClicked(editor, dialog);
    drawOnMap(100, 100);
    // Taken before New, because New clears the canvas this snapshot describes.
    const Bytes expected = currentMapFile();

    onNewClicked(editor);

    EXPECT_EQ(fileBytes(path), expected);
    EXPECT_TRUE(editor.state.mapPath.empty());
    EXPECT_EQ(mapCanvas().backgroundPictureDecoded(), nullptr);
    EXPECT_TRUE(surfaceMatches(mapCanvas().pixels(), 512, 512, [](auto, auto) { return kFacePixel; }));
    EXPECT_EQ(dialog.shown().size(), 1u);  // only Open's
}

// Open.

TEST_F(MapCommandsTest, OpenShowsTheBmpFilterThenEmptiesIt) {
    const std::string path = folder.file("map.bmp");
    putFile(path, makeBmp(20, 20));
    // Preset to SaveFile so the check below proves Open sets the dialog kind itself.
    dialog.kind = FileDialogKind::SaveFile;
    dialog.willConfirm(path);

    onOpenClicked(editor, dialog);

    ASSERT_EQ(dialog.shown().size(), 1u);
    EXPECT_EQ(dialog.shown()[0].kind, FileDialogKind::OpenFile);
    EXPECT_EQ(dialog.shown()[0].filter, kMapFilter);
    EXPECT_TRUE(dialog.filter.empty());
    EXPECT_EQ(editor.state.mapPath, path);
}

TEST_F(MapCommandsTest, OpenCancelledChangesNothing) {
    // A name left from an earlier dialog; a cancel must not overwrite it with anything.
    dialog.fileName = "/earlier/choice.bmp";
    editor.state.mapPath = folder.file("current.bmp");
    drawOnMap(7, 8);
    // A copy of the surface, compared with the canvas pixel by pixel after the cancel.
    const Surface before = mapCanvas().pixels();
    dialog.willCancel();

    onOpenClicked(editor, dialog);

    EXPECT_EQ(editor.state.mapPath, folder.file("current.bmp"));
    EXPECT_EQ(dialog.fileName, "/earlier/choice.bmp");
    EXPECT_TRUE(dialog.filter.empty());
    EXPECT_EQ(mapCanvas().pixels().pixels, before.pixels);
}

TEST_F(MapCommandsTest, APictureLargerThanTheMapShowsItsTopLeftAndEnlargingUncoversMore) {
    const std::string path = folder.file("big.bmp");
    // 700 x 650 exceeds the 512 x 512 map on both sides.
    putFile(path, makeBmp(700, 650));
    dialog.willConfirm(path);
    drawOnMap(3, 3);

    onOpenClicked(editor, dialog);
    // The mark at (3, 3) reads as the picture's pattern, so opening replaced the drawing.
    EXPECT_TRUE(surfaceMatches(mapCanvas().pixels(), 512, 512, patternPixel));  // drawn pixel gone too

    // Save writes the drawing area only.
    const std::string saved = folder.file("saved.bmp");
    dialog.willConfirm(saved);
    onSaveAsClicked(editor, dialog);
    // Only the 512 x 512 drawing area is written: the same bytes as a picture made at that size.
    EXPECT_EQ(fileBytes(saved), makeBmp(512, 512));

    // The picture is still the background: enlarging shows more of it.
    resizeMap("690", "640");
    // 690 x 640 still lies inside the 700 x 650 picture, so every uncovered pixel comes from it.
    EXPECT_TRUE(surfaceMatches(mapCanvas().pixels(), 690, 640, patternPixel));
}

TEST_F(MapCommandsTest, APictureSmallerThanTheMapLeavesTheBackgroundColourWhichIsSavedToo) {
    const std::string path = folder.file("small.bmp");
    putFile(path, makeBmp(100, 50));
    dialog.willConfirm(path);
    onOpenClicked(editor, dialog);

    // Picture inside its 100 x 50 corner, face colour everywhere else.
    const auto expected = [](std::int32_t x, std::int32_t y) {
        return x < 100 && y < 50 ? patternPixel(x, y) : kFacePixel;
    };
    EXPECT_TRUE(surfaceMatches(mapCanvas().pixels(), 512, 512, expected));

    // Open made this the map's file, so Save writes here without a dialog; the count below stays
    // at Open's one.
    onSaveClicked(editor, dialog);  // the opened file is the map's file now
    // The file decodes at the map's 512 x 512, not at the picture's 100 x 50.
    const auto reread = decodePicture(fileBytes(path));
    ASSERT_TRUE(reread.has_value());
    ASSERT_EQ(reread->width, 512);
    ASSERT_EQ(reread->height, 512);
    EXPECT_EQ(fileBytes(path), encodeBmp24(test::makeSurface(512, 512, expected)));
    EXPECT_EQ(dialog.shown().size(), 1u);
}

// A way to make a path that gives no picture; make writes or creates it at the path.
struct NoPictureCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // null: no file at all
    // Lets gtest name each case in its output.
    friend void PrintTo(const NoPictureCase& c, std::ostream* os) { *os << c.name; }
};

class OpenGivingNoPicture : public MapCommandsTest, public ::testing::WithParamInterface<NoPictureCase> {};

// A file that gave no picture must never be replaced by a blank map.
TEST_P(OpenGivingNoPicture, LeavesAPlainMapWithoutAFileAndTheFileUntouched) {
    const std::string path = folder.file("not-a-map.bmp");
    if (GetParam().make) GetParam().make(path);
    // How the path looked before the test; both are checked again at the end to prove nothing
    // wrote to it.
    const bool existed = test::fileExists(path);
    const Bytes original = fileBytes(path);
    drawOnMap(9, 9);
    // A file from before, so the test shows Open forgets it; it must never be created later.
    editor.state.mapPath = folder.file("previous.bmp");
    dialog.willConfirm(path);

    onOpenClicked(editor, dialog);

    EXPECT_TRUE(editor.state.mapPath.empty());
    EXPECT_TRUE(dialog.filter.empty());
    EXPECT_EQ(mapCanvas().backgroundPictureDecoded(), nullptr);
    EXPECT_TRUE(surfaceMatches(mapCanvas().pixels(), 512, 512, [](auto, auto) { return kFacePixel; }));

    drawOnMap(20, 20);
    // With no map file New writes nothing, and the Save that follows must show a SaveFile dialog,
    // the second shown, which is cancelled.
    onNewClicked(editor);  // no file: nothing written
    dialog.willCancel();
    onSaveClicked(editor, dialog);  // asks for a name instead of writing there

    ASSERT_EQ(dialog.shown().size(), 2u);
    EXPECT_EQ(dialog.shown()[1].kind, FileDialogKind::SaveFile);
    EXPECT_EQ(test::fileExists(path), existed);
    EXPECT_EQ(fileBytes(path), original);
    EXPECT_FALSE(test::fileExists(folder.file("previous.bmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenGivingNoPicture,
    ::testing::Values(
        NoPictureCase{"Missing", nullptr},
        NoPictureCase{"Empty", [](const std::string& path) { putFile(path, Bytes{}); }},
        NoPictureCase{"Text", [](const std::string& path) { putFile(path, std::string("level 1 notes\n")); }},
        NoPictureCase{"TruncatedBmp",
                      [](const std::string& path) {
                          // A valid BMP cut to 60 bytes, so its header starts right but its pixels
                          // are missing.
                          Bytes bmp = makeBmp(64, 64);
                          bmp.resize(60);
                          putFile(path, bmp);
                      }},
        NoPictureCase{"Folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Save and Save As.

TEST_F(MapCommandsTest, SaveWithoutAFileAsksForANameThenSavesThereWithoutAsking) {
    // The first Save asks; the second writes straight to the same file, leaving one dialog and one
    // file in the folder.
    const std::string path = folder.file("level.bmp");
    drawOnMap(1, 2);
    dialog.willConfirm(path);

    onSaveClicked(editor, dialog);

    ASSERT_EQ(dialog.shown().size(), 1u);
    EXPECT_EQ(dialog.shown()[0].kind, FileDialogKind::SaveFile);
    EXPECT_EQ(dialog.shown()[0].filter, kMapFilter);
    EXPECT_TRUE(dialog.filter.empty());
    EXPECT_EQ(editor.state.mapPath, path);
    EXPECT_EQ(fileBytes(path), currentMapFile());

    // A further mark so the second save's bytes differ from the first's.
    drawOnMap(300, 400);
    onSaveClicked(editor, dialog);
    EXPECT_EQ(dialog.shown().size(), 1u);
    EXPECT_EQ(fileBytes(path), currentMapFile());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"level.bmp"});
}

TEST_F(MapCommandsTest, SaveCancelledWritesNothing) {
    // The cancel must leave this earlier name and keep the map without a file.
    dialog.fileName = "/earlier/choice.bmp";
    dialog.willCancel();
    onSaveClicked(editor, dialog);
    EXPECT_TRUE(editor.state.mapPath.empty());
    EXPECT_EQ(dialog.fileName, "/earlier/choice.bmp");
    EXPECT_TRUE(dialog.filter.empty());
    EXPECT_TRUE(folder.names().empty());
}

// Cancelling Save As clears the map's file but leaves the file itself and the dialog's name as
// they were.
TEST_F(MapCommandsTest, SaveAsCancelledForgetsTheFileAndWritesNothing) {
    const std::string path = folder.file("level.bmp");
    const std::string oldContents = "old contents";
    putFile(path, oldContents);
    editor.state.mapPath = path;
    dialog.fileName = path;
    dialog.willCancel();

    onSaveAsClicked(editor, dialog);

    EXPECT_TRUE(editor.state.mapPath.empty());
    EXPECT_EQ(dialog.fileName, path);
    EXPECT_TRUE(dialog.filter.empty());
    EXPECT_EQ(fileBytes(path), Bytes(oldContents.begin(), oldContents.end()));
}

TEST_F(MapCommandsTest, SaveAsWritesTheNewFileAndLeavesTheOldOne) {
    const std::string first = folder.file("first.bmp");
    const std::string second = folder.file("second.bmp");
    // The first Save sets first.bmp; Save As must start its dialog from that name and leave the
    // file alone.
    dialog.willConfirm(first);
    onSaveClicked(editor, dialog);
    const Bytes firstBytes = fileBytes(first);
    drawOnMap(50, 60);
    dialog.willConfirm(second);

    onSaveAsClicked(editor, dialog);

    ASSERT_EQ(dialog.shown().size(), 2u);
    EXPECT_EQ(dialog.shown()[1].fileName, first);  // starts with the last confirmed name
    EXPECT_EQ(editor.state.mapPath, second);
    EXPECT_EQ(fileBytes(second), currentMapFile());
    EXPECT_EQ(fileBytes(first), firstBytes);
}

TEST_F(MapCommandsTest, TheSavedFileIsTheSurfaceAsA24BitBmp) {
    // Every pixel set, so the byte-by-byte check below covers the whole map.
    for (std::int32_t y = 0; y < 512; ++y)
        for (std::int32_t x = 0; x < 512; ++x) drawOnMap(x, y, patternPixel(x, y));
    const std::string path = folder.file("map.bmp");
    dialog.willConfirm(path);
    onSaveClicked(editor, dialog);

    const Bytes file = fileBytes(path);
    // 54 header bytes plus 512 rows of 1536 bytes (512 x 3, already a multiple of four): 54 +
    // 786432.
    ASSERT_EQ(file.size(), 786486u);
    // The whole 54-byte header; the pixel data starts right after it, at offset 54.
    const Bytes header = {0x42, 0x4D, 0x36, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
                          0x28, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00,
                          0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
    // Rows bottom-up, blue, green, red.
    for (std::int32_t row = 0; row < 512; ++row) {
        // BMP rows run bottom-up: file row 0 holds y = 511.
        const std::int32_t y = 511 - row;
        for (std::int32_t x = 0; x < 512; ++x) {
            // Row start plus three bytes a pixel; for example row 1, x 2 lands at 54 + 1536 + 6 =
            // 1596.
            const std::size_t at = 54 + static_cast<std::size_t>(row) * 1536 + static_cast<std::size_t>(x) * 3;
            const std::uint32_t pixel = patternPixel(x, y);
            // The pixel's low byte is blue, bits 8 to 15 green and bits 16 to 23 red, written in
            // that order.
            ASSERT_EQ(file[at], pixel & 0xFF) << x << ", " << y;
            ASSERT_EQ(file[at + 1], (pixel >> 8) & 0xFF) << x << ", " << y;
            ASSERT_EQ(file[at + 2], (pixel >> 16) & 0xFF) << x << ", " << y;
        }
    }
}

// 1499 x 3 = 4497 bytes a row, padded to 4500; with the header that is 54 + 4500 x 1501 = 6754554
// bytes.
TEST_F(MapCommandsTest, ALargeMapIsSavedWholeAcrossTheWritersChunks) {
    // 1499 x 1501: rows padded by three bytes, a file of several MiB whose
    // chunk edges fall inside rows and inside pixels.
    resizeMap("1499", "1501");
    Surface& surface = mapCanvas().pixels();
    ASSERT_EQ(surface.width, 1499);
    ASSERT_EQ(surface.height, 1501);
    for (std::int32_t y = 0; y < surface.height; ++y)
        for (std::int32_t x = 0; x < surface.width; ++x) surface.row(y)[x] = patternPixel(x, y);
    const std::string path = folder.file("map.bmp");
    dialog.willConfirm(path);
    onSaveClicked(editor, dialog);
    const Bytes file = fileBytes(path);
    EXPECT_EQ(file.size(), 54u + 4500u * 1501u);
    // A plain == inside EXPECT_TRUE, so a failure does not print both buffers of several MiB.
    EXPECT_TRUE(file == currentMapFile());
}

TEST_F(MapCommandsTest, AFailedSaveKeepsTheChosenFile) {
    const std::string maps = folder.file("maps");
    // The folder exists while the name is chosen and is gone before the write, so the save fails.
    ASSERT_EQ(::mkdir(maps.c_str(), 0755), 0);
    dialog.willConfirm(maps + "/level.bmp");
    ASSERT_EQ(::rmdir(maps.c_str()), 0);  // the folder goes while the dialog is open

    onSaveClicked(editor, dialog);

    // The chosen path is kept although nothing could be written there.
    EXPECT_EQ(editor.state.mapPath, maps + "/level.bmp");
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(MapCommandsTest, ASnapshotThatFailedNeverEmptiesTheFile) {
    const std::string path = folder.file("level.bmp");
    const Bytes old = makeBmp(30, 30);
    putFile(path, old);
    editor.state.mapPath = path;
    // An empty pixel vector makes the encoder give no bytes; neither Save nor New may then replace
    // the existing file, and with a path set neither asks.
    mapCanvas().pixels().pixels = {};  // a surface the encoder refuses

    onSaveClicked(editor, dialog);
    EXPECT_EQ(fileBytes(path), old);
    onNewClicked(editor);
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_TRUE(dialog.shown().empty());
}

TEST_F(MapCommandsTest, TheNextDialogStartsWithTheSlotFileChosenLast) {
    const std::string tiles = folder.file("tiles.bmp");
    putFile(tiles, makeBmp(10, 10));
    dialog.willConfirm(tiles);
    // A slot's file chosen through the dialog; the cancelled Open and Save dialogs after it must
    // both start with that name.
    chooseSlotPath(editor, dialog, Slot::C);
    dialog.willCancel();
    onOpenClicked(editor, dialog);
    dialog.willCancel();
    onSaveClicked(editor, dialog);

    ASSERT_EQ(dialog.shown().size(), 3u);
    EXPECT_EQ(dialog.shown()[1].fileName, tiles);
    EXPECT_EQ(dialog.shown()[2].fileName, tiles);
}

}  // namespace
}  // namespace qv
