// One stamp, from the press on the map canvas to the pixels in its surface:
// snapshot of the brush, decode, draw with white left out. Run with brushes
// of 32 and 512 pixels on maps of 512 and 16384 pixels; then memory across
// 100,000 stamps. The undo history: a stamp with and without recording, an
// undo beside a stamp, and the peak memory of a long session.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "editor/ControlNames.h"
#include "editor/Handlers.h"
#include "tests/support/FakeControls.h"

namespace {

using namespace qv;

struct StampRig {
    test::FakeControls controls;
    Editor editor{controls};

    StampRig(std::int32_t brushSize, std::int32_t mapSize) {
        setEditorDefaults(editor.state);
        Canvas& map = controls.canvas(names::画板2);
        map.setWidth(mapSize + 2);
        map.setHeight(mapSize + 2);
        Canvas& brush = controls.canvas(names::画板3);
        brush.setWidth(brushSize);
        brush.setHeight(brushSize);
        // A brush with a pattern and a quarter of pure white, like a sprite.
        for (std::int32_t y = 0; y < brushSize; ++y)
            for (std::int32_t x = 0; x < brushSize; ++x)
                brush.pixels().row(y)[x] =
                    (x + y) % 4 == 0 ? rgbPixel(255, 255, 255)
                                     : rgbPixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90);
    }

    // Every press lands somewhere in the top-left cell, so every stamp draws
    // the whole brush at the map's origin: only the map's size differs.
    void stamp(std::int64_t i) {
        onMapPressed(editor, static_cast<std::int32_t>(i % 32), static_cast<std::int32_t>((i / 32) % 32), 0);
    }

    // With a one-pixel unit, stamps go by turns to (0, 0) and (1, 0): each
    // one changes the map, so each one with recording keeps a step.
    void useOnePixelUnit() { setTileUnit(editor, 1, 1); }
    void stampRecorded(std::int64_t i) { onMapPressed(editor, static_cast<std::int32_t>(i % 2), 0, 0); }
    // The same stamp without the history: the floor recording adds to.
    void stampBare(std::int64_t i) {
        stampBrush(editor, controls.canvas(names::画板2), Cell{static_cast<std::int32_t>(i % 2), 0});
    }
};

void BM_StampBare(benchmark::State& state) {
    StampRig rig(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    rig.useOnePixelUnit();
    std::int64_t i = 0;
    for (auto _ : state) rig.stampBare(i++);
    state.SetItemsProcessed(state.iterations());
}

void BM_StampRecorded(benchmark::State& state) {
    StampRig rig(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    rig.useOnePixelUnit();
    std::int64_t i = 0;
    for (auto _ : state) rig.stampRecorded(i++);
    state.counters["steps"] = static_cast<double>(rig.editor.history.undoSteps());
    state.SetItemsProcessed(state.iterations());
}

// The same once the history is full, as it is after a long session: every
// step then takes the place, and the memory, of the oldest.
void BM_StampRecordedFull(benchmark::State& state) {
    StampRig rig(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    rig.useOnePixelUnit();
    std::int64_t i = 0;
    const std::size_t budget = rig.editor.history.budget();
    while (rig.editor.history.bytesHeld() + rig.editor.history.bytesHeld() / (rig.editor.history.undoSteps() + 1) <
           budget)
        rig.stampRecorded(i++);
    for (auto _ : state) rig.stampRecorded(i++);
    state.counters["steps"] = static_cast<double>(rig.editor.history.undoSteps());
    state.SetItemsProcessed(state.iterations());
}

// Undo and redo are the same swap of the stamp's block; an iteration does
// both, so one undo is half of it.
void BM_UndoRedoStamp(benchmark::State& state) {
    StampRig rig(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    rig.useOnePixelUnit();
    rig.stampRecorded(0);
    rig.stampRecorded(1);
    Canvas& map = rig.controls.canvas(names::画板2);
    const MapHistory::Resize noResize = [](std::int32_t, std::int32_t) {};
    for (auto _ : state) {
        rig.editor.history.undo(map, noResize);
        rig.editor.history.redo(map, noResize);
    }
    if (rig.editor.history.undoSteps() != 2) state.SkipWithError("the history lost its steps");
    state.SetItemsProcessed(state.iterations() * 2);
}

#define QV_STAMP_SIZES(bench)           \
    BENCHMARK(bench)                    \
        ->ArgNames({"brush", "map"})    \
        ->Args({32, 512})               \
        ->Args({32, 16384})             \
        ->Args({512, 512})              \
        ->Args({512, 16384})            \
        ->Unit(benchmark::kMicrosecond) \
        ->Repetitions(5)                \
        ->ReportAggregatesOnly(true)
QV_STAMP_SIZES(BM_StampBare);
QV_STAMP_SIZES(BM_StampRecorded);
QV_STAMP_SIZES(BM_StampRecordedFull);
QV_STAMP_SIZES(BM_UndoRedoStamp);

void BM_Stamp(benchmark::State& state) {
    const auto brushSize = static_cast<std::int32_t>(state.range(0));
    const auto mapSize = static_cast<std::int32_t>(state.range(1));
    StampRig rig(brushSize, mapSize);
    std::int64_t i = 0;
    for (auto _ : state) rig.stamp(i++);
    benchmark::DoNotOptimize(rig.controls.canvas(names::画板2).pixels().pixels.data());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Stamp)
    ->ArgNames({"brush", "map"})
    ->Args({32, 512})
    ->Args({32, 16384})
    ->Args({512, 512})
    ->Args({512, 16384})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// VmRSS: now; VmHWM: the peak so far.
long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field) {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

long residentKiB() { return statusKiB("VmRSS:"); }

// A long session on a 4096 x 4096 map: 10,000 stamps of a 256 x 256 brush
// would keep 2.5 GiB of steps without a bound. Run first, while the process
// is small, so that its peak is the session's.
void historySession() {
    const long before = statusKiB("VmRSS:");
    StampRig rig(256, 4096);
    rig.useOnePixelUnit();
    for (int i = 0; i < 10000; ++i) onMapPressed(rig.editor, (i * 997) % 3840, (i * 1999) % 3840, 0);
    const long peak = statusKiB("VmHWM:");
    const long mapKiB = 4096L * 4096 * 4 / 1024;
    const long budgetKiB = static_cast<long>(rig.editor.history.budget() / 1024);
    std::printf("10,000 stamps of 256 x 256 on a 4096 x 4096 map: %zu steps, %zu KiB held of a %ld KiB budget\n",
                rig.editor.history.undoSteps(), rig.editor.history.bytesHeld() / 1024, budgetKiB);
    std::printf(
        "  peak resident %ld KiB, %ld KiB above the start; map surface %ld KiB + budget %ld KiB = %ld KiB "
        "(%s)\n\n",
        peak, peak - before, mapKiB, budgetKiB, mapKiB + budgetKiB,
        peak - before <= mapKiB + budgetKiB + 16 * 1024 ? "within, with 16 MiB for the program" : "OVER");
}

// Collects the medians so the summary can set them side by side.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianMicros;
    std::map<std::string, double> medianCpuMicros;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median") {
                medianMicros[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
                medianCpuMicros[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The repetitions of all benchmarks run in a random order, so that a
    // change in the load of a shared machine falls on each of them alike and
    // the ratios below compare like with like.
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    historySession();
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto median = [&](const char* name) {
        const auto it = reporter.medianMicros.find(name);
        return it == reporter.medianMicros.end() ? -1.0 : it->second;
    };
    const double small512 = median("BM_Stamp/brush:32/map:512");
    const double small16k = median("BM_Stamp/brush:32/map:16384");
    const double big512 = median("BM_Stamp/brush:512/map:512");
    const double big16k = median("BM_Stamp/brush:512/map:16384");
    std::printf("\nStamp summary (median microseconds)\n");
    std::printf("  32 x 32 brush:   %8.2f on 512, %8.2f on 16384  (ratio %.2f; target: under 50 us, no growth)\n",
                small512, small16k, small512 > 0 ? small16k / small512 : 0.0);
    std::printf("  512 x 512 brush: %8.2f on 512, %8.2f on 16384  (ratio %.2f; target: no growth)\n", big512, big16k,
                big512 > 0 ? big16k / big512 : 0.0);

    // CPU time: the machine these run on is often shared, and the work is
    // one thread's.
    const auto medianCpu = [&](const std::string& name) {
        const auto it = reporter.medianCpuMicros.find(name);
        return it == reporter.medianCpuMicros.end() ? -1.0 : it->second;
    };
    std::printf("\nUndo history (median CPU microseconds; warm, 5 repetitions, same run)\n");
    for (const char* sizes : {"brush:32/map:512", "brush:32/map:16384", "brush:512/map:512", "brush:512/map:16384"}) {
        const double bare = medianCpu(std::string("BM_StampBare/") + sizes);
        const double recorded = medianCpu(std::string("BM_StampRecorded/") + sizes);
        const double full = medianCpu(std::string("BM_StampRecordedFull/") + sizes);
        const double undo = medianCpu(std::string("BM_UndoRedoStamp/") + sizes) / 2;
        std::printf(
            "  %-20s stamp %8.2f, recorded %8.2f (x%.2f), history full %8.2f (x%.2f; target <= 1.15), undo "
            "%8.2f (x%.2f of a stamp; target <= 1)\n",
            sizes, bare, recorded, bare > 0 ? recorded / bare : 0.0, full, bare > 0 ? full / bare : 0.0, undo,
            bare > 0 ? undo / bare : 0.0);
    }

    // Memory across 100,000 stamps of a 32 x 32 brush on a 512 x 512 map.
    StampRig rig(32, 512);
    for (int i = 0; i < 1000; ++i) rig.stamp(i);  // warm up the allocator
    const long before = residentKiB();
    for (int i = 0; i < 100000; ++i) rig.stamp(i);
    const long after = residentKiB();
    std::printf("  100,000 stamps: resident %ld KiB before, %ld KiB after (growth %ld KiB), %zu pictures kept\n",
                before, after, after - before, rig.editor.pictures.size());
    benchmark::Shutdown();
    return 0;
}
