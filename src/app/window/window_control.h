#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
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
    // The strip's geometry in window coordinates, handed to the platform's caption hit-testing (Windows
    // answers drags, double clicks and the snap-layout flyout itself from these).
    Q_PROPERTY(qreal captionHeight READ captionHeight WRITE setCaptionHeight NOTIFY geometryChanged)
    Q_PROPERTY(
        QRectF maximizeButtonRect READ maximizeButtonRect WRITE setMaximizeButtonRect NOTIFY geometryChanged)
    Q_PROPERTY(
        QRectF captionButtonsRect READ captionButtonsRect WRITE setCaptionButtonsRect NOTIFY geometryChanged)
    // True while the system tracks the pointer over the maximise button (it then owns the mouse).
    Q_PROPERTY(bool maximizeHovered READ maximizeHovered NOTIFY maximizeHoveredChanged)

public:
    explicit WindowControl(QObject* parent = nullptr);

    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);
    bool maximized() const;
    bool minimized() const;
    bool fullScreen() const;
    bool active() const { return window_ && window_->isActive(); }
    qreal captionHeight() const { return captionHeight_; }
    void setCaptionHeight(qreal height);
    QRectF maximizeButtonRect() const { return maximizeButtonRect_; }
    void setMaximizeButtonRect(const QRectF& rect);
    QRectF captionButtonsRect() const { return captionButtonsRect_; }
    void setCaptionButtonsRect(const QRectF& rect);
    bool maximizeHovered() const;

    // Restores a minimised window, otherwise minimises it.
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void toggleMaximized();
    Q_INVOKABLE void close();

signals:
    void windowChanged();
    void stateChanged();
    void activeChanged();
    void geometryChanged();
    void maximizeHoveredChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void publishGeometry();

    qreal captionHeight_ = 0;
    QRectF maximizeButtonRect_;
    QRectF captionButtonsRect_;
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
