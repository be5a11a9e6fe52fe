#pragma once
// Whole-file reading and writing. Nothing here reports an error.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "picture/LargeMemory.h"
#include "picture/Picture.h"

namespace qv {

// The whole file, read into memory nothing wrote before; empty bytes for an
// empty path, a file that cannot be read or an empty file.
LargeArray<std::uint8_t> readFile(const std::string& path);

// The picture a file holds; none when it cannot be read or decoded. The file
// is read into scratch when it fits there (scratch's content is lost), so a
// large file needs no memory of its own; otherwise into memory freed again
// before this returns.
std::optional<Picture> readPicture(const std::string& path, std::span<std::uint8_t> scratch = {});

// Replaces the file with data, atomically: the file is written beside the
// target, flushed to disk and renamed over it, so the target is always the
// old file or the whole new one. A write that fails leaves the old file as it
// was and no temporary file behind. Where the file system offers unnamed
// files, a process that dies mid-write leaves nothing behind either, but for
// the two system calls that name the whole new file and rename it over the
// target: one that dies between them leaves it under a hidden temporary name,
// which the next write of the same target removes. Where no
// new file can be made beside the target (a folder that refuses new entries,
// a target that is a mount point of its own) nothing is written and the old
// file stays. The replacement keeps the old file's mode and, where allowed,
// its owner; a symlinked target is written through its links. False on
// failure and for an empty path.
bool writeFile(const std::string& path, const Bytes& data);

// Puts length bytes of a file, from offset on, into chunk; false when it
// cannot. Each part of the file is asked for once, in order.
using FileFiller = std::function<bool(std::uint8_t* chunk, std::uint64_t offset, std::uint64_t length)>;

// writeFile for a file of size bytes made a chunk of a few MiB at a time by
// fill, so its whole content never has to be in memory. A fill that fails
// fails the write, which then leaves the old file as it was.
bool writeFileFrom(const std::string& path, std::uint64_t size, const FileFiller& fill);

}  // namespace qv
