// The assertions at the picture layer's contract points fire where a caller
// breaks the contract. They hold only where assertions are compiled in (the
// debug and sanitizer builds); elsewhere this test is skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "picture/DecodeTarget.h"
#include "picture/LargeMemory.h"
#include "picture/Picture.h"
#include "picture/RowSink.h"
#include "picture/Surface.h"

namespace qv {
namespace {

class DroppingSink : public RowSink {
public:
    bool begin(PictureKind, std::int32_t, std::int32_t) override { return false; }
    void rows(std::int32_t, std::int32_t, const std::uint8_t*) override {}
};

// A 4 x 3 picture's rows, a batch of at most two, into a sink or a picture.
[[maybe_unused]] void writeBatch(bool toSink, std::uint64_t first, std::uint64_t count) {
    DroppingSink sink;
    Picture picture;
    detail::DecodeTarget target = toSink ? detail::DecodeTarget(sink) : detail::DecodeTarget(picture);
    if (target.begin(PictureKind::Bmp, 4, 3, detail::Threads::One) != Refusal::None) return;
    auto batches = target.batches(2);
    batches.at(first, count);
    batches.written();
}

TEST(Contracts, AssertionsFireWhereACallerBreaksThem) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Surface surface(4, 3, kOpaque);
    const LargeArray<std::uint32_t> array(5);
    Picture picture;
    picture.width = 2;
    picture.height = 2;
    const struct {
        const char* name;
        std::function<void()> breach;
    } cases[] = {
        {"a row above the surface", [&] { surface.row(-1); }},
        {"a row below the surface", [&] { surface.row(3); }},
        {"a pixel right of the surface", [&] { (void)surface.at(4, 0); }},
        {"an element past the array", [&] { (void)array[5]; }},
        {"a pixel past the picture", [&] { (void)picture.transparentAt(4); }},
        {"a batch past the picture's rows", [] { writeBatch(false, 2, 2); }},
        {"a batch past a sink's rows", [] { writeBatch(true, 2, 2); }},
        {"a batch over the rows asked for", [] { writeBatch(true, 0, 3); }},
        {"an empty batch", [] { writeBatch(false, 0, 0); }},
    };
    for (const auto& c : cases) EXPECT_DEATH(c.breach(), "Assertion .* failed") << c.name;
    // The same calls inside the contract pass.
    surface.row(2);
    (void)surface.at(3, 2);
    (void)array[4];
    (void)picture.transparentAt(3);
    writeBatch(false, 1, 2);
    writeBatch(true, 2, 1);
#endif
}

}  // namespace
}  // namespace qv
