#pragma once

#include <QObject>
#include <QString>

class QWindow;

namespace lumora {

// Tells the user about something that happened while the console was in the background: the window is
// marked for attention (the taskbar button flashes, the dock entry asks for attention), and on Linux a
// desktop notification with one action, "Buka", is shown through the freedesktop notification service.
// Without that service (no session bus, no notification daemon) the mark on the window is all there is.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifier(QObject* parent = nullptr);
    // Withdraws a notification still shown: its action would lead to a console that is gone.
    ~DesktopNotifier() override;

    // Marks `window` (may be null) and shows `summary`. A notification of ours still shown is replaced
    // rather than stacked.
    void announce(const QString& summary, QWindow* window);

Q_SIGNALS:
    // The desktop shows the notification.
    void shown();
    // There is no notification to show: no service, or it refused.
    void unavailable();
    // The user activated our notification (clicked it or chose "Buka").
    void activated();

private Q_SLOTS:
    // The notification service's signals, for every client's notifications: only ours count.
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    void showNotification(const QString& summary);

    // The id the service gave our notification on screen; 0 for none.
    uint shownId_ = 0;
};

} // namespace lumora
