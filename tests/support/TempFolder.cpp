/*
 * Provides a temporary folder for a test's lifetime, plus small file helpers. The constructor
 * makes a uniquely named folder under the system temp directory, and the destructor removes it
 * with everything inside. The helpers read and write whole files as bytes, list the names in a
 * folder, and test whether a path exists.
 */
#include "tests/support/TempFolder.h"

#include <sys/stat.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qv::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the string's writable buffer is passed to
    // it.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    // mkdtemp creates the folder with mode 0700, and the chmod below widens it to 0755 so users
    // other than its owner can enter it.
    path_ = pattern;
    ::chmod(path_.c_str(), 0755);
}

TempFolder::~TempFolder() {
    // Errors are collected and ignored so the destructor never throws.
    std::error_code ignored;
    // Tests may leave read-only folders behind; open them up so everything goes.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // The chmod happens before the iterator descends into this folder, so a read-only folder
        // is opened up before its contents are listed. Symlinks are skipped so the chmod never
        // reaches a folder outside the temporary one.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::names() const { return namesIn(path_); }

// The names are sorted so tests see the same order whatever order the directory returns them in. A
// missing folder gives an empty list.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> result;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

Bytes fileBytes(const std::string& path) {
    struct stat info {};
    // A missing path or anything other than a regular file gives an empty result.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    // One read of the size stat gave: a byte-by-byte read takes seconds for
    // a map file in the unoptimised sanitizer build.
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(static_cast<std::size_t>(info.st_size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Shrinks the buffer to the bytes actually read, in case the file got shorter after stat.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void putFile(const std::string& path, const Bytes& bytes) {
    // Replaces any existing contents. The check below throws if the file could not be opened or
    // written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void putFile(const std::string& path, const std::string& text) { putFile(path, Bytes(text.begin(), text.end())); }

bool fileExists(const std::string& path) {
    struct stat info {};
    // Uses lstat, so a symlink counts as existing even when its target is missing.
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace qv::test
