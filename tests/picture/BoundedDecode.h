#pragma once
// Decodes hostile bytes in a forked child under a time limit and a memory
// limit, so that a decoder that hangs or reaches for gigabytes fails the
// test instead of taking the machine with it.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "picture/PictureFiles.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/ForkedCheck.h"

namespace qv::test {

// Under a sanitizer no address-space limit can be set: there only
// the time limit applies.
inline constexpr bool kCanLimitAddressSpace = !kSanitizerReservesAddressSpace;

// Expects bytes to give no picture, for the reason expected, within seconds
// and within an address space of memoryBytes.
inline ::testing::AssertionResult refusedWithin(const Bytes& bytes, Refusal expected, unsigned seconds,
                                                std::uint64_t memoryBytes) {
    return runInChild([&] {
        ::alarm(seconds);  // SIGALRM ends a child that takes longer
        if (kCanLimitAddressSpace) {
            const rlimit limit{memoryBytes, memoryBytes};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) return 2;
        }
        Refusal why = Refusal::None;
        const bool decoded = decodePicture(bytes, why).has_value();
        if (decoded || why != expected) {
            std::fprintf(stderr, "expected refusal \"%s\", got \"%s\"\n", std::string(refusalName(expected)).c_str(),
                         decoded ? "a picture" : std::string(refusalName(why)).c_str());
            return 1;
        }
        return 0;
    });
}

inline constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

}  // namespace qv::test
