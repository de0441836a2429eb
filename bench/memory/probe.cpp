// One measured run: a 1280x820 window with the shell's lists holding 10,000 participants (`--participants
// N`). Shows the dashboard and prints "dashboard <peak RSS KiB>" on its first frame, then shows every
// other page once, one frame each, and prints "pages <peak RSS KiB>" after the last, and exits.
#include "../participants_fixture.h"
#include "../peak_memory.h"
#include "../probe_screen.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

using namespace lumora;

namespace {

// The pages as the shell shows them, one at a time in the page frame's place.
const char* screenQml = R"(
import QtQuick
import Lumora
import Lumora.Controls
Item {
    property alias shell: controller
    property alias page: loader.source
    ShellController { id: controller }
    ShellDialogs { id: dialogs; shell: controller }
    Loader {
        id: loader
        anchors { fill: parent; leftMargin: 24; rightMargin: 24; bottomMargin: 24 }
        onSourceChanged: setSource(source, {shell: controller, dialogs: dialogs})
    }
}
)";

const QStringList pages = {
    QStringLiteral("dashboard/DashboardPage"), QStringLiteral("people/ParticipantPage"),
    QStringLiteral("review/LogbookPage"),      QStringLiteral("people/MentorPage"),
    QStringLiteral("account/ProfilePage"),     QStringLiteral("account/SummaryPage")};

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"participants", "records", "n", "10000"}});
    parser.process(app);

    bench::ProbeScreen screen(screenQml, QStringLiteral("Pages.qml"));
    QQuickItem* root = screen.root();
    if (!root)
        return 1;
    QQuickWindow& window = screen.window();
    ShellController* shell = screen.shell();
    shell->participants()->setRecords(bench::participants(parser.value("participants").toInt()));

    qsizetype shown = 0;
    auto show = [&] {
        root->setProperty("page", moduleFileUrl(QStringLiteral("%1.qml").arg(pages.at(shown))));
        window.update();
    };
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [&] {
            if (shown == 0)
                std::printf("dashboard %ld\n", bench::peakResidentKiB());
            if (++shown < pages.size()) {
                show();
                return;
            }
            std::printf("pages %ld\n", bench::peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    show();
    window.show();
    QTimer::singleShot(300000, &app, [] { QCoreApplication::exit(2); });
    return app.exec();
}
