#pragma once
// The application icon as PNG files, one per size, built into the program so
// the window carries the same icon as the menu entry.
#include <span>
#include <string_view>

namespace qv {

struct IconPng {
    int size;
    std::string_view png;
};

std::span<const IconPng> applicationIconPngs();

}  // namespace qv
