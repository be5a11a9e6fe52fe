#pragma once
// Two parts of one decode at once, on two cores: a large picture decodes in
// a little over half the time where the machine has a second core.
#include <cstdint>
#include <functional>

namespace qv::detail {

// How many threads a decoder may share its work with.
enum class Threads {
    One,      // all on the calling thread
    Two,      // the calling thread and one more, whatever the machine
    PerCore,  // Two for a large picture where this process may run on two cores or more, else One
};

// Below this many pixels a second thread costs about as much as it saves.
inline constexpr std::uint64_t kPixelsWorthSplitting = std::uint64_t{1} << 18;

// 1 or 2: how many threads share the decoding of a picture of this many pixels.
int threadsToUse(Threads threads, std::uint64_t pixels);

// Runs first on the calling thread and second on a thread of its own, at
// once, and returns when both have. Where no thread can be started (the
// process is out of threads or of address space for a stack), runs second
// and then first on the calling thread: first may wait for second, never
// the other way round. An exception of either is rethrown here, first's
// before second's, once both have ended.
void runSideBySide(const std::function<void()>& first, const std::function<void()>& second);

}  // namespace qv::detail
