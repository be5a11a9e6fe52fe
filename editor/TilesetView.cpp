#include <algorithm>

#include "editor/ControlNames.h"
#include "editor/Handlers.h"

namespace qv {
namespace {

// The last origin along one axis: the first whole cell from which the rest
// of the picture fits in the area. A picture whose size is no whole number
// of cells ends there in its partial last cell, background after it.
std::int64_t lastOrigin(std::int64_t pictureSize, std::int64_t areaSize, std::int64_t unit) {
    if (unit <= 0 || pictureSize <= areaSize) return 0;
    return (pictureSize - areaSize + unit - 1) / unit * unit;
}

// `wanted` held to the picture and taken down to a whole cell.
std::int32_t originOnAxis(std::int64_t wanted, std::int64_t pictureSize, std::int64_t areaSize, std::int64_t unit) {
    const std::int64_t held = std::clamp<std::int64_t>(wanted, 0, lastOrigin(pictureSize, areaSize, unit));
    return static_cast<std::int32_t>(unit > 0 ? held / unit * unit : 0);
}

// Moves the view to the whole cell at or above and left of (left, top), held
// to the picture.
void showFrom(Editor& editor, std::int64_t left, std::int64_t top) {
    Canvas& tileset = editor.controls.canvas(names::tilesetCanvas);
    const Picture* picture = tileset.backgroundPictureDecoded();
    const std::int64_t pictureWidth = picture ? picture->width : 0;
    const std::int64_t pictureHeight = picture ? picture->height : 0;
    tileset.moveView(originOnAxis(left, pictureWidth, tileset.clientWidth(), editor.state.unitWidth),
                     originOnAxis(top, pictureHeight, tileset.clientHeight(), editor.state.unitHeight));
}

// Whole cells of `unit` in `travel` pixels, towards zero.
std::int64_t cellsIn(std::int64_t travel, std::int32_t unit) { return unit > 0 ? travel / unit : 0; }

}  // namespace

void scrollTileset(Editor& editor, std::int64_t columns, std::int64_t rows) {
    const Canvas& tileset = editor.controls.canvas(names::tilesetCanvas);
    // Held to 2^31 cells, so that times any 32-bit unit stays within 64 bits;
    // no picture is that many cells across anyway.
    const std::int64_t maxCells = std::int64_t{1} << 31;
    columns = std::clamp(columns, -maxCells, maxCells);
    rows = std::clamp(rows, -maxCells, maxCells);
    showFrom(editor, tileset.viewLeft() + columns * editor.state.unitWidth,
             tileset.viewTop() + rows * editor.state.unitHeight);
}

void alignTilesetView(Editor& editor) {
    const Canvas& tileset = editor.controls.canvas(names::tilesetCanvas);
    showFrom(editor, tileset.viewLeft(), tileset.viewTop());
}

void onTilesetWheel(Editor& editor, std::int32_t columns, std::int32_t rows, std::int32_t) {
    scrollTileset(editor, columns, rows);
}

void onTilesetMiddlePressed(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t) {
    const Canvas& tileset = editor.controls.canvas(names::tilesetCanvas);
    editor.state.tilesetDrag = {x, y, tileset.viewLeft(), tileset.viewTop()};
}

void onTilesetMiddleDragged(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t) {
    const TilesetDrag& drag = editor.state.tilesetDrag;
    const EditorState& s = editor.state;
    // The picture follows the pointer: a pointer moved down shows rows above.
    showFrom(editor, drag.viewLeft - cellsIn(std::int64_t{x} - drag.x, s.unitWidth) * s.unitWidth,
             drag.viewTop - cellsIn(std::int64_t{y} - drag.y, s.unitHeight) * s.unitHeight);
}

}  // namespace qv
