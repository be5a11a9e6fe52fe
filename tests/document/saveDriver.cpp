// Saves a map through the editor's own Save, for tests that kill it or make
// its file operations fail:
//   save-driver <map path> <size> <seed>
// paints a size x size map (see SaveDriverMap.h), names it <map path>, writes
// "ready" on standard output, saves, then writes "calls N" (the calls of the
// kind a preloaded failNthCall library counts; 0 without it) and exits 0.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/DocumentHandlers.h"
#include "editor/ControlNames.h"
#include "tests/document/SaveDriverMap.h"
#include "tests/support/FakeControls.h"
#include "tests/support/ScriptedFileDialog.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: save-driver <map path> <size> <seed>\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    qv::test::FakeControls controls;
    qv::Editor editor{controls};
    qv::Canvas& map = controls.canvas(qv::names::画板2);
    map.setSize(size + 2, size + 2);
    if (map.clientWidth() != size || map.clientHeight() != size) return 3;
    qv::test::paintDriverMap(map.pixels(), static_cast<std::uint32_t>(std::atoi(argv[3])));
    editor.state.mapPath = argv[1];
    qv::test::ScriptedFileDialog dialog;  // never shown: the map has a path

    using Arm = void (*)();
    using Disarm = long (*)();
    const auto arm = reinterpret_cast<Arm>(::dlsym(RTLD_DEFAULT, "qvFaultArm"));
    const auto disarm = reinterpret_cast<Disarm>(::dlsym(RTLD_DEFAULT, "qvFaultDisarm"));
    std::printf("ready\n");
    std::fflush(stdout);
    if (arm) arm();
    qv::onSaveClicked(editor, dialog);
    const long counted = disarm ? disarm() : 0;
    std::printf("calls %ld\n", counted);
    std::fflush(stdout);
    return dialog.shown().empty() ? 0 : 4;
}
