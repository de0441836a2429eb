// One measured run: a 1280x820 window showing the participants page over `--participants N` records
// (default 10,000; a third each not come yet, come and not left, come and left). After the first
// frame it goes twice through the changes below, the first time unmeasured, and reports each change
// of the second time as the time from the change to the next frame swapped, then exits:
//   floor <ms>       the list set on the page while it held none (the search empty, chip "Semua")
//   key <ms>         "7" typed in the focused search box, narrowing the list (the first search of
//                    this list, so it includes making the texts the search looks in)
//   twokeys <ms>     "7" and "3" typed at once, from the first press to the frame showing both
//   chip <ms>        chip 1 ("Belum datang") clicked, search empty
//   chipback <ms>    chip 0 ("Semua") clicked
// Key events go to the window, as the platform's would, and reach the box through the focus.
#include "../participants_fixture.h"
#include "../probe_screen.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lumora;

namespace {

struct Step {
    const char* figure; // null: a step that readies the next and is never measured
    std::function<void()> change;
    // What the frame after the change must show; a probe whose events went astray fails.
    std::function<bool()> shown;
};

void press(QQuickWindow& window, Qt::Key key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QGuiApplication::sendEvent(&window, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QGuiApplication::sendEvent(&window, &up);
}

void type(QQuickWindow& window, const QString& digits) {
    for (QChar digit : digits)
        press(window, Qt::Key(Qt::Key_0 + digit.digitValue()), digit);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"participants", "records", "n", "10000"}});
    parser.process(app);
    const QList<WindowsParticipant> records =
        bench::participants(parser.value("participants").toInt(), bench::Today::Mixed);

    bench::ProbeScreen screen(bench::participantPageScreen, QStringLiteral("Find.qml"));
    QQuickItem* root = screen.root();
    if (!root)
        return 1;
    QQuickWindow& window = screen.window();
    ShellController* shell = screen.shell();
    ParticipantFilterModel* shown = shell->shownParticipants();
    const auto named = [root](const char* name) {
        return bench::findItem(
            root, [name](QQuickItem* item) { return item->objectName() == QLatin1String(name); });
    };
    QQuickItem* box = named("searchBox");
    QQuickItem* notArrived = named("filterChip1");
    QQuickItem* everyone = named("filterChip0");
    if (!box || !notArrived || !everyone) {
        std::fputs("probe: no search box or chips on the page\n", stderr);
        return 1;
    }
    const int total = int(records.size());
    const auto narrowedTo = [shown, total](const char* text, int filter) {
        return shown->searchText() == QLatin1String(text) && shown->filter() == filter &&
               shown->count() > 0 && shown->count() < total;
    };
    const auto everything = [shown, total] {
        return shown->searchText().isEmpty() && shown->count() == total;
    };
    const auto click = [](QQuickItem* chip) { QMetaObject::invokeMethod(chip, "clicked"); };

    const std::vector<Step> steps = {
        {nullptr, [&] { shell->participants()->setRecords({}); }, [&] { return shown->count() == 0; }},
        {"floor", [&] { shell->participants()->setRecords(records); }, everything},
        // The page hid the box while it had no list; the user clicks into it before typing.
        {nullptr, [&] { box->forceActiveFocus(Qt::MouseFocusReason); },
         [&] { return window.activeFocusItem() == box; }},
        {"key", [&] { type(window, QStringLiteral("7")); }, [&] { return narrowedTo("7", 0); }},
        {nullptr, [&] { press(window, Qt::Key_Escape); }, everything},
        {"twokeys", [&] { type(window, QStringLiteral("73")); }, [&] { return narrowedTo("73", 0); }},
        {nullptr, [&] { press(window, Qt::Key_Escape); }, everything},
        {"chip", [&] { click(notArrived); },
         [&] { return narrowedTo("", ParticipantFilterModel::NotArrived); }},
        {"chipback", [&] { click(everyone); }, everything},
    };

    std::size_t step = 0;
    int round = 0; // 0 warms up, 1 measures
    bool changed = false;
    QElapsedTimer clock;
    std::vector<std::pair<const char*, double>> figures;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [&] {
            if (changed) {
                const double ms = clock.nsecsElapsed() / 1e6;
                if (!steps[step].shown()) {
                    std::fprintf(stderr, "probe: step %zu of round %d did not show what it should\n", step,
                                 round);
                    QCoreApplication::exit(1);
                    return;
                }
                if (round == 1 && steps[step].figure)
                    figures.emplace_back(steps[step].figure, ms);
                if (++step == steps.size()) {
                    step = 0;
                    if (++round == 2) {
                        for (const auto& [figure, value] : figures)
                            std::printf("%s %.3f\n", figure, value);
                        std::fflush(stdout);
                        QCoreApplication::exit(0);
                        return;
                    }
                }
            }
            changed = true;
            clock.start();
            steps[step].change();
            window.update();
        },
        Qt::QueuedConnection);
    window.show();
    window.requestActivate();
    QTimer::singleShot(600000, &app, [] { QCoreApplication::exit(2); });
    return app.exec();
}
