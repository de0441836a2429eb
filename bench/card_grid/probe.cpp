// One measured run: a 1280x820 window showing either the participants page (default) or, with --bare,
// a plain ListView of one Text per participant, over the same list model. The list is filled with
// `--participants N` records (default 10,000) after the first frame; the probe reports the time from
// setting the list to the next frame, then scrolls from top to bottom `--step` pixels a frame (default
// 120) and reports the mean frame time, then its peak resident memory, and exits:
//   first <ms> frame <ms> frames <n> hwm <KiB>
#include "../participants_fixture.h"
#include "../peak_memory.h"
#include "../probe_screen.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

using namespace lumora;

namespace {

const char* bareScreen = R"(
import QtQuick
import Lumora
import Lumora.Controls
Item {
    property alias shell: controller
    ShellController { id: controller }
    ListView {
        anchors { fill: parent; leftMargin: 24; rightMargin: 24; bottomMargin: 24 }
        model: controller.participants
        // Each row is handed its record, as the pages are; the text is its name.
        delegate: Text { required property participantView record; text: record.name }
    }
}
)";

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"bare", "a plain ListView of text rows"},
                       {"participants", "records", "n", "10000"},
                       {"step", "pixels scrolled a frame", "px", "120"}});
    parser.process(app);
    const bool bare = parser.isSet("bare");
    const int count = parser.value("participants").toInt();
    const qreal step = parser.value("step").toDouble();

    bench::ProbeScreen screen(bare ? bareScreen : bench::participantPageScreen, QStringLiteral("Screen.qml"));
    QQuickItem* root = screen.root();
    if (!root)
        return 1;
    QQuickWindow& window = screen.window();
    ShellController* shell = screen.shell();
    QList<WindowsParticipant> records = lumora::bench::participants(count);

    enum class Phase { Empty, Filled, Scrolling } phase = Phase::Empty;
    QElapsedTimer clock;
    double firstMs = 0;
    int frames = 0;
    QQuickItem* list = nullptr;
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
                list =
                    bench::findItem(root, [](QQuickItem* item) { return item->inherits("QQuickListView"); });
                if (!list) {
                    std::fputs("probe: no list\n", stderr);
                    QCoreApplication::exit(1);
                    return;
                }
                phase = Phase::Scrolling;
                clock.restart();
                break;
            case Phase::Scrolling:
                ++frames;
                if (list->property("atYEnd").toBool()) {
                    std::printf("first %.2f frame %.3f frames %d hwm %ld\n", firstMs,
                                clock.nsecsElapsed() / 1e6 / frames, frames,
                                lumora::bench::peakResidentKiB());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                    return;
                }
                break;
            }
            list->setProperty("contentY", list->property("contentY").toDouble() + step);
        },
        Qt::QueuedConnection);
    window.show();
    QTimer::singleShot(600000, &app, [] { QCoreApplication::exit(2); });
    return app.exec();
}
