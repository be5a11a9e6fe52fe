#pragma once
// The one check for SSSE3 byte shuffles, which the row converters use where
// the processor has them. QV_HAVE_SSSE3_PATHS is defined where such paths
// can be compiled at all.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QV_HAVE_SSSE3_PATHS 1

namespace qv::detail {

// Asked once per process.
inline bool haveSsse3() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

}  // namespace qv::detail
#endif
