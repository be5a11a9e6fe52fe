/*
 * Sets the starting tile unit, palette mode and map path, and at exit releases every path text the
 * editor holds.
 */
#include "editor/EditorState.h"

namespace qv {

void setEditorDefaults(EditorState& state) {
    state.unitWidth = 32;
    state.unitHeight = 32;
    state.paletteMode = PaletteMode::Draw;
    state.mapPath = std::string();
}

void releasePathTexts(EditorState& state) {
    // Swapping with a fresh empty string hands each path's buffer back, where clear() alone may
    // keep its capacity.
    for (std::string* path : {&state.slotPathA, &state.slotPathB, &state.slotPathC, &state.slotPathD, &state.mapPath,
                              &state.openedPicturePath})
        std::string().swap(*path);
}

}  // namespace qv
