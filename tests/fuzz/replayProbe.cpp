// A stand-in fuzz target for the replay main's tests: it fails unless it was
// set up first, prints each input it is given on stderr, and aborts on one that starts
// with "abort", as a target does on a broken promise.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool initialised = false;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    initialised = argc && argv && *argc > 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!initialised) {
        std::fprintf(stderr, "probe: an input before LLVMFuzzerInitialize\n");
        std::abort();
    }
    // On stderr, unbuffered: the replay's own lines on stdout reach the file
    // before an abort only if the replay flushes them.
    std::fprintf(stderr, "probe: %zu bytes: %.*s\n", size, static_cast<int>(size), reinterpret_cast<const char*>(data));
    if (size >= 5 && std::memcmp(data, "abort", 5) == 0) std::abort();
    return 0;
}
