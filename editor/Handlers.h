#pragma once
// The editor's event handlers. Mouse handlers take the position in the
// canvas's client pixels and the key state, which they ignore.
#include <cstdint>
#include <string>

#include "editor/Editor.h"

namespace qv {

// Brush capture.
void captureBrush(Editor& editor, const Canvas& source, Cell press, Cell release);
void onTilesetPressed(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t keys);
void onTilesetReleased(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t keys);
void onPalettePressed(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t keys);
void onPaletteReleased(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t keys);

// Stamping and palette modes.
void stampBrush(Editor& editor, Canvas& target, Cell cell);
void onMapPressed(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t keys);
void setPaletteMode(Editor& editor, PaletteMode mode);
void onDrawModeClicked(Editor& editor);
void onTakeModeClicked(Editor& editor);

// The tileset canvas's view over a picture larger than its drawing area. It
// moves by whole cells of the tile unit, so the grid stays the picture's
// grid and a capture takes the pixels the view shows. It never starts before
// the picture's top-left corner and stops at the first cell from which the
// rest of the picture fits; a picture that fits does not move, and neither
// does an axis whose unit is 0 or below. Positive counts move right and down.
void scrollTileset(Editor& editor, std::int64_t columns, std::int64_t rows);
// After a unit change: the whole cell of the new unit at or above and left of
// where the view stood.
void alignTilesetView(Editor& editor);
void onTilesetWheel(Editor& editor, std::int32_t columns, std::int32_t rows, std::int32_t keys);
void onTilesetMiddlePressed(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t keys);
// The pointer at (x, y) with the middle button held since that press: the
// picture follows it by the whole cells it has travelled.
void onTilesetMiddleDragged(Editor& editor, std::int32_t x, std::int32_t y, std::int32_t keys);

// Tile unit.
void setTileUnit(Editor& editor, std::int32_t width, std::int32_t height);
void onUnit32Clicked(Editor& editor);
void onUnit24Clicked(Editor& editor);
void onUnit16Clicked(Editor& editor);
void onOtherUnitClicked(Editor& editor);
std::string unitCaption(std::int32_t width, std::int32_t height);

}  // namespace qv
