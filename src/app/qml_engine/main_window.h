#pragma once

class QQmlApplicationEngine;
class QQuickWindow;

namespace lumora {

// Builds the console's main window in `engine` as the console starts: the system's accent and light/dark
// setting read before the root is built (so that the first frame already wears them), the engine
// prepared, the root loaded, and the window prepared once the event loop runs (start-up does not wait
// for it). None when the root could not be built.
QQuickWindow* loadMainWindow(QQmlApplicationEngine& engine);

// Whether the window shows that its session gate could not be loaded (a QML module is missing).
bool gateFailedToLoad(const QQuickWindow& window);

} // namespace lumora
