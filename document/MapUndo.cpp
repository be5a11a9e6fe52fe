#include "document/DocumentHandlers.h"
#include "editor/ControlNames.h"

namespace qv {
namespace {

// A size comes back through the typed size's own path, so the window's
// layout follows the map both ways.
MapHistory::Resize resizeWithLayout(Editor& editor) {
    return [&editor](std::int32_t width, std::int32_t height) { resizeMap(editor, width, height); };
}

}  // namespace

void onUndoPressed(Editor& editor) {
    editor.history.undo(editor.controls.canvas(names::mapCanvas), resizeWithLayout(editor));
}

void onRedoPressed(Editor& editor) {
    editor.history.redo(editor.controls.canvas(names::mapCanvas), resizeWithLayout(editor));
}

}  // namespace qv
