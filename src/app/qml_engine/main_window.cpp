/*
 * Loads the root QML component into an engine, hands back its window, and reads from the object
 * tree whether the session gate failed.
 */
#include "qml_engine/main_window.h"

#include "platform/accent_color.h"
#include "platform/system_appearance.h"
#include "qml_engine/qml_engine_setup.h"
#include "window/window_preparation.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

namespace lumora {

QQuickWindow* loadMainWindow(QQmlApplicationEngine& engine) {
    AccentColor::system();
    SystemAppearance::system();
    prepareQmlEngine(engine);
    engine.load(rootComponentUrl());
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    // The window is the timer's context object, so the preparation is dropped if the window is
    // destroyed before the event loop gets to it.
    if (window)
        QTimer::singleShot(0, window, [window] { prepareMainWindow(*window); });
    return window;
}

bool gateFailedToLoad(const QQuickWindow& window) {
    const QObject* gate = window.findChild<QObject*>(QStringLiteral("gateLoader"));
    return gate && gate->findChild<QObject*>(QStringLiteral("loadFailure"));
}

} // namespace lumora
