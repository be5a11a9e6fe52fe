#pragma once
// What screen readers call the controls whose caption does not say what they
// do, or that have none: the canvases by their role, the slot buttons by what
// they do, the number boxes by the number they hold. Every other control is
// known by its caption. Names are in the source language of the captions and
// are translated with them.
#include <span>
#include <string_view>

namespace qv {

struct AccessibleName {
    std::string_view control;
    std::string_view name;  // UTF-8
};

std::span<const AccessibleName> accessibleNames();

// The name given to a control; empty when its caption names it.
std::string_view accessibleNameOf(std::string_view control);

// What a screen reader adds after the name, for a control used in a way its
// name cannot tell (the tileset canvas scrolls); empty for the others.
std::string_view accessibleDescriptionOf(std::string_view control);

}  // namespace qv
