#include <functional>

#include "editor/CanvasOps.h"
#include "editor/ControlNames.h"
#include "editor/Handlers.h"
#include "editor/Numbers.h"

namespace qv {

namespace {

// The stamp itself; record, when given, runs the draw and keeps what it
// overwrote.
using Recorder = std::function<void(const Rect& area, const std::function<void()>& draw)>;

void stampWith(Editor& editor, Canvas& target, Cell cell, const Recorder& record) {
    EditorState& s = editor.state;
    const Canvas& brush = editor.controls.canvas(names::画板3);
    // The brush goes through its file form and back, so a stamp draws exactly
    // what a saved brush would hold.
    s.brushPicture = loadPicture(editor.pictures, takePicture(brush));
    const std::int32_t left = truncToInt32(static_cast<double>(cell.column) * s.unitWidth);
    const std::int32_t top = truncToInt32(static_cast<double>(cell.row) * s.unitHeight);
    const auto draw = [&] { drawPicture(target, editor.pictures, s.brushPicture, left, top, kWhite); };
    const Picture* picture = editor.pictures.find(s.brushPicture);
    if (record && picture)
        record({left, top, picture->width, picture->height}, draw);
    else
        draw();
    // Nothing reads a stamp's picture after its draw; keeping each one would
    // grow memory with every click.
    editor.pictures.remove(s.brushPicture);
}

}  // namespace

void stampBrush(Editor& editor, Canvas& target, Cell cell) { stampWith(editor, target, cell, nullptr); }

void onMapPressed(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t) {
    EditorState& s = editor.state;
    s.mapClickCell = {cellOf(x, s.unitWidth), cellOf(y, s.unitHeight)};
    Canvas& map = editor.controls.canvas(names::画板2);
    stampWith(editor, map, s.mapClickCell, [&](const Rect& area, const std::function<void()>& draw) {
        editor.history.recordStamp(map, area, draw);
    });
}

void setPaletteMode(Editor& editor, PaletteMode mode) {
    editor.state.paletteMode = mode;
    editor.controls.setDisabled(names::按钮画, mode == PaletteMode::Draw);
    editor.controls.setDisabled(names::按钮取, mode == PaletteMode::Take);
}

void onDrawModeClicked(Editor& editor) { setPaletteMode(editor, PaletteMode::Draw); }
void onTakeModeClicked(Editor& editor) { setPaletteMode(editor, PaletteMode::Take); }

}  // namespace qv
