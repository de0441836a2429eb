// One start of the console: builds the window the way main() does, prints "first <peak RSS KiB>" on
// the first frame (whatever the gate shows first) and "login <peak RSS KiB>" on the first frame that
// shows the login screen, then exits.
#include "../peak_memory.h"
#include "platform/accent_color.h"
#include "platform/system_appearance.h"
#include "qml_engine/qml_engine_setup.h"
#include "window/window_preparation.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumora"));
    lumora::AccentColor::system();
    lumora::SystemAppearance::system();
    QQmlApplicationEngine engine;
    lumora::prepareQmlEngine(engine);
    engine.load(lumora::rootComponentUrl());
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        std::fputs("probe: no window\n", stderr);
        return 1;
    }
    QTimer::singleShot(0, window, [window] { lumora::prepareMainWindow(*window); });
    bool first = true;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [window, &first] {
            if (first) {
                first = false;
                std::printf("first %ld\n", lumora::bench::peakResidentKiB());
                std::fflush(stdout);
            }
            auto* card = window->findChild<QQuickItem*>(QStringLiteral("loginCard"));
            if (!card || !card->isVisible())
                return;
            std::printf("login %ld\n", lumora::bench::peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(2); });
    return app.exec();
}
