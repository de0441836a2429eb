// bench_reload: what the user feels while the shell reloads silently, and whether memory creeps.
//
// Starts lumora-devserver seeded afresh with 10,000 participants in a temporary folder, then runs
// bench_reload_probe against it: the Peserta page of the companion teacher, who follows every
// participant, reloading silently as fast as the service answers, 200 times.
//
//   build/release/bench/reload/bench_reload [reloads] [participants]   (default 200, 10000)
//
// Prints the longest UI-thread stall during a silent reload against one 60 Hz frame (aim: at most
// two), and resident memory after the last reload against after the 10th (aim: at most 2 % more).
// Exit status 1 when the service or the probe fails; a figure over its aim fails nothing.
#include "../aim_table.h"
#include "../probe_runs.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double frameMs = 1000.0 / 60.0;

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int reloads = argc > 1 ? std::max(11, atoi(argv[1])) : 200;
    const QString participants = QString::number(argc > 2 ? std::max(1, atoi(argv[2])) : 10000);

    QTemporaryDir dir;
    QProcess server;
    // Its request log would bury the figures.
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral(DEVSERVER_PATH),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                  dir.filePath(QStringLiteral("soak.sqlite")), QStringLiteral("--participants"),
                  participants});
    // The first line names the port; seeding ten thousand participants takes a while.
    QByteArray line;
    while (!line.contains('\n') && server.waitForReadyRead(300000))
        line += server.readAllStandardOutput();
    const QByteArray prefix = "listening on ";
    if (!line.startsWith(prefix)) {
        std::fputs("bench_reload: lumora-devserver did not start\n", stderr);
        return 1;
    }
    const QString origin = QString::fromUtf8(line.mid(prefix.size()).trimmed());
    const QString api = QStringLiteral("http://%1/_/mng/api/v1/").arg(origin);

    const auto output = lumora::bench::runProbe(
        QStringLiteral(PROBE_PATH),
        {QStringLiteral("--api"), api, QStringLiteral("--reloads"), QString::number(reloads)}, 3600000);
    server.terminate();
    server.waitForFinished(10000);
    if (!output) {
        std::fputs("bench_reload: the probe failed\n", stderr);
        return 1;
    }
    const auto figures = lumora::bench::namedFigures(*output);
    for (const char* name : {"participants", "stall", "stallmedian", "reload", "rss10", "rss"}) {
        if (!figures.count(name)) {
            std::fprintf(stderr, "bench_reload: the probe did not report %s\n", name);
            return 1;
        }
    }
    const double stall = figures.at("stall");
    const double growth = (figures.at("rss") / figures.at("rss10") - 1.0) * 100.0;
    std::printf("%d silent reloads, %.0f participants on the Peserta page; a reload takes %.0f ms\n", reloads,
                figures.at("participants"), figures.at("reload"));
    std::printf("longest UI-thread stall     %7.1f ms  ratio %.2f frames (median %.1f ms)  aim <= 2 %s\n",
                stall, stall / frameMs, figures.at("stallmedian"), stall / frameMs <= 2.0 ? "ok" : "over");
    std::printf("resident memory, 10th       %7.0f KiB\n", figures.at("rss10"));
    std::printf("resident memory, %-4d       %7.0f KiB  growth %+.1f %%  aim <= 2 %% %s\n", reloads,
                figures.at("rss"), growth, growth <= 2.0 ? "ok" : "over");
    if (figures.count("peak"))
        std::printf("peak resident memory        %7.0f KiB\n", figures.at("peak"));
    lumora::bench::printAim("silent reload of 10,000, longest UI-thread stall", stall / frameMs, "frames",
                            2.0);
    lumora::bench::printAim("resident memory after 200 reloads / after the 10th", growth, "% more", 2.0);
    return 0;
}
