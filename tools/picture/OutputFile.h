#pragma once
// Writes the tool's output: a file, or standard output for "-".
#include <span>
#include <string>

#include <sys/uio.h>

namespace qv::tool {

// Writes the parts one after another with a single writev where the system
// takes them at once (a file), looping only over what a pipe leaves. A named
// file is created or truncated; when writing fails a regular file is
// removed again.
// False with the system's reason in `error`.
bool writeOutput(const std::string& path, std::span<const iovec> parts, std::string& error);

}  // namespace qv::tool
