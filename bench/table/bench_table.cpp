// bench_table: how much dearer the participants page's table is than a bare ListView of text, and
// what switching between cards and table costs.
//
// Spawns bench_table_probe alternately for the page as a table, for a plain ListView with one Text
// per participant over the shell's list (--bare) and over the page's filtered list (--bare-shown),
// and for the switch (--switch), all in a 1280x820 window over the same 10,000 participants, on the
// offscreen platform and the software scene graph unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say
// otherwise, after one unmeasured run of each. The table and the bare lists report the time from
// setting the list to the next frame (over four more starts per run that stop there) and the mean
// frame time while they scroll from top to bottom;
// the switch reports the list set on the cards page (the floor), then the frame after switching to
// the table and the one after switching back.
//
//   build/release/bench/table/bench_table [runs] [participants]   (default 3 runs, 10000)
//
// Prints one line per figure and an `aim |` row for each: the table over the bare list over the
// shell's list (first frame at most 1.2x, scrolling at most 1.05x), the same over the filtered list
// for reference, and each switch over the floor (at most one 60 Hz frame). Exit status 1 when a probe
// fails; the figures do not set it.
#include "../aim_table.h"
#include "../probe_runs.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using lumora::bench::median;

namespace {

constexpr double frameMs = 1000.0 / 60;
// Starts measured for the first frame alone, per full run.
constexpr int firstOnlyRuns = 4;

// "first 12.3 frame 4.5 frames 67" as name -> value.
std::optional<std::map<QByteArray, double>> runProbe(const QString& mode, int participants,
                                                     const QStringList& extra = {}) {
    QStringList arguments{QStringLiteral("--participants"), QString::number(participants)};
    if (!mode.isEmpty())
        arguments << mode;
    arguments << extra;
    const auto output = lumora::bench::runProbe(QStringLiteral(PROBE_PATH), arguments, 600000);
    if (!output)
        return std::nullopt;
    const QList<QByteArray> fields = output->simplified().split(' ');
    std::map<QByteArray, double> figures;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        figures[fields[i]] = fields[i + 1].toDouble();
    return figures;
}

void ratio(const char* figure, const std::vector<double>& page, const std::vector<double>& floor,
           const char* floorName, const char* row, double aim) {
    const double value = median(page) / median(floor);
    std::printf("%-24s table %9.2f ms  %s %9.2f ms  ratio %.2f (aim <= %.2f) %s\n", figure, median(page),
                floorName, median(floor), value, aim, value <= aim ? "ok" : "OVER");
    lumora::bench::printAim(row, value, "x", aim);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int participants = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    const QStringList modes{QString(), QStringLiteral("--bare"), QStringLiteral("--bare-shown"),
                            QStringLiteral("--switch")};
    std::map<QString, std::map<QByteArray, std::vector<double>>> samples;
    for (const QString& mode : modes)
        runProbe(mode, participants); // warms the file cache for each
    for (int i = 0; i < runs; ++i) {
        for (const QString& mode : modes) {
            const auto figures = runProbe(mode, participants);
            if (!figures) {
                std::fprintf(stderr, "bench_table: a probe run failed (%s)\n", qPrintable(mode));
                return 1;
            }
            for (const auto& [name, value] : *figures)
                samples[mode][name].push_back(value);
        }
    }
    // The first frame varies by a few milliseconds from start to start: more starts that stop after
    // it (one step scrolls to the end) give its median without as many full scrolls.
    for (int i = 0; i < firstOnlyRuns * runs; ++i) {
        for (const QString& mode : {QString(), QStringLiteral("--bare"), QStringLiteral("--bare-shown")}) {
            const auto figures =
                runProbe(mode, participants, {QStringLiteral("--step"), QStringLiteral("1e9")});
            if (!figures) {
                std::fprintf(stderr, "bench_table: a probe run failed (%s)\n", qPrintable(mode));
                return 1;
            }
            samples[mode]["first"].push_back(figures->at("first"));
        }
    }
    auto& table = samples[QString()];
    auto& bare = samples[QStringLiteral("--bare")];
    auto& bareShown = samples[QStringLiteral("--bare-shown")];
    auto& switching = samples[QStringLiteral("--switch")];
    std::printf("runs %d (first frame: %d), %d participants; medians\n", runs, runs * (1 + firstOnlyRuns),
                participants);
    ratio("list to first frame", table["first"], bare["first"], "bare list",
          "Peserta table of 10,000, list set -> first frame / bare ListView", 1.2);
    ratio("  (filtered list)", table["first"], bareShown["first"], "bare list",
          "  the same / bare ListView over the page's filtered list", 1.2);
    ratio("mean frame scrolling", table["frame"], bare["frame"], "bare list",
          "Peserta table scrolling, mean frame / bare ListView", 1.05);
    const double floor = median(switching["first"]);
    std::printf("%-24s %9.2f ms\n", "list set, cards (floor)", floor);
    for (const auto& [key, label] :
         {std::pair{"totable", "switch cards -> table"}, std::pair{"tocards", "switch table -> cards"}}) {
        const double ms = median(switching[key]);
        std::printf("%-24s %9.2f ms  %+7.2f ms over the floor (aim <= +%.1f) %s\n", label, ms, ms - floor,
                    frameMs, ms - floor <= frameMs ? "ok" : "OVER");
        const std::string row = std::string("Peserta of 10,000: ") + label + ", over setting the list";
        lumora::bench::printAim(row.c_str(), ms - floor, "ms", frameMs);
    }
    return 0;
}
