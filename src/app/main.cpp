#include "platform/accent_color.h"
#include "platform/system_appearance.h"
#include "qml_engine/qml_engine_setup.h"
#include "window/window_preparation.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    // Desktops match the window to the installed desktop entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("id.lumora.console"));

    // The accent and the light/dark setting are read before the root is built, so that the first frame
    // already wears the system's colours.
    lumora::AccentColor::system();
    lumora::SystemAppearance::system();

    QQmlApplicationEngine engine;
    lumora::prepareQmlEngine(engine);
    engine.load(lumora::rootComponentUrl());
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        std::fputs("Lumora: the main window could not be built\n", stderr);
        return 1;
    }
    // The window is prepared once the event loop runs; start-up does not wait for it.
    QTimer::singleShot(0, window, [window] { lumora::prepareMainWindow(*window); });
    // The window shows what went wrong; the process still ends with a failure.
    const QObject* gate = window->findChild<QObject*>(QStringLiteral("gateLoader"));
    if (gate && gate->findChild<QObject*>(QStringLiteral("loadFailure"))) {
        std::fputs("Lumora: the session gate could not be loaded (a QML module is missing)\n", stderr);
        app.exec();
        return 1;
    }
    return app.exec();
}
