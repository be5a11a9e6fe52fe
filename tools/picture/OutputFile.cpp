/*
 * Writes a list of buffers to a path, or to standard output for "-". It keeps going through short
 * writes and interrupted calls until every byte is out. writeOutput creates or truncates the file
 * and writes through writeAll. If a write or the close fails, it removes the path when it is a
 * regular file and returns the system's reason.
 */
#include "tools/picture/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::tool {

bool writeAll(int fd, std::span<const iovec> parts) {
    std::vector<iovec> left(parts.begin(), parts.end());
    std::size_t first = 0;
    while (first < left.size()) {
        const ssize_t wrote = writev(fd, left.data() + first, static_cast<int>(left.size() - first));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        auto done = static_cast<std::size_t>(wrote);
        while (first < left.size() && done >= left[first].iov_len) done -= left[first++].iov_len;
        if (first < left.size()) {
            left[first].iov_base = static_cast<char*>(left[first].iov_base) + done;
            left[first].iov_len -= done;
        }
    }
    return true;
}

bool writeAllAt(int fd, const void* data, std::size_t size, std::uint64_t offset) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        // pwrite does not move the file offset, so the offset is advanced here by hand after each
        // partial write.
        const ssize_t wrote = pwrite(fd, bytes, size, static_cast<off_t>(offset));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
        offset += static_cast<std::uint64_t>(wrote);
    }
    return true;
}

int createOutput(const std::string& path, bool& regular) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    struct stat status {};
    regular = fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    return fd;
}

bool writeOutput(const std::string& path, std::span<const iovec> parts, std::string& error) {
    if (path == "-") {
        if (writeAll(STDOUT_FILENO, parts)) return true;
        error = std::strerror(errno);
        return false;
    }
    bool regular = false;
    const int fd = createOutput(path, regular);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, parts);
    // errno is saved before close can overwrite it. A close failure replaces the reason only when
    // the writes themselves succeeded.
    int reason = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        // Only a regular file is unlinked on failure; a device or pipe at the path is left alone.
        if (regular) ::unlink(path.c_str());
        error = std::strerror(reason);
    }
    return ok;
}

}  // namespace qv::tool
