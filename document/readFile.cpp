#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "document/FileIo.h"
#include "picture/PictureFiles.h"

namespace qv {
namespace {

// Large reads keep the system-call count low on multi-gigabyte maps; Linux
// moves at most about 2 GiB per call anyway.
constexpr std::size_t kReadChunk = std::size_t{1} << 30;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens a regular file for reading; -1 for anything else. O_NONBLOCK keeps
// a FIFO from blocking the open.
int openRegular(const std::string& path, std::uint64_t& size) {
    if (path.empty()) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        static_cast<std::uint64_t>(info.st_size) > SIZE_MAX) {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Reads up to size bytes into out; how many it could read (fewer when the
// file shrank since it was measured).
std::size_t readAll(int fd, std::uint8_t* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const std::size_t want = std::min(size - done, kReadChunk);
        const ssize_t got = ::read(fd, out + done, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

LargeArray<std::uint8_t> readFile(const std::string& path) {
    std::uint64_t size = 0;
    const FileDescriptor file(openRegular(path, size));
    if (file.get() < 0) return {};
    // One buffer of the file's size, unwritten until read() fills it.
    LargeArray<std::uint8_t> bytes;
    if (!bytes.resize(static_cast<std::size_t>(size))) return {};
    // A short read gives the bytes that could be read.
    bytes.resize(readAll(file.get(), bytes.data(), bytes.size()));
    return bytes;
}

std::optional<Picture> readPicture(const std::string& path, std::span<std::uint8_t> scratch) {
    std::uint64_t size = 0;
    const FileDescriptor file(openRegular(path, size));
    if (file.get() < 0) return std::nullopt;
    LargeArray<std::uint8_t> own;
    std::span<std::uint8_t> room = scratch;
    if (size > scratch.size()) {
        if (!own.resize(static_cast<std::size_t>(size))) return std::nullopt;
        room = {own.data(), own.size()};
    }
    const std::size_t read = readAll(file.get(), room.data(), static_cast<std::size_t>(size));
    if (read == 0) return std::nullopt;
    return decodePicture(room.first(read));
}

}  // namespace qv
