/*
 * Connects a shell's reloads to desktop notifications. A reload passes the shell's records to the
 * watch, which answers with the number to announce, and a count above zero becomes one
 * notification. Activating it comes back through the notifier to openReview. The watch and the
 * loaded flag describe one shell, so both start over when the shell changes.
 */
#include "notifications/logbook_notifications.h"

#include <utility>

namespace lumora {

LogbookNotifications::LogbookNotifications(QObject* parent) : QObject(parent) {
    connect(&notifier_, &DesktopNotifier::activated, this, &LogbookNotifications::openReview);
}

void LogbookNotifications::setShell(ShellController* shell) {
    if (shell_ == shell)
        return;
    // Without this the former shell's reloads would still reach onReloaded, which reads whichever
    // shell is current.
    if (shell_)
        disconnect(shell_, nullptr, this, nullptr);
    shell_ = shell;
    watch_ = NewLogbookWatch();
    loaded_ = false;
    if (shell_) {
        connect(shell_, &ShellController::reloaded, this, &LogbookNotifications::onReloaded);
        // A shell that has already loaded: what it shows is what this session starts from.
        if (shell_->updatedAt().isValid())
            onReloaded(false);
    }
    Q_EMIT shellChanged();
}

void LogbookNotifications::setWindow(QWindow* window) {
    if (window_ == window)
        return;
    window_ = window;
    Q_EMIT windowChanged();
}

void LogbookNotifications::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Q_EMIT enabledChanged();
}

QString LogbookNotifications::summaryFor(int count) {
    return QStringLiteral("%1 logbook baru menunggu review").arg(count);
}

void LogbookNotifications::onReloaded(bool silent) {
    // exchange returns the flag's former value, so `first` is true for one call per shell and
    // false after it.
    const NewLogbookWatch::Reload reload{.first = !std::exchange(loaded_, true),
                                         .silent = silent,
                                         .windowActive = window_ && window_->isActive(),
                                         .enabled = enabled_};
    if (const int count = watch_.update(shell_->logbooks()->records(), reload); count > 0)
        notifier_.announce(summaryFor(count), window_);
}

void LogbookNotifications::openReview() {
    if (window_) {
        // Clearing only the minimized bit lets a maximized window come back maximized.
        window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
        window_->show();
        window_->raise();
        window_->requestActivate();
    }
    if (!shell_)
        return;
    const QList<Destination> entries = shell_->destinations();
    // The index is looked up by page; with no Logbooks entry the selection stays as it is.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].page == ShellController::Logbooks) {
            shell_->setSelectedIndex(int(i));
            return;
        }
    }
}

} // namespace lumora
