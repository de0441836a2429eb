/*
 * Links the caption strip to a window in both directions. WindowControl keeps the strip's geometry
 * and copies it onto the window as dynamic properties, where native code can read it; hover comes
 * back the same way, as a property change caught by an event filter. Window state is never cached:
 * the getters ask the window each time, and the signals only say when to ask again.
 * CaptionDragArea works separately from mouse events and shares just the free toggleMaximized with
 * WindowControl.
 */
#include "window/window_control.h"

#include <QDynamicPropertyChangeEvent>
#include <QMouseEvent>
#include <QQuickWindow>

namespace lumora {

void toggleMaximized(QWindow& window) {
    if (window.windowStates() & Qt::WindowMaximized)
        window.showNormal();
    else
        window.showMaximized();
}

WindowControl::WindowControl(QObject* parent) : QObject(parent) {}

void WindowControl::setWindow(QWindow* window) {
    if (window == window_)
        return;
    // The old window must be let go before window_ changes, or its state changes would still be
    // signalled as the new one's. On the first call both connections are empty and disconnecting
    // them does nothing.
    disconnect(stateConnection_);
    disconnect(activeConnection_);
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window) {
        window->installEventFilter(this);
        // Geometry set while there was no window was only stored, so it is handed over here; the
        // properties may therefore be set in any order.
        publishGeometry();
        stateConnection_ = connect(window, &QWindow::windowStateChanged, this, &WindowControl::stateChanged);
        activeConnection_ = connect(window, &QWindow::activeChanged, this, &WindowControl::activeChanged);
    }
    emit windowChanged();
    // Emitted for a null window too: the state getters then answer false, and bindings must drop
    // the old window's values.
    emit stateChanged();
    emit activeChanged();
}

void WindowControl::setCaptionHeight(qreal height) {
    // The comparison is relative, so against the initial 0 only an exact 0 counts as equal and the
    // first real height gets through.
    if (qFuzzyCompare(height, captionHeight_))
        return;
    captionHeight_ = height;
    publishGeometry();
    emit geometryChanged();
}

void WindowControl::setMaximizeButtonRect(const QRectF& rect) {
    if (rect == maximizeButtonRect_)
        return;
    maximizeButtonRect_ = rect;
    publishGeometry();
    emit geometryChanged();
}

void WindowControl::setCaptionButtonsRect(const QRectF& rect) {
    if (rect == captionButtonsRect_)
        return;
    captionButtonsRect_ = rect;
    publishGeometry();
    emit geometryChanged();
}

// The property names are a contract with the Windows hit-testing, which looks them up by the same
// strings; renaming one here alone would make it read an empty value.
void WindowControl::publishGeometry() {
    if (!window_)
        return;
    window_->setProperty("lumoraCaptionHeight", captionHeight_);
    window_->setProperty("lumoraMaximizeButtonRect", maximizeButtonRect_);
    window_->setProperty("lumoraCaptionButtonsRect", captionButtonsRect_);
}

bool WindowControl::maximizeHovered() const {
    return window_ && window_->property("lumoraMaximizeHovered").toBool();
}

// The event arrives after the property has its new value, so listeners of the signal read the
// current one. It is only observed, and goes on to the base class.
bool WindowControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "lumoraMaximizeHovered")
        emit maximizeHoveredChanged();
    return QObject::eventFilter(watched, event);
}

bool WindowControl::maximized() const {
    return window_ && (window_->windowStates() & Qt::WindowMaximized);
}
bool WindowControl::minimized() const {
    return window_ && (window_->windowStates() & Qt::WindowMinimized);
}
bool WindowControl::fullScreen() const {
    return window_ && (window_->windowStates() & Qt::WindowFullScreen);
}

void WindowControl::minimize() {
    if (!window_)
        return;
    if (minimized()) {
        // Clears just the minimised flag: a window that is minimised and maximised comes back
        // maximised, which showNormal() would undo.
        window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
        window_->requestActivate();
    } else {
        window_->showMinimized();
    }
}

void WindowControl::toggleMaximized() {
    // The qualification is needed because the member of the same name hides the free function.
    if (window_)
        lumora::toggleMaximized(*window_);
}

void WindowControl::close() {
    if (window_)
        window_->close();
}

CaptionDragArea::CaptionDragArea(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void CaptionDragArea::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    moveAsked_ = false;
    event->accept();
}

void CaptionDragArea::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!pressed_ || moveAsked_ || !window())
        return;
    if (window()->windowStates() & Qt::WindowFullScreen)
        return;
    // Set before the request, so one press asks for at most one native move, even when the window
    // manager declines it.
    moveAsked_ = true;
    // The window manager owns the pointer from here; no release reaches us on most platforms.
    pressed_ = false;
    emit moveRequested(window()->startSystemMove());
}

void CaptionDragArea::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = false;
    event->accept();
}

// Dropping pressed_ keeps a small movement during the second click from starting a drag of the
// window just toggled.
void CaptionDragArea::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    pressed_ = false;
    if (!window() || (window()->windowStates() & Qt::WindowFullScreen))
        return;
    toggleMaximized(*window());
    emit maximizeToggled();
}

} // namespace lumora
