#include "editor/CanvasOps.h"
#include "editor/ControlNames.h"
#include "editor/Handlers.h"
#include "editor/Numbers.h"

namespace qv {

namespace {

// The stamp itself; with a history, what it overwrote is kept there.
void stampWith(Editor& editor, Canvas& target, Cell cell, MapHistory* history) {
    EditorState& s = editor.state;
    const Canvas& brush = editor.controls.canvas(names::brushCanvas);
    // The brush goes through its file form and back, so a stamp draws exactly
    // what a saved brush would hold.
    s.brushPicture = loadPicture(editor.pictures, takePicture(brush));
    const std::int32_t left = truncToInt32(static_cast<double>(cell.column) * s.unitWidth);
    const std::int32_t top = truncToInt32(static_cast<double>(cell.row) * s.unitHeight);
    const auto draw = [&](std::uint32_t* overwritten) {
        return drawPicture(target, editor.pictures, s.brushPicture, left, top, kWhite, overwritten);
    };
    const Picture* picture = editor.pictures.find(s.brushPicture);
    if (history && picture)
        history->recordStamp(target, {left, top, picture->width, picture->height}, draw);
    else
        draw(nullptr);
    // Nothing reads a stamp's picture after its draw; keeping each one would
    // grow memory with every click.
    editor.pictures.remove(s.brushPicture);
}

}  // namespace

void stampBrush(Editor& editor, Canvas& target, Cell cell) { stampWith(editor, target, cell, nullptr); }

void onMapPressed(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t) {
    EditorState& s = editor.state;
    s.mapClickCell = {cellOf(x, s.unitWidth), cellOf(y, s.unitHeight)};
    stampWith(editor, editor.controls.canvas(names::mapCanvas), s.mapClickCell, &editor.history);
}

void setPaletteMode(Editor& editor, PaletteMode mode) {
    editor.state.paletteMode = mode;
    editor.controls.setDisabled(names::drawModeButton, mode == PaletteMode::Draw);
    editor.controls.setDisabled(names::takeModeButton, mode == PaletteMode::Take);
}

void onDrawModeClicked(Editor& editor) { setPaletteMode(editor, PaletteMode::Draw); }
void onTakeModeClicked(Editor& editor) { setPaletteMode(editor, PaletteMode::Take); }

}  // namespace qv
