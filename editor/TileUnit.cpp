/*
 * Sets the tileset's cell size from three fixed-size buttons or two typed boxes. Every path goes
 * through setTileUnit, which stores the size, shows it in the unit label and realigns the tileset
 * view.
 */
#include <string>

#include "editor/ControlNames.h"
#include "editor/Handlers.h"
#include "editor/Numbers.h"
#include "editor/ToNumber.h"

namespace qv {

std::string unitCaption(std::int32_t width, std::int32_t height) {
    return "当前素材单位：\r\n" + std::to_string(width) + "*" + std::to_string(height);
}

// The state is written first because the realignment reads the unit from it.
void setTileUnit(Editor& editor, std::int32_t width, std::int32_t height) {
    editor.state.unitWidth = width;
    editor.state.unitHeight = height;
    editor.controls.setCaption(names::unitLabel, unitCaption(width, height));
    // The tileset's view keeps to the new grid; at the top-left it stays.
    alignTilesetView(editor);
}

void onUnit32Clicked(Editor& editor) { setTileUnit(editor, 32, 32); }
void onUnit24Clicked(Editor& editor) { setTileUnit(editor, 24, 24); }
void onUnit16Clicked(Editor& editor) { setTileUnit(editor, 16, 16); }

void onOtherUnitClicked(Editor& editor) {
    const std::string width = editor.controls.text(names::unitWidthBox);
    if (width.empty()) return;
    const std::string height = editor.controls.text(names::unitHeightBox);
    if (height.empty()) return;
    // toNumber takes only the leading number, so "24px" gives 24 and text with no number gives 0.
    setTileUnit(editor, truncToInt32(toNumber(width)), truncToInt32(toNumber(height)));
}

}  // namespace qv
