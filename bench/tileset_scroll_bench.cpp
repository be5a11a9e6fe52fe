// One scroll step of the tileset canvas, from the request to the repainted
// surface, over tilesets of 1024 x 1024 and 16384 x 16384 pixels, beside a
// plain copy of the 512 x 512 surface (the floor) measured in the same run.
// Steps move one cell as a wheel notch does: what stays in view moves within
// the surface and a strip comes from the picture, warm from the step before.
// Jumps land far apart in the large tileset and paint the whole area from
// picture rows that come cold from memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/ControlNames.h"
#include "editor/Handlers.h"
#include "tests/support/FakeControls.h"

namespace {

using namespace qv;

constexpr std::int32_t kArea = 512;

struct ScrollRig {
    test::FakeControls controls;
    Editor editor{controls};

    explicit ScrollRig(std::int32_t size) {
        setEditorDefaults(editor.state);
        // The picture is made in place: a file of this size would need as
        // much memory again only to be decoded once.
        controls.canvas(names::画板1).setBackgroundPictureFrom([size](std::span<std::uint8_t>) {
            Picture picture;
            picture.kind = PictureKind::Bmp;
            picture.width = size;
            picture.height = size;
            picture.rgb.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
            for (std::size_t i = 0; i < picture.rgb.size(); ++i)
                picture.rgb[i] = static_cast<std::uint8_t>(i * 7 + i / 4099);
            return std::optional<Picture>(std::move(picture));
        });
    }

    Canvas& tileset() { return controls.canvas(names::画板1); }
};

// Made once per size and kept: making the large one takes longer than the
// steps measured.
ScrollRig& rigOf(std::int32_t size) {
    static std::map<std::int32_t, std::unique_ptr<ScrollRig>> rigs;
    auto& rig = rigs[size];
    if (!rig) rig = std::make_unique<ScrollRig>(size);
    return *rig;
}

// Five repetitions each, medians in microseconds.
void measured(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void BM_ScrollStep(benchmark::State& state) {
    ScrollRig& rig = rigOf(static_cast<std::int32_t>(state.range(0)));
    scrollTileset(rig.editor, INT32_MIN, INT32_MIN);
    // Eight cells down, eight up: every step moves the view (the 1024
    // tileset has 16 cells to go).
    std::int64_t i = 0;
    for (auto _ : state) {
        scrollTileset(rig.editor, 0, (i++ / 8) % 2 == 0 ? 1 : -1);
        benchmark::DoNotOptimize(rig.tileset().pixels().pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollStep)->ArgName("tileset")->Arg(1024)->Arg(16384)->Apply(measured);

void BM_ScrollJump(benchmark::State& state) {
    ScrollRig& rig = rigOf(static_cast<std::int32_t>(state.range(0)));
    const std::int32_t cells = (static_cast<std::int32_t>(state.range(0)) - kArea) / 32;
    // Views a prime number of cells apart in both directions, wrapping: no
    // two steps in a row share a picture row.
    std::int64_t column = 0, row = 0;
    for (auto _ : state) {
        column = (column + 97) % cells;
        row = (row + 211) % cells;
        scrollTileset(rig.editor, column - rig.tileset().viewLeft() / 32, row - rig.tileset().viewTop() / 32);
        benchmark::DoNotOptimize(rig.tileset().pixels().pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollJump)->ArgName("tileset")->Arg(16384)->Apply(measured);

// The floor: one 512 x 512 surface copied as it is.
void BM_Floor512Copy(benchmark::State& state) {
    std::vector<std::uint32_t> from(kArea * kArea, 0xFF102030u), to(kArea * kArea);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Floor512Copy)->Apply(measured);

// Collects the medians so the summary can set them side by side: wall
// time, and CPU time, which other work on a shared machine disturbs less.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    struct Median {
        double real = -1;
        double cpu = -1;
    };
    std::map<std::string, Median> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median") {
                const std::string args = run.run_name.args;
                medians[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = {run.GetAdjustedRealTime(),
                                                                                          run.GetAdjustedCPUTime()};
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto median = [&](const char* name) {
        const auto it = reporter.medians.find(name);
        return it == reporter.medians.end() ? MedianCollector::Median{} : it->second;
    };
    const auto floor = median("BM_Floor512Copy");
    const auto line = [&](const char* what, const char* name) {
        const auto m = median(name);
        std::printf("  %-30s %9.2f real %9.2f CPU  (%.2f x floor, CPU)\n", what, m.real, m.cpu,
                    floor.cpu > 0 && m.cpu > 0 ? m.cpu / floor.cpu : 0.0);
    };
    std::printf("\nTileset scroll summary (median microseconds, warm unless named cold)\n");
    line("floor: 512 x 512 memcpy", "BM_Floor512Copy");
    line("step, 1024 x 1024 tileset", "BM_ScrollStep/tileset:1024");
    line("step, 16384 x 16384 tileset", "BM_ScrollStep/tileset:16384");
    line("jump, 16384 x 16384 (cold)", "BM_ScrollJump/tileset:16384");
    benchmark::Shutdown();
    return 0;
}
