/*
 * Answers --help and --version by printing to the given stream, and reports any leftover
 * arguments. Neither function opens a file.
 */
#include "app/CommandLine.h"

namespace qv {
namespace {

// The help text is written with fputs, so it is not a format string.
constexpr const char* kHelp =
    "Usage: quorvane [--help | --version]\n"
    "\n"
    "A tile map editor for 2D games: take a brush from the tileset on the left,\n"
    "stamp it on the map, save the map as a 24-bit BMP picture. Files are opened\n"
    "and saved from the window, never from the command line.\n"
    "\n"
    "Keys in the window:\n"
    "  Ctrl+N        New: writes the map to its file first, if it has one\n"
    "  Ctrl+O        Open a map or a picture\n"
    "  Ctrl+S        Save\n"
    "  Ctrl+Shift+S  Save As\n"
    "  Ctrl+Z        Undo the last stamp or map size change\n"
    "  Ctrl+Shift+Z, Ctrl+Y  Redo\n"
    "  Esc           Close the editor without saving\n"
    "\n"
    "  --help        show this text and exit\n"
    "  --version     show the version and exit\n";

}  // namespace

std::optional<int> answerInformationRequest(std::span<char* const> arguments, std::FILE* out) {
    // Index 0 is the program's name. The first of the two flags in argument order decides, so
    // "--version --help" prints only the version. Matching is exact: "--help=1" is not recognised.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help") {
            std::fputs(kHelp, out);
            return 0;
        }
        if (argument == "--version") {
            std::fprintf(out, "quorvane %s\n", QV_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

void reportUnknownArguments(std::span<char* const> arguments, std::FILE* err) {
    // Every argument after the program's name is reported. The caller therefore passes argv only
    // after Qt has removed its own options.
    for (std::size_t i = 1; i < arguments.size(); ++i)
        std::fprintf(err, "quorvane: argument not understood, ignored: %s (try --help)\n", arguments[i]);
}

}  // namespace qv
