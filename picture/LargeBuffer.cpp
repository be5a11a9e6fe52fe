/*
 * Gives pixel buffers fresh memory, faulting in the pages of large ones with one madvise call, and
 * maps, unmaps and remaps anonymous pages for large arrays, turning MAP_FAILED into null.
 */
#include "picture/LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace qv {
namespace {

constexpr std::size_t kFaultInAtOnce = std::size_t{4} << 20;

// Only a hint; nothing happens where the kernel does not know it.
void faultInAtOnce(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    // Smaller buffers are left to fault in page by page as they are first written.
    if (size < kFaultInAtOnce) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Begin rounds up and end rounds down, so only whole pages inside the buffer are advised: with
    // 4096-byte pages, data at 4100 gives begin 8192.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace

void assignFresh(PixelBytes& v, std::size_t count) {
    PixelBytes().swap(v);
    v.resize(count);
    faultInAtOnce(v.data(), count);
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
    void* const moved = ::mremap(data, oldBytes, newBytes, MREMAP_MAYMOVE);
    return moved == MAP_FAILED ? nullptr : moved;
}

}  // namespace detail
}  // namespace qv
