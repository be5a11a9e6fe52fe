#pragma once
// Address-space limits for checks, run in a forked child, that a process out
// of memory keeps what it has.
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace qv::test {

// The address and thread sanitizers reserve terabytes of address space up
// front (shadow memory), so no limit on it can be set under them.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif
inline constexpr bool kSanitizerReservesAddressSpace = kAddressSanitizer || kThreadSanitizer;

// The address space this process has now, in bytes.
inline std::size_t addressSpaceNow() {
    std::size_t pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%zu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Lets the process have only `more` bytes of address space beyond what it has.
inline bool limitAddressSpaceTo(std::size_t more) {
    const std::size_t limit = addressSpaceNow() + more;
    const rlimit l{limit, limit};
    return ::setrlimit(RLIMIT_AS, &l) == 0;
}

}  // namespace qv::test
