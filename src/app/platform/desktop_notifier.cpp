#include "platform/desktop_notifier.h"

#include <QWindow>

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>
#endif

namespace lumora {

#ifndef Q_OS_WIN
namespace {

constexpr auto kService = "org.freedesktop.Notifications";
constexpr auto kPath = "/org/freedesktop/Notifications";
constexpr auto kInterface = "org.freedesktop.Notifications";
// The action a click on the notification's body invokes; its label is what servers that draw buttons
// show.
constexpr auto kDefaultAction = "default";
constexpr int kCallTimeoutMs = 5000;

} // namespace
#endif

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {
#ifndef Q_OS_WIN
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint, uint)));
    }
#endif
}

DesktopNotifier::~DesktopNotifier() {
#ifndef Q_OS_WIN
    if (shownId_ == 0)
        return;
    QDBusMessage close = QDBusMessage::createMethodCall(kService, kPath, kInterface, "CloseNotification");
    close << shownId_;
    QDBusConnection::sessionBus().send(close);
#endif
}

void DesktopNotifier::announce(const QString& summary, QWindow* window) {
    // 0: until the user turns to the window, however long that takes.
    if (window)
        window->alert(0);
    showNotification(summary);
}

#ifdef Q_OS_WIN
// A Windows toast needs the application registered with the shell (an AppUserModelID on its Start menu
// shortcut, and a COM activator for the click); the installer does not register one yet, so on Windows
// the flashing taskbar button is the announcement.
void DesktopNotifier::showNotification(const QString&) {
    Q_EMIT unavailable();
}

void DesktopNotifier::onActionInvoked(uint, const QString&) {}
void DesktopNotifier::onNotificationClosed(uint, uint) {}
#else
void DesktopNotifier::showNotification(const QString& summary) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Q_EMIT unavailable();
        return;
    }
    QVariantMap hints;
    // Lets the server show the console's icon and group its notifications.
    if (const QString entry = QGuiApplication::desktopFileName(); !entry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), entry);
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
    notify << QStringLiteral("Lumora") << shownId_ << QString() << summary << QString()
           << QStringList{QLatin1String(kDefaultAction), QStringLiteral("Buka")} << hints << qint32(-1);
    // Asynchronous: a notification daemon that hangs must not hold the console's window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError() || reply.value() == 0) {
            Q_EMIT unavailable();
            return;
        }
        shownId_ = reply.value();
        Q_EMIT shown();
    });
}

void DesktopNotifier::onActionInvoked(uint id, const QString& actionKey) {
    if (id != 0 && id == shownId_ && actionKey == QLatin1String(kDefaultAction))
        Q_EMIT activated();
}

void DesktopNotifier::onNotificationClosed(uint id, uint) {
    if (id == shownId_)
        shownId_ = 0;
}
#endif

} // namespace lumora
