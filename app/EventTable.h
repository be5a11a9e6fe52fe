#pragma once
// The only link between the window and the behaviour: which handler each
// control event runs. Events without a row have no handler.
#include <array>
#include <cstdint>
#include <string_view>

#include "document/FileDialog.h"
#include "editor/Editor.h"

namespace qv {

// Wheeled carries whole notches right and down in x and y; MiddlePressed and
// MiddleDragged the pointer in the canvas's client pixels.
enum class EventKind { Created, Clicked, Pressed, Released, Wheeled, MiddlePressed, MiddleDragged };

using ClickHandler = void (*)(Editor&, FileDialog&);
using MouseHandler = void (*)(Editor&, FileDialog&, std::int32_t x, std::int32_t y, std::int32_t keys);

struct EventRow {
    std::string_view control;
    EventKind kind;
    ClickHandler click = nullptr;  // created and clicked
    MouseHandler mouse = nullptr;  // the canvas events
};

inline constexpr std::size_t kEventRowCount = 29;

const std::array<EventRow, kEventRowCount>& eventTable();

}  // namespace qv
