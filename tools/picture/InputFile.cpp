#include "tools/picture/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::tool {
namespace {

// The one guarded mapping of the process and what the SIGBUS handler needs,
// kept in plain globals so the handler touches nothing else.
volatile std::uintptr_t gGuardBegin = 0;
volatile std::uintptr_t gGuardEnd = 0;
volatile std::uintptr_t gPageMask = 0;
volatile std::sig_atomic_t gShrank = 0;
struct sigaction gPreviousAction;

// A read past the end of a file that shrank: put zero pages over the rest of
// the mapping so the read can go on, and note it. Any other SIGBUS gets the
// default action when the faulting instruction runs again.
void onBusError(int, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (address >= gGuardBegin && address < gGuardEnd) {
        const std::uintptr_t page = address & gPageMask;
        void* zeros = mmap(reinterpret_cast<void*>(page), gGuardEnd - page, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            gShrank = 1;
            return;
        }
    }
    signal(SIGBUS, SIG_DFL);
}

bool guard(void* begin, std::size_t size) {
    gPageMask = ~(static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
    gGuardBegin = reinterpret_cast<std::uintptr_t>(begin);
    gGuardEnd = gGuardBegin + size;
    gShrank = 0;
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &gPreviousAction) == 0;
}

void unguard() {
    sigaction(SIGBUS, &gPreviousAction, nullptr);
    gGuardBegin = 0;
    gGuardEnd = 0;
}

// Address space for input of unknown length: as much as the system grants,
// up to more than the largest picture file the decoders accept.
constexpr std::size_t kLargestReservation = std::size_t{8} << 30;
constexpr std::size_t kSmallestReservation = std::size_t{64} << 20;
// While the reader cannot yet tell how much is enough, a stream is read this
// much at a time: enough for any header that tells.
constexpr std::size_t kFirstStep = 64 << 10;

}  // namespace

std::unique_ptr<InputFile> InputFile::open(const std::string& path, std::string& error, const Enough& enough) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<InputFile> input(new InputFile);
    struct stat status {};
    bool ok = fstat(fd, &status) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (S_ISDIR(status.st_mode)) {
        error = std::strerror(EISDIR);
        ok = false;
    } else if (S_ISREG(status.st_mode) && status.st_size > 0 && lseek(fd, 0, SEEK_CUR) == 0 &&
               input->map(fd, static_cast<std::size_t>(status.st_size), error)) {
        // mapped
    } else if (!S_ISREG(status.st_mode) || status.st_size > 0) {
        // A pipe, a file that could not be mapped, standard input part-read
        // by someone before us, or a file that says it is empty but is not
        // (as some kernel files do).
        ok = input->readAll(fd, error, enough);
    }
    if (!standardInput) ::close(fd);
    if (!ok) return nullptr;
    return input;
}

bool InputFile::map(int fd, std::size_t size, std::string& error) {
    void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping == MAP_FAILED) {
        error = std::strerror(errno);
        return false;
    }
    // Reading ahead of the decoder overlaps the disk with decoding. Measured
    // here, this beats faulting the mapping in at once (MAP_POPULATE), which
    // reads an uncached file in small synchronous steps before decoding can
    // start, and costs nothing on a cached one.
    madvise(mapping, size, MADV_WILLNEED);
    mapping_ = mapping;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    mappingSize_ = (size + page - 1) / page * page;
    data_ = static_cast<std::uint8_t*>(mapping);
    size_ = size;
    guarded_ = guard(mapping, mappingSize_);
    return true;
}

bool InputFile::readAll(int fd, std::string& error, const Enough& enough) {
    // Reserved without backing store: only the pages the data lands on are
    // ever allocated, and nothing is copied when more arrives.
    for (std::size_t reserve = kLargestReservation; reserve >= kSmallestReservation; reserve /= 2) {
        void* space =
            mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (space == MAP_FAILED) continue;
        mapping_ = space;
        mappingSize_ = reserve;
        break;
    }
    if (!mapping_) {
        error = std::strerror(ENOMEM);
        return false;
    }
    data_ = static_cast<std::uint8_t*>(mapping_);
    std::size_t limit = 0;  // 0 until the reader can tell how much is enough
    for (;;) {
        if (enough && limit == 0)
            limit = static_cast<std::size_t>(std::min<std::uint64_t>(enough(bytes()), mappingSize_));
        if (limit != 0 && size_ >= limit) return true;
        if (size_ == mappingSize_) {
            error = std::strerror(EFBIG);
            return false;
        }
        // Never past what is enough, so a pipe keeps the rest for whoever
        // reads it next; small steps until the first bytes tell more.
        const std::size_t room = limit != 0 ? limit - size_ : enough ? kFirstStep : mappingSize_ - size_;
        const ssize_t got = ::read(fd, data_ + size_, std::min(room, mappingSize_ - size_));
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        size_ += static_cast<std::size_t>(got);
    }
}

bool InputFile::changedWhileRead() const { return guarded_ && gShrank != 0; }

InputFile::~InputFile() {
    if (guarded_) unguard();
    if (mapping_) munmap(mapping_, mappingSize_);
}

}  // namespace qv::tool
