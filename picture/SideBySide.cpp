#include "picture/SideBySide.h"

#include <exception>
#include <system_error>
#include <thread>

#include <sched.h>

namespace qv::detail {
namespace {

// The cores this process may run on (taskset, cgroup cpusets), which may be
// fewer than the machine has.
int coresAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return CPU_COUNT(&set);
}

}  // namespace

int threadsToUse(Threads threads, std::uint64_t pixels) {
    switch (threads) {
        case Threads::One: return 1;
        case Threads::Two: return 2;
        case Threads::PerCore: return pixels >= kPixelsWorthSplitting && coresAllowed() >= 2 ? 2 : 1;
    }
    return 1;
}

void runSideBySide(const std::function<void()>& first, const std::function<void()>& second) {
    std::exception_ptr secondFailed;
    auto runSecond = [&second, &secondFailed] {
        try {
            second();
        } catch (...) {
            secondFailed = std::current_exception();
        }
    };
    std::thread helper;
    try {
        helper = std::thread(runSecond);
    } catch (const std::system_error&) {
        // No thread to be had: the same work, one part after the other.
    }
    if (!helper.joinable()) runSecond();
    std::exception_ptr firstFailed;
    try {
        first();
    } catch (...) {
        firstFailed = std::current_exception();
    }
    if (helper.joinable()) helper.join();
    if (firstFailed) std::rethrow_exception(firstFailed);
    if (secondFailed) std::rethrow_exception(secondFailed);
}

}  // namespace qv::detail
