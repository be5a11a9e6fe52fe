// A picture that is no map file (a photo, an icon, a GIF) is shown by Open
// but never becomes the map's file: nothing the user does afterwards without
// choosing a file writes BMP bytes over it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "document/MapFileName.h"
#include "picture/PictureFiles.h"
#include "picturewriters/GifWriter.h"
#include "picturewriters/IconWriter.h"
#include "picturewriters/JpegWriter.h"
#include "picturewriters/PcxWriter.h"
#include "picturewriters/PngWriter.h"
#include "picturewriters/WebpWriter.h"
#include "tests/document/EditorFixture.h"

namespace qv {
namespace {

using test::fileBytes;
using test::putFile;

// A 16 by 16 JPEG whose channel values come from the position and wrap to a byte.
Bytes smallJpeg() {
    writers::JpegLayout layout;
    layout.width = 16;
    layout.height = 16;
    return writers::writeJpeg(layout,
                              [](int x, int y, int c) { return static_cast<std::uint8_t>(x * 9 + y * 5 + c * 40); });
}

// A 4 by 2 GIF with a two-colour global table and alternating indices; 2 is the smallest LZW code
// size GIF allows.
Bytes smallGif() {
    writers::GifLayout layout;
    layout.screenWidth = 4;
    layout.screenHeight = 2;
    layout.globalTable = {{0, 0, 0}, {200, 30, 30}};
    writers::GifImage image;
    image.width = 4;
    image.height = 2;
    image.indices = {0, 1, 0, 1, 1, 0, 1, 0};
    image.minCodeSize = 2;
    layout.images.push_back(image);
    return writers::writeGif(layout);
}

// Type 1 gives an icon file and type 2 a cursor file, as `kPictures` uses them, each with one 8 by
// 8 24-bit image.
Bytes smallIconFile(std::uint16_t type) {
    writers::IconImageLayout image;
    image.width = 8;
    image.height = 8;
    image.value = [](int x, int y) { return static_cast<std::uint32_t>(0x102030 + x * 0x10 + y * 0x1000); };
    writers::IconEntry entry;
    entry.widthByte = 8;
    entry.heightByte = 8;
    entry.bits = 24;
    entry.image = writers::writeIconImage(image);
    return writers::writeIconFile(type, {entry});
}

// PCX bounds are inclusive, so xMax 3 and yMax 1 make a 4 by 2 picture; the 256-entry palette
// gives the `Pcx8` kind.
Bytes smallPcx() {
    writers::PcxLayout layout;
    layout.xMax = 3;
    layout.yMax = 1;
    layout.bytesPerLine = 4;
    layout.lines = {{0, 1, 2, 3}, {3, 2, 1, 0}};
    layout.table.assign(256, writers::Rgb{10, 20, 30});
    return writers::writePcx(layout);
}

Bytes smallPng() {
    writers::PngLayout layout;
    layout.width = 8;
    layout.height = 8;
    layout.colourType = 6;  // with alpha, as tilesets are
    return writers::writePng(
        layout, [](int x, int y, int c) { return static_cast<std::uint16_t>(c == 3 ? 255 : x * 30 + y * c); });
}

// An 8 by 8 lossless WebP in which every fourth byte, the alpha, is 255.
Bytes smallWebp() {
    Bytes rgba(std::size_t{8} * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 7);
    return writers::writeWebp(rgba, 8, 8, writers::WebpCoding::Lossless);
}

struct PictureCase {
    const char* name;
    const char* fileName;
    PictureKind kind;
    std::function<Bytes()> make;
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

// What the user does after opening the picture, without choosing a file.
enum class Then { Save, New, SaveAsCancelled };

class OpenedPicture : public test::EditorFixture,
                      public ::testing::WithParamInterface<std::tuple<PictureCase, Then>> {};

// Opens each picture through the dialog, then saves, makes new or cancels a Save As without
// choosing a file; the picture must be shown, never become the map's file, and keep its bytes.
TEST_P(OpenedPicture, IsShownButNeverWrittenOver) {
    const auto& [picture, then] = GetParam();
    const std::string path = folder.file(picture.fileName);
    const Bytes original = picture.make();
    ASSERT_FALSE(original.empty());
    putFile(path, original);
    // The next dialog shown returns this path as if the user chose it.
    dialog.willConfirm(path);

    onOpenClicked(editor, dialog);

    const Picture* shown = mapCanvas().backgroundPictureDecoded();
    ASSERT_NE(shown, nullptr) << "the picture is shown";
    EXPECT_EQ(shown->kind, picture.kind);
    EXPECT_TRUE(editor.state.mapPath.empty());
    EXPECT_EQ(dialog.fileName, path);  // the dialog's shared name is the picture's

    switch (then) {
        case Then::Save:
            // With no map path, Save has to ask for a name; the cancel answers that question.
            dialog.willCancel();
            onSaveClicked(editor, dialog);
            break;
        case Then::New: onNewClicked(editor); break;
        case Then::SaveAsCancelled:
            dialog.willCancel();
            onSaveAsClicked(editor, dialog);
            break;
    }

    EXPECT_EQ(fileBytes(path), original);
    // No BMP or temporary file was written next to the picture.
    EXPECT_EQ(folder.names(), std::vector<std::string>{picture.fileName});
    if (then != Then::New) {
        // Save asked for a name, starting at the picture's name as a BMP, and
        // a cancel left the shared name as it was.
        ASSERT_EQ(dialog.shown().size(), 2u);
        EXPECT_EQ(dialog.shown()[1].kind, FileDialogKind::SaveFile);
        EXPECT_EQ(dialog.shown()[1].fileName, withBmpExtension(path));
        EXPECT_EQ(dialog.fileName, path);
    } else {
        EXPECT_EQ(dialog.shown().size(), 1u);  // New asks nothing
    }
}

const PictureCase kPictures[] = {
    {"Jpeg", "photo.jpg", PictureKind::Jpeg, smallJpeg},
    {"Gif", "sprites.gif", PictureKind::Gif, smallGif},
    {"Icon", "app.ico", PictureKind::Icon, [] { return smallIconFile(1); }},
    {"Cursor", "hand.cur", PictureKind::Cursor, [] { return smallIconFile(2); }},
    {"Pcx", "tiles.pcx", PictureKind::Pcx8, smallPcx},
    {"Png", "tiles.png", PictureKind::Png, smallPng},
    {"Webp", "tiles.webp", PictureKind::Webp, smallWebp},
    {"JpegNamedBmp", "photo.bmp", PictureKind::Jpeg, smallJpeg},  // the content decides, not the name
};

// The suffix table follows the declaration order of `Then`, so the enum value indexes it directly.
std::string caseName(const ::testing::TestParamInfo<std::tuple<PictureCase, Then>>& info) {
    static const char* const kThen[] = {"Save", "New", "SaveAsCancelled"};
    return std::string(std::get<0>(info.param).name) + kThen[static_cast<int>(std::get<1>(info.param))];
}

// Every picture with every follow-up: eight pictures by three actions gives 24 cases.
INSTANTIATE_TEST_SUITE_P(Kinds, OpenedPicture,
                         ::testing::Combine(::testing::ValuesIn(kPictures),
                                            ::testing::Values(Then::Save, Then::New, Then::SaveAsCancelled)),
                         caseName);

class OpenedPictureCommands : public test::EditorFixture {};

// A confirmed save after opening a picture writes the current map as a 24-bit BMP to the new path
// and makes that path the map's file.
TEST_F(OpenedPictureCommands, ASaveConfirmedAfterAPictureWritesTheNewMapFileAndKeepsThePicture) {
    const std::string photo = folder.file("photo.jpg");
    const Bytes original = smallJpeg();
    putFile(photo, original);
    dialog.willConfirm(photo);
    onOpenClicked(editor, dialog);

    const std::string map = folder.file("photo.bmp");
    dialog.willConfirm(map);
    onSaveClicked(editor, dialog);

    EXPECT_EQ(fileBytes(photo), original);
    EXPECT_EQ(fileBytes(map), encodeBmp24(mapCanvas().pixels()));
    EXPECT_EQ(editor.state.mapPath, map);
    // The saved file is the map's file now: the next save asks nothing.
    onSaveClicked(editor, dialog);
    // Still two dialogs, the open and the first save, because the second save reuses the map path.
    EXPECT_EQ(dialog.shown().size(), 2u);
}

// Opening a BMP after a picture sets the map path and clears the picture path.
TEST_F(OpenedPictureCommands, OpeningABmpAfterAPictureMakesItTheMapFileAgain) {
    const std::string photo = folder.file("photo.jpg");
    putFile(photo, smallJpeg());
    dialog.willConfirm(photo);
    onOpenClicked(editor, dialog);
    const std::string map = folder.file("level.bmp");
    putFile(map, test::makeBmp(8, 8));
    dialog.willConfirm(map);
    onOpenClicked(editor, dialog);

    EXPECT_EQ(editor.state.mapPath, map);
    EXPECT_TRUE(editor.state.openedPicturePath.empty());
}

// Only the file name's last extension is replaced: a dot in a folder name is ignored, a name that
// starts with a dot gets ".bmp" added, and a trailing dot is replaced.
TEST(MapFileName, TheFileNamesExtensionBecomesBmp) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/art/photo.jpg", "/home/u/art/photo.bmp"},
        {"/home/u/art/photo", "/home/u/art/photo.bmp"},
        {"/home/u/art.v2/photo", "/home/u/art.v2/photo.bmp"},
        {"/home/u/set.tar.gz", "/home/u/set.tar.bmp"},
        {"/home/u/.tiles", "/home/u/.tiles.bmp"},
        {"/home/u/photo.", "/home/u/photo.bmp"},
        {"photo.gif", "photo.bmp"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(withBmpExtension(path), expected) << path;
}

}  // namespace
}  // namespace qv
