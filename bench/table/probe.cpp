// One measured run in a 1280x820 window over `--participants N` records (default 10,000), set after
// the first frame. What it shows:
//   (default)       the participants page as a table;
//   --bare          a plain ListView of one Text per participant over the shell's list (below a line
//                   of text drawn from the start, as the page has its title);
//   --bare-shown    the same over the page's filtered list, the one the table reads;
//   --switch        the participants page as cards, then switched to the table and back, twice.
// It reports the time from setting the list to the next frame, then either scrolls from top to bottom
// `--step` pixels a frame (default 120) and reports the mean frame time, or (--switch) the time from
// each switch to the next frame:
//   first <ms> frame <ms> frames <n>
//   first <ms> totable <ms> tocards <ms>       (--switch: the slower of two switches each way)
#include "../participants_fixture.h"
#include "../probe_screen.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumora;

namespace {

const char* bareScreen = R"(
import QtQuick
import Lumora
import Lumora.Controls
Item {
    property alias shell: controller
    property bool shown: false
    ShellController { id: controller }
    // Some text drawn before the list arrives, as the page draws its title and search box: the font's
    // first use is no part of what the list costs.
    Text { x: 24; text: "Peserta" }
    ListView {
        objectName: "tableRows"
        anchors { fill: parent; topMargin: 24; leftMargin: 24; rightMargin: 24; bottomMargin: 24 }
        model: shown ? controller.shownParticipants : controller.participants
        // The list gives each row's record (its only role), as the table reads it.
        delegate: Text { required property var record; text: record.name }
    }
}
)";

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"bare", "a plain ListView of text rows over the shell's list"},
                       {"bare-shown", "a plain ListView of text rows over the page's filtered list"},
                       {"switch", "cards, switched to the table and back"},
                       {"participants", "records", "n", "10000"},
                       {"step", "pixels scrolled a frame", "px", "120"}});
    parser.process(app);
    const bool bare = parser.isSet("bare") || parser.isSet("bare-shown");
    const bool switching = parser.isSet("switch");
    const int count = parser.value("participants").toInt();
    const qreal step = parser.value("step").toDouble();

    bench::ProbeScreen screen(bare ? bareScreen : bench::participantPageScreen, QStringLiteral("Screen.qml"));
    QQuickItem* root = screen.root();
    if (!root)
        return 1;
    QQuickWindow& window = screen.window();
    ShellController* shell = screen.shell();
    if (parser.isSet("bare-shown"))
        root->setProperty("shown", true);
    RecordFilterModel* shown = shell->shownParticipants();
    shown->setAsTable(!bare && !switching);
    QList<WindowsParticipant> records = lumora::bench::participants(count);

    enum class Phase { Empty, Filled, Scrolling, Switched } phase = Phase::Empty;
    QElapsedTimer clock;
    double firstMs = 0;
    int frames = 0;
    std::vector<double> toTable, toCards;
    bool flipped = false;
    QQuickItem* list = nullptr;
    const auto findList = [&] {
        return bench::findItem(root, [](QQuickItem* item) {
            return item->inherits("QQuickListView") &&
                   (item->objectName() == QLatin1String("tableRows") ||
                    item->objectName() == QLatin1String("participantGrid"));
        });
    };
    // Each switch is timed from setting the choice to the frame that shows it.
    const auto flip = [&] {
        flipped = true;
        clock.restart();
        shown->setAsTable(!shown->asTable());
        window.update();
    };
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [&] {
            switch (phase) {
            case Phase::Empty:
                phase = Phase::Filled;
                clock.start();
                shell->participants()->setRecords(std::move(records));
                window.update();
                return;
            case Phase::Filled:
                firstMs = clock.nsecsElapsed() / 1e6;
                list = findList();
                if (!list) {
                    std::fputs("probe: no list\n", stderr);
                    QCoreApplication::exit(1);
                    return;
                }
                if (switching) {
                    phase = Phase::Switched;
                    // A frame apart, so that each switch starts from a drawn page.
                    QTimer::singleShot(50, &app, flip);
                    return;
                }
                phase = Phase::Scrolling;
                clock.restart();
                break;
            case Phase::Scrolling:
                ++frames;
                if (list->property("atYEnd").toBool()) {
                    std::printf("first %.2f frame %.3f frames %d\n", firstMs,
                                clock.nsecsElapsed() / 1e6 / frames, frames);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                    return;
                }
                break;
            case Phase::Switched:
                // A frame drawn while waiting for the next switch counts for none.
                if (!flipped)
                    return;
                flipped = false;
                (shown->asTable() ? toTable : toCards).push_back(clock.nsecsElapsed() / 1e6);
                if (toTable.size() + toCards.size() == 4) {
                    std::sort(toTable.begin(), toTable.end());
                    std::sort(toCards.begin(), toCards.end());
                    std::printf("first %.2f totable %.2f tocards %.2f\n", firstMs, toTable.back(),
                                toCards.back());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                    return;
                }
                QTimer::singleShot(50, &app, flip);
                return;
            }
            list->setProperty("contentY", list->property("contentY").toDouble() + step);
        },
        Qt::QueuedConnection);
    window.show();
    QTimer::singleShot(600000, &app, [] { QCoreApplication::exit(2); });
    return app.exec();
}
