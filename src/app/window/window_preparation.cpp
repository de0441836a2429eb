/*
 * Turns the window the platform supplies into the visible, focused main window. Frame, state, size
 * and position are all settled before show(), so it does not appear in one place and then jump.
 * The screens are copied into plain DisplayGeometry values, which leaves the placement arithmetic
 * free of QScreen.
 */
#include "window/window_preparation.h"

#include "window/window_placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>

namespace lumora {

namespace {

void centreOnPointerDisplay(QWindow& window) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<DisplayGeometry> displays;
    qsizetype primary = 0;
    for (QScreen* screen : screens) {
        // The size before the append is the index this screen is about to get.
        if (screen == QGuiApplication::primaryScreen())
            primary = displays.size();
        const QRect visible = screen->availableGeometry();
        displays.append({screen->geometry(), visible.topLeft(), visible.size()});
    }
    window.setPosition(
        centredWindowPosition(displays, primary, QCursor::pos(), window.size(), window.position()));
}

} // namespace

void prepareMainWindow(QWindow& window) {
    installCaptionFrame(window);
    // A platform may hand the window over full screen, maximised or minimised: start from a normal one.
    if (window.windowStates() != Qt::WindowNoState)
        window.setWindowStates(Qt::WindowNoState);
    window.resize(layout::startWindowSize);
    // Has to follow the resize, because centring reads window.size().
    centreOnPointerDisplay(window);
    window.setMinimumSize(layout::minimumWindowSize);
    if (auto* quick = qobject_cast<QQuickWindow*>(&window))
        quick->setColor(QColor::fromRgba(kWindowBackground));
    window.setTitle(QStringLiteral("Lumora"));
    window.show();
    window.raise();
    window.requestActivate();
}

#ifndef Q_OS_WIN
// Windows builds take their definition from window_preparation_win.cpp.
void installCaptionFrame(QWindow& window) {
    window.setFlag(Qt::FramelessWindowHint, true);
}
#endif

} // namespace lumora
