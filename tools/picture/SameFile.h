#pragma once
// Whether the tool's output is its own input, which writing would destroy.
#include <string>

namespace qv::tool {

// True when both name one existing file: the same device and inode once
// links are followed (the same path, a hard link, a symbolic link). "-" is
// standard input for the input and standard output for the output, so that
// `decode map.bmp - >>map.bmp` is caught too. False when the output does
// not exist yet, or either cannot be looked at.
bool outputIsInput(const std::string& input, const std::string& output);

}  // namespace qv::tool
