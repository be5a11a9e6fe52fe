// Prints what a screen reader should hear for each control of the window at
// start, one control a line: its given accessible name, or else its caption
// as shown (a word-wrapped caption's line break as one space).
#include <cstdio>
#include <string>

#include "app/WindowDefinition.h"
#include "app/WindowDefinitionAccessibleNames.h"

int main() {
    for (const qv::ControlDefinition& d : qv::windowControls()) {
        if (d.kind == qv::ControlKind::FileDialog) continue;
        const std::string_view given = qv::accessibleNameOf(d.name);
        std::string name;
        for (const char c : given.empty() ? d.caption : given)
            if (c != '\r') name += c == '\n' ? ' ' : c;
        std::printf("%.*s\t%s\n", static_cast<int>(d.name.size()), d.name.data(), name.c_str());
    }
    return 0;
}
