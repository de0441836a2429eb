// One measured run: a 1280x820 window with the shell's lists holding 10,000 participants (`--participants
// N`). Shows the dashboard and prints "dashboard <peak RSS KiB>" on its first frame, then shows every
// other page once, one frame each, and prints "pages <peak RSS KiB>" after the last, and exits.
#include "../participants_fixture.h"
#include "../peak_memory.h"
#include "lumora_ui_setup.h"
#include "shell_controller.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace lumora;

namespace {

// The pages as the shell shows them, one at a time in the page frame's place.
const char* screen = R"(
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

    QQmlEngine engine;
    prepareQmlEngine(engine);
    QQmlComponent component(&engine);
    component.setData(screen, QUrl(QStringLiteral("qrc:/bench/Pages.qml")));
    std::unique_ptr<QObject> object(component.create());
    auto* root = qobject_cast<QQuickItem*>(object.get());
    if (!root) {
        std::fprintf(stderr, "probe: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(1280, 820);
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(1280, 820));
    auto* shell = root->property("shell").value<ShellController*>();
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
    const int status = app.exec();
    object.reset();
    return status;
}
