#include "picture/LargeBuffer.h"

#include <sys/mman.h>

namespace qv::detail {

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

}  // namespace qv::detail
