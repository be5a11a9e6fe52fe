#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <string_view>
#include <vector>

#include "document/FileIo.h"

namespace qv {
namespace {

// The file is produced and written this much at a time, through one buffer:
// large enough that each write() call moves plenty, small enough to stay
// near the cache and to cost nothing next to the map itself.
constexpr std::uint64_t kChunkBytes = std::uint64_t{4} << 20;

// A write beyond the file size limit raises SIGXFSZ, whose default action ends
// the process. While the guard lives the signal is blocked in this thread, so
// the write fails with EFBIG instead; a signal raised meanwhile is taken off
// again before the old mask comes back.
class FileSizeSignalGuard {
public:
    FileSizeSignalGuard() {
        sigset_t xfsz;
        sigemptyset(&xfsz);
        sigaddset(&xfsz, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &xfsz, &oldMask_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGXFSZ) == 1;
    }
    ~FileSizeSignalGuard() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGXFSZ) == 1) {
            sigset_t xfsz;
            sigemptyset(&xfsz);
            sigaddset(&xfsz, SIGXFSZ);
            const timespec now{0, 0};
            while (sigtimedwait(&xfsz, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    }
    FileSizeSignalGuard(const FileSizeSignalGuard&) = delete;
    FileSizeSignalGuard& operator=(const FileSizeSignalGuard&) = delete;

private:
    sigset_t oldMask_{};
    bool wasPending_ = false;
};

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (put == 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Sends a large file to disk a window at a time while later chunks are still
// being made, and lets each window leave the page cache once it is on disk.
// A large map then passes through the same few windows of memory instead of
// gigabytes of fresh page cache, which are slow to fault in and which the
// map itself may need; the final fsync finds little left to do. Errors the
// disk reports here fail the write; anything else is left to that fsync.
class WritebackWindows {
public:
    explicit WritebackWindows(int fd) : fd_(fd) {}

    bool written(std::uint64_t end) {
        if (end - started_ < kWindow) return true;
        ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(end - started_), SYNC_FILE_RANGE_WRITE);
        // The window before the one just started has had a whole window's
        // time to reach the disk; wait for it, then drop it from the cache.
        if (started_ >= kWindow) {
            const auto previous = static_cast<off_t>(done_);
            const auto length = static_cast<off_t>(started_ - done_);
            if (::sync_file_range(fd_, previous, length,
                                  SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) !=
                    0 &&
                (errno == EIO || errno == ENOSPC || errno == EDQUOT))
                return false;
            ::posix_fadvise(fd_, previous, length, POSIX_FADV_DONTNEED);
            done_ = started_;
        }
        started_ = end;
        return true;
    }

private:
    static constexpr std::uint64_t kWindow = std::uint64_t{32} << 20;
    int fd_;
    std::uint64_t done_ = 0;     // on disk and out of the cache below this
    std::uint64_t started_ = 0;  // sent to disk below this
};

// The file's bytes, asked of fill a chunk at a time and written as they come.
bool produceInto(int fd, std::uint64_t size, const FileFiller& fill, std::vector<std::uint8_t>& chunk) {
    WritebackWindows writeback(fd);
    for (std::uint64_t offset = 0; offset < size;) {
        const std::uint64_t length = std::min<std::uint64_t>(chunk.size(), size - offset);
        if (!fill(chunk.data(), offset, length)) return false;
        offset += length;
        if (!writeAll(fd, chunk.data(), static_cast<std::size_t>(length)) || !writeback.written(offset)) return false;
    }
    return true;
}

bool flush(int fd) {
    int synced;
    do synced = ::fsync(fd);
    while (synced != 0 && errno == EINTR);
    return synced == 0;
}

// Closes whatever happens; true when both the flush to disk and the close worked.
bool syncAndClose(int fd) {
    const bool synced = flush(fd);
    const bool closed = ::close(fd) == 0;
    return synced && closed;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct SplitPath {
    std::string folder;
    std::string name;
};

SplitPath splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Temporary names beside a target: this stem and 16 hexadecimal digits.
// Short enough that the name stays below the usual 255-byte limit.
std::string temporaryStem(const SplitPath& target) {
    std::string stem = ".";
    stem.append(target.name, 0, 200);
    stem += ".tmp-";
    return stem;
}
constexpr std::size_t kSuffixDigits = 16;

// A hidden, unguessable name beside the target, in the target's folder.
std::string temporaryName(const SplitPath& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[kSuffixDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return target.folder + "/" + temporaryStem(target) + suffix;
}

// Removes what earlier saves of this target left when their process died
// while their file had a temporary name. Only files under this target's own
// temporary names go; a save of the same target running at this moment in
// another process then fails, and keeps the old file, rather than tearing it.
void removeLeftovers(const SplitPath& target) {
    DIR* const folder = ::opendir(target.folder.c_str());
    if (folder == nullptr) return;
    const std::string stem = temporaryStem(target);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name.size() != stem.size() + kSuffixDigits || name.substr(0, stem.size()) != stem) continue;
        if (name.find_first_not_of("0123456789abcdef", stem.size()) != std::string_view::npos) continue;
        struct stat info {};
        if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// A file under a temporary name, created exclusively. The mode 0666 passes
// through the umask as any newly created file's would. -1 with errno set when
// no such file can be made.
int createTemporary(const SplitPath& target, std::string& temporaryPath) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        temporaryPath = temporaryName(target);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The name a write to path lands on: a symlinked map is written through its
// links, so the links themselves stay; a dangling link gives the name it
// points at, which the write then creates. Empty for a loop of links.
std::string finalName(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string link(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return {};
        link.resize(static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : splitPath(path).folder.append("/").append(link);
    }
    return {};
}

// The replacement keeps the old file's owner where allowed and its permission
// bits (chown first: it may clear set-id bits). Without the right to give it
// away the new file stays ours.
void keepOwnerAndMode(int fd, const struct stat* old) {
    if (old == nullptr) return;
    [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);
    ::fchmod(fd, old->st_mode & 07777);
}

// The written file, under a name of its own beside the target, takes the
// target's place; on failure that name goes again.
bool moveOnto(const std::string& temporaryPath, const SplitPath& target) {
    const std::string targetPath = target.folder + "/" + target.name;
    if (::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    syncFolder(target.folder);
    return true;
}

// The file is written with no name at all, so a process that dies meanwhile
// leaves nothing behind; only once it is whole and on disk does it get a
// fresh name beside the target, which is at once renamed onto the target.
// Unused means the file system (or a missing /proc) offers no such file, and
// the caller must write another way; nothing has happened then.
enum class Outcome { Written, Failed, Unused };

Outcome writeUnnamed(const SplitPath& target, const struct stat* old, std::uint64_t size, const FileFiller& fill,
                     std::vector<std::uint8_t>& chunk) {
    const int fd = ::open(target.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Kernels and file systems without unnamed files say so in these ways.
        return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Outcome::Unused : Outcome::Failed;
    }
    // The file gets its name through its /proc link, the one way that needs
    // no privilege; without /proc it could never be named.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    struct stat linkable {};
    if (::stat(self.c_str(), &linkable) != 0) {
        ::close(fd);
        return Outcome::Unused;
    }
    keepOwnerAndMode(fd, old);
    if (!produceInto(fd, size, fill, chunk) || !flush(fd)) {
        ::close(fd);
        return Outcome::Failed;
    }
    // Between the link and the rename the new file has a name of its own: a
    // process killed there leaves it behind, whole, until the next save of
    // the target removes it. Nothing else runs in that window of two system
    // calls.
    std::string temporaryPath;
    int linked = -1;
    for (int attempt = 0; attempt < 64 && linked != 0; ++attempt) {
        temporaryPath = temporaryName(target);
        linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporaryPath.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno != EEXIST) break;
    }
    const bool moved = linked == 0 && moveOnto(temporaryPath, target);
    ::close(fd);
    return moved ? Outcome::Written : Outcome::Failed;
}

// For file systems without unnamed files: a named temporary file beside the
// target, removed again on every failure. A process that dies while writing
// it leaves it behind.
bool writeNamed(const SplitPath& target, const struct stat* old, std::uint64_t size, const FileFiller& fill,
                std::vector<std::uint8_t>& chunk) {
    std::string temporaryPath;
    const int fd = createTemporary(target, temporaryPath);
    if (fd < 0) return false;
    keepOwnerAndMode(fd, old);
    const bool written = produceInto(fd, size, fill, chunk);
    const bool synced = syncAndClose(fd);
    if (!written || !synced) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    return moveOnto(temporaryPath, target);
}

}  // namespace

bool writeFileFrom(const std::string& path, std::uint64_t size, const FileFiller& fill) {
    if (path.empty()) return false;
    // A size no offset can reach is no file this machine can write.
    if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    std::vector<std::uint8_t> chunk;
    try {
        chunk.resize(static_cast<std::size_t>(std::clamp<std::uint64_t>(size, 1, kChunkBytes)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const FileSizeSignalGuard signalGuard;

    const std::string targetPath = finalName(path);
    if (targetPath.empty()) return false;
    struct stat old {};
    const bool exists = ::stat(targetPath.c_str(), &old) == 0;
    if (exists) {
        // A folder, device or pipe is never replaced by a map file, and a
        // file the user may not write stays as it is.
        if (!S_ISREG(old.st_mode)) return false;
        if (::access(targetPath.c_str(), W_OK) != 0) return false;
    }
    // The old file is only ever replaced whole. Where no new file can be made
    // beside it (a folder that refuses new entries, a map that is a mount
    // point of its own) the save fails and the old file stays as it was:
    // overwriting it in place would tear it if the process died meanwhile.
    const SplitPath target = splitPath(targetPath);
    removeLeftovers(target);
    const struct stat* const oldInfo = exists ? &old : nullptr;
    const Outcome unnamed = writeUnnamed(target, oldInfo, size, fill, chunk);
    if (unnamed != Outcome::Unused) return unnamed == Outcome::Written;
    return writeNamed(target, oldInfo, size, fill, chunk);
}

bool writeFile(const std::string& path, const Bytes& data) {
    return writeFileFrom(path, data.size(), [&data](std::uint8_t* chunk, std::uint64_t offset, std::uint64_t length) {
        std::memcpy(chunk, data.data() + offset, static_cast<std::size_t>(length));
        return true;
    });
}

}  // namespace qv
