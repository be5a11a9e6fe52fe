// Large BMP and JPEG pictures are decoded by two threads at once; whatever
// the file, the outcome must be the one a single thread gives.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "../support/AddressSpace.h"
#include "PictureFixtures.h"
#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"
#include "picturewriters/JpegWriter.h"

namespace qv {
namespace {

using detail::Threads;

// Pairs the refusal with the picture, so the one-thread and two-thread runs can be compared as a
// whole. The picture is ignored when the decoder refuses.
struct Outcome {
    Refusal why = Refusal::None;
    Picture picture;
};

using Decoder = Refusal (*)(std::span<const std::uint8_t>, detail::DecodeTarget&, Threads);

// The DecodeTarget is built on outcome.picture, so the decoder fills the picture that is returned.
Outcome decodeWith(Decoder decode, const Bytes& file, Threads threads) {
    Outcome outcome;
    detail::DecodeTarget target(outcome.picture);
    outcome.why = decode(file, target, threads);
    return outcome;
}

// Same refusal, and for a decoded picture the same size and the same pixels.
void expectSameOutcome(const Outcome& one, const Outcome& two, const std::string& what) {
    // Refusals are compared first; pixels are only compared when both runs decoded.
    ASSERT_EQ(refusalName(one.why), refusalName(two.why)) << what;
    if (one.why != Refusal::None) return;
    ASSERT_EQ(one.picture.width, two.picture.width) << what;
    ASSERT_EQ(one.picture.height, two.picture.height) << what;
    ASSERT_TRUE(one.picture.rgb == two.picture.rgb) << what << ": the pixels differ";
}

void expectSplitDecodesAlike(Decoder decode, const Bytes& file, const std::string& what) {
    expectSameOutcome(decodeWith(decode, file, Threads::One), decodeWith(decode, file, Threads::Two), what);
}

// Detail the entropy coder has to work for, so that skipping rows is not trivially cheap.
std::uint8_t busy(int x, int y, int c) {
    // Hashes x, y and c, folds the high bits down, and adds h % 48, which is 0 to 47, to a
    // gradient. The result is noise the encoder cannot compress away.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    h ^= h >> 13;
    return static_cast<std::uint8_t>((x * 2 + y + c * 50 + static_cast<int>(h % 48)) & 0xFF);
}

struct JpegCase {
    const char* name;
    writers::JpegLayout layout;
};

// Per the case names, the layout's last three numbers set sampling and restart spacing. With 2 x 2
// sampling a row of blocks is 16 pixels tall, so heights of 16, 7, 17 and 1 put the split at,
// inside or just past a single row of blocks.
TEST(SplitDecode, JpegRowsAreTheSameAsOneThreadGives) {
    const JpegCase cases[] = {
        {"4:2:0", {203, 517, 3, JCS_RGB, 90, false, 2, 2, 0}},
        {"4:2:2", {203, 517, 3, JCS_RGB, 90, false, 2, 1, 0}},
        {"4:4:0", {203, 517, 3, JCS_RGB, 90, false, 1, 2, 0}},
        {"4:4:4", {203, 517, 3, JCS_RGB, 90, false, 1, 1, 0}},
        {"restart every row of blocks", {203, 517, 3, JCS_RGB, 90, false, 2, 2, 1}},
        {"grey", {203, 517, 1, JCS_GRAYSCALE, 90, false, 0, 0, 0}},
        {"CMYK", {203, 517, 4, JCS_CMYK, 90, false, 0, 0, 0}},
        {"progressive (one thread decodes it)", {203, 517, 3, JCS_RGB, 90, true, 2, 2, 0}},
        {"one row of blocks", {203, 16, 3, JCS_RGB, 90, false, 2, 2, 0}},
        {"part of a row of blocks", {203, 7, 3, JCS_RGB, 90, false, 2, 2, 0}},
        {"one row of blocks and a row", {203, 17, 3, JCS_RGB, 90, false, 2, 2, 0}},
        {"one row", {203, 1, 3, JCS_RGB, 90, false, 2, 2, 0}},
    };
    for (const JpegCase& c : cases) {
        const Bytes file = writers::writeJpeg(c.layout, busy);
        // An empty file would give the same refusal to both runs and pass for nothing, so it stops
        // the case.
        ASSERT_FALSE(file.empty()) << c.name;
        expectSplitDecodesAlike(detail::decodeJpeg, file, c.name);
    }
}

// Damage the single-thread decoder reads past with a warning, or stops at,
// must end the same way for two threads: the same refusal, or the same
// pixels, grey where the data ran out.
TEST(SplitDecode, DamagedJpegEndsAsWithOneThread) {
    const Bytes whole = writers::writeJpeg({203, 517, 3, JCS_RGB, 90, false, 2, 2, 0}, busy);
    ASSERT_FALSE(whole.empty());
    // The cast rounds down, so keeping 0.5 of a 1001-byte file leaves 500 bytes.
    for (double keep : {0.05, 0.3, 0.5, 0.7, 0.95}) {
        const Bytes cut(whole.begin(),
                        whole.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(whole.size()) * keep));
        expectSplitDecodesAlike(detail::decodeJpeg, cut, "cut to " + std::to_string(keep));
    }
    for (double where : {0.2, 0.5, 0.8}) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x5A}}) {
            Bytes damaged = whole;
            const auto at = static_cast<std::size_t>(static_cast<double>(damaged.size()) * where);
            // Overwrites up to 24 bytes from the chosen point, leaving the file's last two bytes
            // as written.
            for (std::size_t i = at; i < at + 24 && i + 2 < damaged.size(); ++i) damaged[i] = value;
            expectSplitDecodesAlike(detail::decodeJpeg, damaged,
                                    "24 bytes of " + std::to_string(value) + " at " + std::to_string(where));
        }
    }
}

TEST(SplitDecode, BmpRowsAreTheSameAsOneThreadGives) {
    // colour packs three busy channels like a 24-bit pixel. index reuses channel 0 alone, whose 0
    // to 255 range fits the 256-entry table.
    const auto colour = [](int x, int y) {
        return static_cast<std::uint32_t>(busy(x, y, 0) << 16 | busy(x, y, 1) << 8 | busy(x, y, 2));
    };
    const auto index = [](int x, int y) { return static_cast<std::uint32_t>(busy(x, y, 0)); };
    std::vector<writers::Rgb> table(256);
    // Entry i is {i, 255 - i, 7}, so every index gives a distinct colour.
    for (int i = 0; i < 256; ++i) table[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7};
    const auto layout = [&table](std::int32_t width, std::int32_t height, std::uint16_t bits) {
        test::BmpLayout l;
        l.width = width;
        l.height = height;
        l.bits = bits;
        // Only the 8-bit layout gets a colour table.
        if (bits == 8) l.table = table;
        return l;
    };
    struct BmpCase {
        const char* name;
        test::BmpLayout layout;
    };
    // A negative height asks for top-down rows. A height of 3 cannot split evenly between two
    // threads, and a single row leaves one part nothing to do.
    const BmpCase cases[] = {
        {"24-bit bottom-up", layout(203, 517, 24)}, {"24-bit top-down", layout(203, -517, 24)},
        {"24-bit odd height", layout(5, 3, 24)},    {"24-bit one row", layout(203, 1, 24)},
        {"32-bit", layout(203, 517, 32)},           {"8-bit", layout(203, 517, 8)},
    };
    for (const BmpCase& c : cases) {
        const Bytes file =
            test::makeBmp(c.layout, c.layout.bits == 8 ? std::function<std::uint32_t(int, int)>(index) : colour);
        expectSplitDecodesAlike(detail::decodeBmp, file, c.name);
    }
}

// runSideBySide must run both callables. When both throw, the caller sees the first one's
// exception, and the second still runs to its end. When only the second throws, that exception
// reaches the caller.
TEST(SplitDecode, BothPartsRunAndTheirExceptionsReachTheCaller) {
    // The counter is atomic because the two parts may run on different threads.
    std::atomic<int> ran = 0;
    detail::runSideBySide([&] { ++ran; }, [&] { ++ran; });
    EXPECT_EQ(ran, 2);

    ran = 0;
    try {
        detail::runSideBySide(
            [&] {
                ++ran;
                throw std::runtime_error("first");
            },
            [&] {
                ++ran;
                throw std::runtime_error("second");
            });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_EQ(ran, 2) << "the second part runs to its end even when the first throws";
    try {
        detail::runSideBySide([] {}, [] { throw std::runtime_error("second"); });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
}

// A process that cannot start a thread (no address space left for its stack)
// runs both parts on the calling thread, second first, and the split
// decoders still give every row.
TEST(SplitDecode, WithoutASecondThreadBothPartsRunHere) {
    if (test::kSanitizerReservesAddressSpace)
        GTEST_SKIP() << "the sanitizer reserves the address space a limit would cut";
    const Bytes jpeg = writers::writeJpeg({203, 517, 3, JCS_RGB, 90, false, 2, 2, 0}, busy);
    // The reference is decoded before fork, so the child only has to compare against it.
    const Outcome alone = decodeWith(detail::decodeJpeg, jpeg, Threads::One);
    ASSERT_EQ(alone.why, Refusal::None);
    // Flushing stdio first keeps buffered output from being written twice, once by each process.
    std::fflush(nullptr);
    // The address-space limit and the parked threads stay confined to the child; the parent only
    // reads the exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A thread's stack is 8 MiB; the picture and the decoders need far
        // less. Stacks of threads that have ended are kept for new threads:
        // parked threads hold every one of them.
        if (!test::limitAddressSpaceTo(std::size_t{4} << 20)) _exit(10);
        std::atomic<bool> release = false;
        std::vector<std::thread> parked;
        // Threads are started until std::thread throws std::system_error. The parked threads sleep
        // until release, so none of their stacks can be reused.
        for (;;) {
            try {
                parked.emplace_back([&release] {
                    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
            } catch (const std::system_error&) {
                break;
            }
        }
        // order shows which part ran first; comparing gettid and getpid confirms both parts ran on
        // this thread of this process.
        std::vector<int> order;
        const pid_t self = getpid();
        const std::uint64_t here = static_cast<std::uint64_t>(gettid());
        bool sameThread = true;
        detail::runSideBySide(
            [&] {
                order.push_back(1);
                sameThread &= static_cast<std::uint64_t>(gettid()) == here;
            },
            [&] {
                order.push_back(2);
                sameThread &= static_cast<std::uint64_t>(gettid()) == here;
            });
        // The split decode runs while every thread is still parked, so the decoder cannot get a
        // second thread either.
        const Outcome split = decodeWith(detail::decodeJpeg, jpeg, Threads::Two);
        release = true;
        for (std::thread& t : parked) t.join();
        if (order != std::vector<int>{2, 1} || !sameThread || getpid() != self) _exit(11);
        if (split.why != Refusal::None) _exit(12);
        _exit(split.picture.rgb == alone.picture.rgb ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal, such as a crash, never reaches _exit, so its status is not an
    // exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit; 11: not run here, second first; 12: refused; 13: pixels differ";
}

}  // namespace
}  // namespace qv
