#include "document/DocumentHandlers.h"
#include "document/FileIo.h"
#include "document/MapFileName.h"
#include "editor/ControlNames.h"
#include "picture/PictureFiles.h"

namespace qv {
namespace {

// The map dialogs list BMP files; the filter is empty whenever no command runs.
constexpr const char* kMapFilter = "图片（*.bmp）|*.bmp";

Canvas& mapCanvas(Editor& editor) { return editor.controls.canvas(names::mapCanvas); }

// Writes the map canvas's surface to the file, encoded a chunk at a time as
// it goes out: a whole large map file beside the surface could fail for lack
// of memory. A surface that cannot be encoded gives no file size, and an
// empty file is never a map: the file is then left alone.
void writeMapFile(Editor& editor, const std::string& path) {
    const Surface& surface = mapCanvas(editor).pixels();
    const std::uint64_t size = bmp24FileSize(surface);
    if (size == 0) return;
    writeFileFrom(path, size, [&surface](std::uint8_t* chunk, std::uint64_t offset, std::uint64_t length) {
        return encodeBmp24Part(surface, offset, length, chunk);
    });
}

}  // namespace

void onNewClicked(Editor& editor) {
    if (!editor.state.mapPath.empty()) writeMapFile(editor, editor.state.mapPath);
    editor.state.mapPath.clear();
    mapCanvas(editor).setBackgroundPicture({});
    // A new map starts a new history: nothing before it can be undone.
    editor.history.clear();
}

void onOpenClicked(Editor& editor, FileDialog& dialog) {
    dialog.kind = FileDialogKind::OpenFile;
    dialog.filter = kMapFilter;
    if (!dialog.show()) {
        dialog.filter.clear();
        return;
    }
    const std::string path = dialog.fileName;
    // The map is about to be replaced, and with it goes what undo could
    // bring back.
    editor.history.clear();
    Canvas& map = mapCanvas(editor);
    map.setBackgroundPictureFrom([&path](std::span<std::uint8_t> scratch) { return readPicture(path, scratch); });
    // Only a BMP file is a map file. A file that gave no picture, or a photo,
    // an icon or any other kind of picture, must never be replaced by a Save
    // or New it did not ask for: the map then has no file, and Save asks.
    const Picture* picture = map.backgroundPictureDecoded();
    const bool isMapFile = picture != nullptr && picture->kind == PictureKind::Bmp;
    editor.state.mapPath = isMapFile ? path : std::string();
    editor.state.openedPicturePath = picture != nullptr && !isMapFile ? path : std::string();
    dialog.filter.clear();
}

void saveMap(Editor& editor, FileDialog& dialog) {
    if (editor.state.mapPath.empty()) {
        dialog.kind = FileDialogKind::SaveFile;
        dialog.filter = kMapFilter;
        // Where the dialog would start at the picture the map was opened
        // from, it starts at that name as a BMP instead: Return must not
        // offer to replace the picture.
        const std::string shared = dialog.fileName;
        const std::string& opened = editor.state.openedPicturePath;
        if (!opened.empty() && shared == opened) dialog.fileName = withBmpExtension(opened);
        if (!dialog.show()) {
            dialog.fileName = shared;
            dialog.filter.clear();
            return;
        }
        editor.state.mapPath = dialog.fileName;
        dialog.filter.clear();
    }
    writeMapFile(editor, editor.state.mapPath);
}

void onSaveClicked(Editor& editor, FileDialog& dialog) { saveMap(editor, dialog); }

void onSaveAsClicked(Editor& editor, FileDialog& dialog) {
    editor.state.mapPath.clear();
    saveMap(editor, dialog);
}

}  // namespace qv
