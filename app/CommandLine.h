#pragma once
// The editor's command line. It opens no file named there (a map is opened
// from the window); it answers --help and --version without a window, and
// names anything else it does not understand before starting as usual.
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace qv {

// --help or --version among the arguments (after the program's name): prints
// the answer to out and gives the exit code 0. Otherwise nothing is printed
// and the editor starts.
std::optional<int> answerInformationRequest(std::span<char* const> arguments, std::FILE* out);

// Names each argument left once Qt has taken its own (-style, -platform...)
// on err, one line each; the editor starts all the same.
void reportUnknownArguments(std::span<char* const> arguments, std::FILE* err);

}  // namespace qv
