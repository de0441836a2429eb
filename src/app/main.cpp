#include "qml_engine/main_window.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    // Desktops match the window to the installed desktop entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("id.lumora.console"));

    QQmlApplicationEngine engine;
    QQuickWindow* window = lumora::loadMainWindow(engine);
    if (!window) {
        std::fputs("Lumora: the main window could not be built\n", stderr);
        return 1;
    }
    // The window shows what went wrong; the process still ends with a failure.
    if (lumora::gateFailedToLoad(*window)) {
        std::fputs("Lumora: the session gate could not be loaded (a QML module is missing)\n", stderr);
        app.exec();
        return 1;
    }
    return app.exec();
}
