// One soak run: the Peserta page of a shell signed in on a running lumora-devserver (`--api URL`,
// `--email`, `--password`), in a 1280x820 window, reloading silently every `--interval` ms (a reload
// still running lets the tick pass) until `--reloads N` have finished. Prints, then exits:
//   participants <n>     records the page lists after the first reload
//   stall <ms>           the longest the UI thread went without turning its event loop while a silent
//                        reload ran (from its start to 50 ms after it ended), over all of them
//   stallmedian <ms>     the median of each silent reload's longest stall
//   reload <ms>          the median time of a silent reload, start to end
//   rss10 <KiB>          resident memory after the 10th reload
//   rss <KiB>            resident memory after the last
//   peak <KiB>           the process's peak resident memory over the whole run
// The event loop is watched by a 1 ms timer: a gap between two of its ticks, less the millisecond,
// is a stall. The first reload, which makes the page's cards, is not silent and is not counted.
#include "../peak_memory.h"
#include "../probe_screen.h"
#include "services/memory_store.h"
#include "session/login_controller.h"
#include "session/session_gate.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace lumora;
using namespace std::chrono_literals;

namespace {

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"api", "service address", "url"},
                       {"email", "account", "email", "guru@lumora.test"},
                       {"password", "password", "text", "lumora-demo"},
                       {"interval", "reload period", "ms", "100"},
                       {"reloads", "silent reloads", "n", "200"}});
    parser.process(app);
    const ApiOptions options{QUrl(parser.value("api")), 20000ms, 60000ms};
    const int reloads = std::max(11, parser.value("reloads").toInt());

    // Signed in through the login screen's logic; the gate then restores the stored session.
    auto store = std::make_shared<MemoryStore>();
    {
        SessionService sessions(store);
        ApiService api(&sessions, options);
        bool signedIn = false;
        LoginController login(&api, &sessions, [&](const AppSession&) { signedIn = true; });
        login.setEmail(parser.value("email"));
        login.setPassword(parser.value("password"));
        try {
            QCoro::waitFor(login.submitAsync());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "probe: sign-in failed: %s\n", error.what());
            return 1;
        }
        if (!signedIn) {
            std::fprintf(stderr, "probe: sign-in failed: %s\n", qPrintable(login.errorText()));
            return 1;
        }
    }
    SessionGate gate(store, options);
    if (!gate.hasSession()) {
        QEventLoop restoring;
        QObject::connect(&gate, &SessionGate::sessionChanged, &restoring, &QEventLoop::quit);
        QTimer::singleShot(20000, &restoring, &QEventLoop::quit);
        restoring.exec();
    }
    if (!gate.hasSession()) {
        std::fputs("probe: the stored session was not restored\n", stderr);
        return 1;
    }

    bench::ProbeScreen screen(bench::participantPageScreen, QStringLiteral("Reload.qml"));
    if (!screen.root())
        return 1;
    QQuickWindow& window = screen.window();
    ShellController* shell = screen.shell();

    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);

    int finished = 0;
    bool watching = false;  // inside a silent reload or the 50 ms after it
    qint64 reloadStart = 0; // ms on `clock`
    double longest = 0;     // of the current reload
    std::vector<double> stalls, durations;
    long rss10 = -1;
    QTimer settle; // the 50 ms after a reload
    settle.setSingleShot(true);
    settle.setInterval(50);

    QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
        const double gap = sinceTick.nsecsElapsed() / 1e6 - 1.0;
        sinceTick.restart();
        if (watching)
            longest = std::max(longest, gap);
    });
    QObject::connect(shell, &ShellController::stateChanged, &app, [&] {
        if (shell->reloading() && !watching && finished > 0) {
            watching = true;
            longest = 0;
            reloadStart = clock.elapsed();
        }
    });
    QObject::connect(&settle, &QTimer::timeout, &app, [&] {
        watching = false;
        stalls.push_back(longest);
        if (int(stalls.size()) == reloads) {
            std::printf("stall %.2f\n", *std::max_element(stalls.begin(), stalls.end()));
            std::printf("stallmedian %.2f\n", median(stalls));
            std::printf("reload %.1f\n", median(durations));
            std::printf("rss10 %ld\n", rss10);
            std::printf("rss %ld\n", bench::residentKiB());
            std::printf("peak %ld\n", bench::peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    QObject::connect(shell, &ShellController::reloaded, &app, [&](bool) {
        if (finished++ == 0) {
            std::printf("participants %lld\n", static_cast<long long>(shell->participants()->count()));
            return;
        }
        durations.push_back(double(clock.elapsed() - reloadStart));
        if (finished == 11)
            rss10 = bench::residentKiB();
        settle.start();
    });
    QObject::connect(shell, &ShellController::stateChanged, &app, [&] {
        if (!shell->reloading() && shell->hasError()) {
            std::fprintf(stderr, "probe: reload failed: %s\n", qPrintable(shell->errorText()));
            QCoreApplication::exit(1);
        }
    });

    shell->setReloadInterval(parser.value("interval").toInt());
    shell->setGate(&gate);
    window.show();
    ticker.start();
    return app.exec();
}
