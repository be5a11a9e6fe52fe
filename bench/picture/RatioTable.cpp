/*
 * Extends the console reporter. As runs arrive, it records the best Mpx rate or the error message
 * for each benchmark name and still prints the runs. print then sets each of our benchmarks
 * against the best of its peers, computes the ratio, checks it against a goal, and writes a
 * fixed-width table with a verdict. print reads only what ReportRuns has recorded, so it gives
 * figures only after the benchmarks have run.
 */
#include "RatioTable.h"

#include <cstdio>
#include <vector>

namespace qv::bench {
namespace {

// Formats into 64 bytes; snprintf truncates anything longer.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

struct Comparison {
    const char* what;
    const char* ours;
    std::vector<const char*> peers;  // the best of these is the bar
    bool higherIsBetter;             // throughput ratio; otherwise a time ratio
    // A goal of 0 marks the row as for information only, with no verdict of met or missed.
    double goal;
};

}  // namespace

void RatioTable::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        // Best of the repetitions: on a shared machine the slow runs are noise.
        if (run.run_type == Run::RT_Aggregate) continue;
        // Aggregate rows are also held back from the console, so only the individual repetitions
        // are printed.
        shown.push_back(run);
        // Cutting "/repeats:" and what follows puts every repetition of a benchmark into one
        // Outcome. A name without that suffix stays whole, since find gives npos and substr then
        // takes the rest.
        Outcome& outcome = outcomes_[run.benchmark_name().substr(0, run.benchmark_name().find("/repeats:"))];
        // An error from any repetition is kept, and print lets it override any rate recorded for
        // the same name.
        if (run.error_occurred) {
            outcome.error = run.error_message;
            continue;
        }
        const auto rate = run.counters.find("Mpx");
        if (rate != run.counters.end() && rate->second.value > outcome.bestMpx) outcome.bestMpx = rate->second.value;
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

void RatioTable::print(std::ostream& out) const {
    const std::vector<Comparison> comparisons = {
        {"GIF decode, ours / best peer (MP/s)", "decode/gif/ours", {"decode/gif/stb", "decode/gif/giflib"}, true, 1.0},
        {"BMP24 decode, ours / best peer (MP/s)", "decode/bmp24/ours", {"decode/bmp24/stb"}, true, 1.0},
        {"BMP24 decode, time / fresh+memcpy", "decode/bmp24/ours", {"decode/bmp24/fresh+memcpy"}, false, 2.0},
        {"BMP24 decode, time / mapped+memcpy", "decode/bmp24/ours", {"decode/bmp24/mapped+memcpy"}, false, 0},
        {"BMP24 decode, time / vector+memcpy", "decode/bmp24/ours", {"decode/bmp24/vector+memcpy"}, false, 0},
        {"JPEG decode, ours / libjpeg direct (MP/s)", "decode/jpeg/ours", {"decode/jpeg/libjpeg"}, true, 0.95},
        {"JPEG decode, ours / stb (MP/s)", "decode/jpeg/ours", {"decode/jpeg/stb"}, true, 0},
        {"encodeBmp24, time / fresh+memcpy", "encode/bmp24/ours", {"encode/bmp24/fresh+memcpy"}, false, 2.0},
        {"encodeBmp24, time / mapped+memcpy", "encode/bmp24/ours", {"encode/bmp24/mapped+memcpy"}, false, 0},
        {"encodeBmp24, time / vector+memcpy", "encode/bmp24/ours", {"encode/bmp24/vector+memcpy"}, false, 0},
        {"PCX8 decode (no peer reads PCX), MP/s", "decode/pcx8/ours", {}, true, 0},
        {"Icon decode (no peer reads icons), MP/s", "decode/icon/ours", {}, true, 0},
    };
    const auto find = [&](const char* name) -> const Outcome* {
        const auto it = outcomes_.find(name);
        return it == outcomes_.end() ? nullptr : &it->second;
    };
    char line[256];
    out << "\nPicture layer against its peers (best of the repetitions)\n";
    std::snprintf(line, sizeof line, "%-42s %10s %10s %-31s %8s %-8s %s\n", "comparison", "ours MP/s", "bar MP/s",
                  "bar", "ratio", "goal", "verdict");
    out << line;
    for (const Comparison& c : comparisons) {
        const Outcome* ours = find(c.ours);
        std::string barName = "-", verdict, ratio = "-", goal = "-";
        double bar = 0;
        for (const char* peer : c.peers) {
            const Outcome* o = find(peer);
            // The bar is the highest rate among peers that ran without error: with stb at 80 and
            // giflib at 120, the bar is 120, from giflib.
            if (o != nullptr && o->error.empty() && o->bestMpx > bar) bar = o->bestMpx, barName = peer;
        }
        // The cases are tried in order, so a missing or failed run of ours hides the peer check,
        // and a row with no peers never reaches the ratio.
        if (ours == nullptr)
            verdict = "not run";
        else if (!ours->error.empty())
            verdict = "no figure: " + ours->error;
        else if (c.peers.empty())
            verdict = "(no peer)";
        else if (bar <= 0)
            verdict = "no peer figure";
        else {
            // Throughput ratio ours/bar, or time ratio ours/bar = bar MP/s / ours MP/s.
            const double r = c.higherIsBetter ? ours->bestMpx / bar : bar / ours->bestMpx;
            // A time ratio of 2.00 means ours takes twice the bar's time, for example bar 400 MP/s
            // against ours 200 MP/s.
            ratio = format("%.2f", r);
            if (c.goal > 0) {
                // A throughput goal of exactly 1.0 requires us to be strictly faster than the bar.
                // Other throughput goals, such as 0.95, accept equality. Time goals are upper
                // bounds.
                goal = format(c.higherIsBetter ? (c.goal == 1.0 ? "> %.2f" : ">= %.2f") : "<= %.2f", c.goal);
                const bool met = c.higherIsBetter ? (c.goal == 1.0 ? r > c.goal : r >= c.goal) : r <= c.goal;
                verdict = met ? "met" : "MISSED";
            } else {
                verdict = "(for information)";
            }
        }
        // Shows "-" when our benchmark is missing or failed, instead of a rate that would mean
        // nothing.
        const std::string oursText = ours != nullptr && ours->error.empty() ? format("%.1f", ours->bestMpx) : "-";
        const std::string barText = bar > 0 ? format("%.1f", bar) : "-";
        // Drops the "decode/" prefix so that names fit the 31-character column; encode names and
        // "-" stay as they are.
        if (barName.rfind("decode/", 0) == 0) barName = barName.substr(7);
        std::snprintf(line, sizeof line, "%-42s %10s %10s %-31s %8s %-8s %s\n", c.what, oursText.c_str(),
                      barText.c_str(), barName.c_str(), ratio.c_str(), goal.c_str(), verdict.c_str());
        out << line;
    }
    out << "Every bar that produces output pays what a decoded picture pays: a fresh buffer from\n"
           "qv::assignFresh (unwritten, faulted in at once), then its work. That holds for fresh+memcpy and for the\n"
           "direct libjpeg decode. mapped+memcpy copies into memory already mapped, and vector+memcpy into a\n"
           "plain vector whose pages fault in one by one: both for information only. stb_image and giflib\n"
           "allocate inside their own APIs (giflib's RGB expansion uses calloc), and are measured as they\n"
           "are, since that is their real cost.\n";
}

}  // namespace qv::bench
