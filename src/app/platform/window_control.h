#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The caption strip's view of the main window: its state for the caption buttons and the operations
// behind them. The state follows the window, also when the platform changes it (snap, keyboard).
class WindowControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool maximized READ maximized NOTIFY stateChanged)
    Q_PROPERTY(bool minimized READ minimized NOTIFY stateChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY stateChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    explicit WindowControl(QObject* parent = nullptr);

    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);
    bool maximized() const;
    bool minimized() const;
    bool fullScreen() const;
    bool active() const { return window_ && window_->isActive(); }

    // Restores a minimised window, otherwise minimises it.
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void toggleMaximized();
    Q_INVOKABLE void close();

signals:
    void windowChanged();
    void stateChanged();
    void activeChanged();

private:
    QPointer<QWindow> window_;
    QMetaObject::Connection stateConnection_;
    QMetaObject::Connection activeConnection_;
};

// Maximises a normal window and brings a maximised one back to its normal size.
void toggleMaximized(QWindow& window);

// The caption's drag area. A press alone does nothing, so that a double click can still reach the
// window; the first move after a press hands the drag to the window manager (never in full screen).
// The double click toggles maximised and restored.
class CaptionDragArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CaptionDragArea(QQuickItem* parent = nullptr);

signals:
    // A native move was asked for; `started` tells whether the window manager took it.
    void moveRequested(bool started);
    void maximizeToggled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    bool moveAsked_ = false;
};

} // namespace lumora
