// One start of the console: builds the window the way main() does, prints "first <peak RSS KiB>" on
// the first frame (whatever the gate shows first) and "login <peak RSS KiB>" on the first frame that
// shows the login screen, then exits.
#include "../peak_memory.h"
#include "qml_engine/main_window.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumora"));
    QQmlApplicationEngine engine;
    QQuickWindow* window = lumora::loadMainWindow(engine);
    if (!window) {
        std::fputs("probe: no window\n", stderr);
        return 1;
    }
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
