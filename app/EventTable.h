#pragma once
// The only link between the window and the behaviour: which handler each
// control event runs. Events without a row have no handler.
#include <cstdint>
#include <span>
#include <string_view>

#include "document/FileDialog.h"
#include "editor/Editor.h"

namespace qv {

// Wheeled carries whole notches right and down in x and y; MiddlePressed and
// MiddleDragged the pointer in the canvas's client pixels. KeyPressed rows
// bind a key of the main window: it runs while the window is active and no
// control of it claims the key (an edit box keeps its own editing keys),
// never while a file dialog is open.
enum class EventKind { Created, Clicked, Pressed, Released, Wheeled, MiddlePressed, MiddleDragged, KeyPressed };

using ClickHandler = void (*)(Editor&, FileDialog&);
using MouseHandler = void (*)(Editor&, FileDialog&, std::int32_t x, std::int32_t y, std::int32_t keys);

struct EventRow {
    std::string_view control;
    EventKind kind;
    ClickHandler click = nullptr;  // created, clicked and key pressed
    MouseHandler mouse = nullptr;  // the canvas events
    std::string_view keys{};       // key pressed: the keys in their portable text form, e.g. "Ctrl+S"
};

std::span<const EventRow> eventTable();

}  // namespace qv
