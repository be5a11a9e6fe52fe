/*
 * Does the same page handling as the buffer code, with faulting in split out: faultIn advises a
 * range of any size, assignUnfaulted leaves each writer to fault in its own part, and assignFresh
 * advises only buffers of 4 MiB or more.
 */
#include "picture/LargeMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace qv {
namespace {

constexpr std::size_t kFaultInAtOnce = std::size_t{4} << 20;

}  // namespace

// Only a hint; nothing happens where the kernel does not know it.
void faultIn(std::uint8_t* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Rounding keeps the advice to whole pages inside the range; a range within one page gives an
    // end no greater than begin, and no call is made.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

void assignUnfaulted(PixelBytes& v, std::size_t count) {
    PixelBytes().swap(v);
    v.resize(count);
}

void assignFresh(PixelBytes& v, std::size_t count) {
    assignUnfaulted(v, count);
    if (count >= kFaultInAtOnce) faultIn(v.data(), count);
}

namespace detail {

void* mapPages(std::size_t bytes) {
    void* const data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return data == MAP_FAILED ? nullptr : data;
}

void unmapPages(void* data, std::size_t bytes) {
    if (data != nullptr) ::munmap(data, bytes);
}

void* remapPages(void* data, std::size_t oldBytes, std::size_t newBytes) {
    // With MREMAP_MAYMOVE the pages may move, so callers must use the returned address, not the
    // old one.
    void* const moved = ::mremap(data, oldBytes, newBytes, MREMAP_MAYMOVE);
    return moved == MAP_FAILED ? nullptr : moved;
}

}  // namespace detail
}  // namespace qv
