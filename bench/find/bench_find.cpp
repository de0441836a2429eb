// bench_find: what finding among 10,000 participants costs on the participants page, against setting
// the list itself on the same page.
//
// Spawns bench_find_probe: the participants page in a 1280x820 window over 10,000 participants (a
// third each not come yet, come and not left, come and left), on the offscreen platform and the
// software scene graph unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise, after one unmeasured
// run. Each probe goes through every change once unmeasured, then measures each as the time from the
// change to the next frame swapped: the list set on the page that held none (the floor), a key typed
// in the search box that narrows the list (the first search since the list arrived, so it includes
// making the texts the search looks in), two keys typed at once (from the first press to the frame
// showing both, so keys do not queue up behind each other's frames), a chip clicked and clicked back.
//
//   build/release/bench/find/bench_find [runs] [participants]   (default 3 runs, 10000)
//
// Prints one line per figure: its median, the floor's median, their ratio and difference, the aim (at
// most one frame, 16.7 ms, more than the floor) and "ok" or "OVER". Exit status 1 when a probe fails;
// the figures do not set it.
#include "../aim_table.h"
#include "../probe_runs.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using lumora::bench::median;

namespace {

constexpr double frameMs = 1000.0 / 60;

struct Figure {
    const char* key;
    const char* label;
    std::vector<double> samples;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int participants = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    const QStringList arguments{QStringLiteral("--participants"), QString::number(participants)};
    std::vector<Figure> figures = {{"floor", "list set (floor)", {}},
                                   {"key", "key narrowing", {}},
                                   {"twokeys", "2nd key at once", {}},
                                   {"chip", "chip Belum datang", {}},
                                   {"chipback", "chip back to Semua", {}}};
    lumora::bench::runProbe(QStringLiteral(PROBE_PATH), arguments, 600000); // warms the file cache
    for (int i = 0; i < runs; ++i) {
        const auto output = lumora::bench::runProbe(QStringLiteral(PROBE_PATH), arguments, 600000);
        const auto values = output ? lumora::bench::namedFigures(*output) : std::map<QByteArray, double>();
        for (Figure& figure : figures) {
            const auto value = values.find(figure.key);
            if (value == values.end()) {
                std::fputs("bench_find: a probe run failed\n", stderr);
                return 1;
            }
            figure.samples.push_back(value->second);
        }
    }
    const double floor = median(figures.front().samples);
    std::printf("runs %d, %d participants; medians, change to next frame\n", runs, participants);
    std::printf("%-20s %8.2f ms\n", figures.front().label, floor);
    for (auto figure = figures.begin() + 1; figure != figures.end(); ++figure) {
        const double ms = median(figure->samples);
        std::printf("%-20s %8.2f ms  ratio %.2f  %+7.2f ms (aim <= +%.1f) %s\n", figure->label, ms,
                    ms / floor, ms - floor, frameMs, ms - floor <= frameMs ? "ok" : "OVER");
        const std::string row =
            std::string("finding among 10,000: ") + figure->label + ", over setting the list";
        lumora::bench::printAim(row.c_str(), ms - floor, "ms", frameMs);
    }
    return 0;
}
