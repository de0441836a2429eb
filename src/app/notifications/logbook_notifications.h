#pragma once

#include "notifications/new_logbook_watch.h"
#include "platform/desktop_notifier.h"
#include "shell/shell_controller.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// "N logbook baru menunggu review": announces the logbooks a background reload brings while the console
// is not in front (the rule is NewLogbookWatch), marks the window for attention, and opens "Review
// Logbook" in the window brought forward when the user activates the notification. One per signed-in
// shell: a new session starts with nothing seen.
class LogbookNotifications : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::ShellController* shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    // The menu's "Notifikasi logbook baru"; on by default and never stored.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit LogbookNotifications(QObject* parent = nullptr);

    ShellController* shell() const { return shell_; }
    void setShell(ShellController* shell);
    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    static QString summaryFor(int count);

Q_SIGNALS:
    void shellChanged();
    void windowChanged();
    void enabledChanged();

private:
    void onReloaded(bool silent);
    void openReview();

    QPointer<ShellController> shell_;
    QPointer<QWindow> window_;
    bool enabled_ = true;
    bool loaded_ = false;
    NewLogbookWatch watch_;
    DesktopNotifier notifier_;
};

} // namespace lumora
