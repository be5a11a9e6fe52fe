#include "tools/picture/SameFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qv::tool {
namespace {

bool statOf(const std::string& path, int standardStream, struct stat& status) {
    return path == "-" ? ::fstat(standardStream, &status) == 0 : ::stat(path.c_str(), &status) == 0;
}

}  // namespace

bool outputIsInput(const std::string& input, const std::string& output) {
    struct stat in {};
    struct stat out {};
    if (!statOf(input, STDIN_FILENO, in) || !statOf(output, STDOUT_FILENO, out)) return false;
    // A terminal or pipe on both ends is not a file that could be lost.
    if (!S_ISREG(in.st_mode)) return false;
    return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

}  // namespace qv::tool
