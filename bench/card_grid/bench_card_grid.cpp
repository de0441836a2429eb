// bench_card_grid: how much dearer the participants page's card grid is than a bare ListView of text.
//
// Spawns bench_card_grid_probe alternately for the participants page and (--bare) for a plain ListView
// with one Text per participant, both in a 1280x820 window over the same list model of 10,000
// participants, on the same platform plugin and scene-graph backend (offscreen and software unless
// QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise), after one unmeasured run of each. Each probe
// reports the time from setting the list to the next frame (over four more starts per run that stop
// there), the mean frame time while it scrolls from top to bottom, and its peak resident memory.
//
//   build/release/bench/card_grid/bench_card_grid [runs] [participants]   (default 3 runs, 10000)
//
// Prints one line per figure: the page's median, the bare list's median, their ratio, the target
// (at most 1.5 each) and "ok" or "OVER". Exit status 1 when a probe fails; ratios do not set it.
#include "../aim_table.h"
#include "../probe_runs.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using lumora::bench::median;

namespace {

struct Sample {
    double firstMs = 0;
    double frameMs = 0;
    double hwmKiB = 0;
};

// Starts measured for the first frame alone, per full run.
constexpr int firstOnlyRuns = 4;

std::optional<Sample> runProbe(bool bare, int participants, const QStringList& extra = {}) {
    QStringList arguments{QStringLiteral("--participants"), QString::number(participants)};
    if (bare)
        arguments << QStringLiteral("--bare");
    arguments << extra;
    const auto output = lumora::bench::runProbe(QStringLiteral(PROBE_PATH), arguments, 600000);
    if (!output)
        return std::nullopt;
    const QList<QByteArray> fields = output->simplified().split(' ');
    if (fields.size() < 8)
        return std::nullopt;
    return Sample{fields[1].toDouble(), fields[3].toDouble(), fields[7].toDouble()};
}

void report(const char* figure, const char* unit, const std::vector<double>& page,
            const std::vector<double>& bare, const char* row, double target) {
    const double ratio = median(page) / median(bare);
    std::printf("%-22s page %10.2f %s  bare list %10.2f %s  ratio %.2f (target <= %.1f) %s\n", figure,
                median(page), unit, median(bare), unit, ratio, target, ratio <= target ? "ok" : "OVER");
    lumora::bench::printAim(row, ratio, "x", target);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int participants = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    std::vector<double> pageFirst, bareFirst, pageFrame, bareFrame, pageMemory, bareMemory;
    runProbe(true, participants); // warm the file cache for both
    runProbe(false, participants);
    for (int i = 0; i < runs; ++i) {
        const auto bare = runProbe(true, participants);
        const auto page = runProbe(false, participants);
        if (!bare || !page) {
            std::fputs("bench_card_grid: a probe run failed\n", stderr);
            return 1;
        }
        bareFirst.push_back(bare->firstMs);
        pageFirst.push_back(page->firstMs);
        bareFrame.push_back(bare->frameMs);
        pageFrame.push_back(page->frameMs);
        bareMemory.push_back(bare->hwmKiB);
        pageMemory.push_back(page->hwmKiB);
    }
    // The first frame varies by a few milliseconds from start to start: more starts that stop after
    // it (one step scrolls to the end) give its median without as many full scrolls.
    for (int i = 0; i < firstOnlyRuns * runs; ++i) {
        const QStringList oneStep{QStringLiteral("--step"), QStringLiteral("1e9")};
        const auto bare = runProbe(true, participants, oneStep);
        const auto page = runProbe(false, participants, oneStep);
        if (!bare || !page) {
            std::fputs("bench_card_grid: a probe run failed\n", stderr);
            return 1;
        }
        bareFirst.push_back(bare->firstMs);
        pageFirst.push_back(page->firstMs);
    }
    std::printf("runs %d (first frame: %d), %d participants\n", runs, runs * (1 + firstOnlyRuns),
                participants);
    report("list to first frame", "ms ", pageFirst, bareFirst,
           "Peserta page of 10,000, list set -> first frame / bare ListView", 1.5);
    report("mean frame scrolling", "ms ", pageFrame, bareFrame,
           "Peserta page scrolling, mean frame / bare ListView", 1.1);
    report("peak RSS", "KiB", pageMemory, bareMemory,
           "Peserta page scrolled through, peak memory / bare ListView", 1.5);
    return 0;
}
