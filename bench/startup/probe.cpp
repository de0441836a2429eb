// One start of the console (or, with --bare, of an empty Qt Quick window): builds the window the way
// main() does and exits on the first frame that shows the login screen, printing "hwm <KiB>".
#include "../peak_memory.h"
#include "accent_color.h"
#include "lumora_ui_setup.h"
#include "system_appearance.h"
#include "window_preparation.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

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
            std::printf("hwm %ld\n", lumora::bench::peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(2); });
    return app.exec();
}
