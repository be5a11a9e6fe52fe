#pragma once
// Writes the tool's output: a file, or standard output for "-".
#include <cstddef>
#include <cstdint>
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

// Creates or truncates the named output: its descriptor, or -1 with errno
// set. regular tells whether it is a regular file, the only kind removed
// again after a failure (never a device such as /dev/full).
int createOutput(const std::string& path, bool& regular);

// All of the parts to fd from where it stands, going on after short writes
// and interrupted calls. False with errno set.
bool writeAll(int fd, std::span<const iovec> parts);
// All of size bytes to fd at offset, the same way.
bool writeAllAt(int fd, const void* data, std::size_t size, std::uint64_t offset);

}  // namespace qv::tool
