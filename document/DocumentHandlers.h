#pragma once
// The map document commands, the tileset slots and the map size.
#include <cstdint>
#include <string>

#include "document/FileDialog.h"
#include "editor/Editor.h"

namespace qv {

enum class Slot { A, B, C, D };

// Map commands.
void onNewClicked(Editor& editor);
void onOpenClicked(Editor& editor, FileDialog& dialog);
void saveMap(Editor& editor, FileDialog& dialog);
void onSaveClicked(Editor& editor, FileDialog& dialog);
void onSaveAsClicked(Editor& editor, FileDialog& dialog);

// Tileset slots.
std::string& slotPath(EditorState& state, Slot slot);
void chooseSlotPath(Editor& editor, FileDialog& dialog, Slot slot);
void loadSlot(Editor& editor, Slot slot);

// Map size and window relayout.
void onSetMapSizeClicked(Editor& editor);
void onApplyMapSizeClicked(Editor& editor);
// The map's outer size and the layout that follows it, as a typed size sets
// them; the inputs are left alone.
void resizeMap(Editor& editor, std::int32_t outerWidth, std::int32_t outerHeight);

// Undo and redo of the map's stamps and size changes.
void onUndoPressed(Editor& editor);
void onRedoPressed(Editor& editor);

}  // namespace qv
