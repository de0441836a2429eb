// One start of the console (or, with --bare, of an empty Qt Quick window): builds the window the way
// main() does and exits on the first frame that shows the login screen, printing "hwm <KiB>".
#include "accent_color.h"
#include "lumora_ui_setup.h"
#include "system_appearance.h"
#include "window_preparation.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

long peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const bool bare = app.arguments().contains(QStringLiteral("--bare"));
    QQmlApplicationEngine engine;
    if (bare) {
        engine.loadData("import QtQuick\nimport QtQuick.Window\n"
                        "Window { width: 1280; height: 820; visible: true; color: \"#F3F3F3\" }");
    } else {
        lumora::AccentColor::system();
        lumora::SystemAppearance::system();
        lumora::prepareQmlEngine(engine);
        engine.load(lumora::rootComponentUrl());
    }
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        std::fputs("probe: no window\n", stderr);
        return 1;
    }
    if (!bare)
        QTimer::singleShot(0, window, [window] { lumora::prepareMainWindow(*window); });
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [window, bare] {
            // The gate shows a ring first; the login screen's frame is the one that counts.
            if (!bare) {
                auto* card = window->findChild<QQuickItem*>(QStringLiteral("loginCard"));
                if (!card || !card->isVisible())
                    return;
            }
            std::printf("hwm %ld\n", peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(2); });
    return app.exec();
}
