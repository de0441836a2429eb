// The desktop notification through a real D-Bus session bus: a stand-in for the desktop's notification
// service, registered by this process on a connection of its own, records what the console asks and
// answers with the user's click. Also the whole path from a shell's background reload to the "Review
// Logbook" page, and a desktop without the service.
#include "gate_test_support.h"
#include "notifications/logbook_notifications.h"
#include "platform/desktop_notifier.h"
#include "session/session_gate.h"
#include "shell/shell_controller.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace lumora;
using namespace lumora::test;
using namespace Qt::StringLiterals;

namespace {

const auto serviceName = u"org.freedesktop.Notifications"_s;
const auto servicePath = u"/org/freedesktop/Notifications"_s;

// What a notification daemon does, as far as the console uses it.
class StandInNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QStringList actions;
        QVariantMap hints;
    };

    QList<Call> calls;
    QList<uint> closed;

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString&, const QString& summary,
                const QString&, const QStringList& actions, const QVariantMap& hints, int) {
        calls.append({appName, replacesId, summary, actions, hints});
        return replacesId != 0 ? replacesId : nextId_++;
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {u"actions"_s, u"body"_s}; }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    uint nextId_ = 41;
};

// The stand-in, serving on its own connection for as long as it lives.
class StandInService {
public:
    StandInService() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)) {
        registered_ =
            bus_.registerObject(servicePath, &service,
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
            bus_.registerService(serviceName);
    }
    ~StandInService() {
        bus_.unregisterService(serviceName);
        bus_.unregisterObject(servicePath);
        QDBusConnection::disconnectFromBus(connectionName);
    }
    bool registered() const { return registered_; }

    StandInNotifications service;

private:
    static constexpr auto connectionName = "stand-in-notifications";
    QDBusConnection bus_;
    bool registered_ = false;
};

// A marker through the bus: the notifier hears the service's signals on the console's connection, which
// hands on one message completely before the next. Once this probe has heard another client's
// notification close after the signals a test sent, the notifier has handled those signals.
class BusMarker : public QObject {
    Q_OBJECT
public:
    static constexpr uint markerId = 999;

    BusMarker() {
        QDBusConnection::sessionBus().connect(serviceName, servicePath, serviceName, u"NotificationClosed"_s,
                                              this, SLOT(onClosed(uint, uint)));
    }
    bool passThrough(StandInNotifications& service) {
        QSignalSpy passed(this, &BusMarker::passed);
        Q_EMIT service.NotificationClosed(markerId, 3);
        return passed.wait(5000);
    }

Q_SIGNALS:
    void passed();

private Q_SLOTS:
    void onClosed(uint id, uint) {
        if (id == markerId)
            Q_EMIT passed();
    }
};

const QString logbooksRoute = u"logbook/assigned/"_s;

QByteArray logbooksAnswer(const QList<int>& waiting) {
    QByteArray entries = R"({"id":1,"title":"Dinilai","review_status":"DINILAI"})";
    for (int id : waiting)
        entries += R"(,{"id":)" + QByteArray::number(id) + R"(,"review_status":"PENDING_REVIEW"})";
    return R"({"data":{"logbooks":[)" + entries + "]}}";
}

// A signed-in mentor's shell against a scripted service whose waiting logbooks the test chooses.
struct MentorShell {
    MentorShell()
        : server([this](const RecordedRequest& request) {
              if (request.route == logbooksRoute)
                  return ScriptedReply::json(200, logbooksAnswer(waiting));
              return ScriptedReply::json(200, R"({"data":{}})");
          }) {
        storeSession(*store, "mentor", u"token-1"_s, 3600);
        gate = std::make_unique<SessionGate>(store, optionsFor(server.baseUrl()));
        QTRY_VERIFY(gate->view() != SessionGate::Restoring);
        drainEvents();
    }

    QList<int> waiting;
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    ScriptedServer server;
    std::unique_ptr<SessionGate> gate;
};

// A call from the console's connection to the stand-in, answered: whatever the console sent it before
// has been handled.
bool pingStandIn() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(serviceName, servicePath, serviceName, u"GetCapabilities"_s);
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(call, 5000));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    return (watcher.isFinished() || finished.wait(5000)) && !watcher.isError();
}

bool reloadSilently(ShellController& shell) {
    QSignalSpy reloaded(&shell, &ShellController::reloaded);
    shell.reload(true);
    return reloaded.wait(5000) && reloaded.first().first().toBool();
}

} // namespace

class DesktopNotifierTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 "run on a private session bus (with-session-bus.sh)");
    }

    // Our notification as the daemon receives it; of the actions the daemon reports, only the default
    // one of our own notification opens the console.
    void notifyAndActivate() {
        StandInService standIn;
        QVERIFY(standIn.registered());
        DesktopNotifier notifier;
        QSignalSpy shown(&notifier, &DesktopNotifier::shown);
        QSignalSpy activated(&notifier, &DesktopNotifier::activated);
        QSignalSpy unavailable(&notifier, &DesktopNotifier::unavailable);

        notifier.announce(u"3 logbook baru menunggu review"_s, nullptr);
        QVERIFY(shown.wait(5000));
        QCOMPARE(standIn.service.calls.size(), 1);
        const StandInNotifications::Call call = standIn.service.calls.first();
        QCOMPARE(call.appName, u"Lumora"_s);
        QCOMPARE(call.replacesId, 0u);
        QCOMPARE(call.summary, u"3 logbook baru menunggu review"_s);
        QCOMPARE(call.actions, (QStringList{u"default"_s, u"Buka"_s}));

        BusMarker marker;
        // Another client's notification, and another action of ours: nothing.
        Q_EMIT standIn.service.ActionInvoked(7, u"default"_s);
        Q_EMIT standIn.service.ActionInvoked(41, u"other"_s);
        Q_EMIT standIn.service.ActionInvoked(41, u"default"_s);
        QVERIFY(marker.passThrough(standIn.service));
        QCOMPARE(activated.size(), 1);
        QCOMPARE(unavailable.size(), 0);
    }

    // A newer announcement replaces ours while it is shown; once the daemon has closed it, its actions
    // are stale and the next one is a new notification. Going away withdraws the one shown.
    void replaceCloseAndWithdraw() {
        StandInService standIn;
        QVERIFY(standIn.registered());
        auto notifier = std::make_unique<DesktopNotifier>();
        QSignalSpy shown(notifier.get(), &DesktopNotifier::shown);
        QSignalSpy activated(notifier.get(), &DesktopNotifier::activated);

        notifier->announce(u"1 logbook baru menunggu review"_s, nullptr);
        QVERIFY(shown.wait(5000));
        notifier->announce(u"2 logbook baru menunggu review"_s, nullptr);
        QVERIFY(shown.wait(5000));
        QCOMPARE(standIn.service.calls.at(1).replacesId, 41u);

        BusMarker marker;
        Q_EMIT standIn.service.NotificationClosed(41, 2);
        Q_EMIT standIn.service.ActionInvoked(41, u"default"_s);
        QVERIFY(marker.passThrough(standIn.service));
        notifier->announce(u"1 logbook baru menunggu review"_s, nullptr);
        QVERIFY(shown.wait(5000));
        QCOMPARE(standIn.service.calls.at(2).replacesId, 0u);
        QCOMPARE(activated.size(), 0);

        notifier.reset();
        QTRY_COMPARE(standIn.service.closed, QList<uint>{42});
    }

    // No daemon on the bus: the window is still marked, the console goes on, and nothing activates.
    void serviceAbsent() {
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(serviceName));
        QWindow window;
        DesktopNotifier notifier;
        QSignalSpy unavailable(&notifier, &DesktopNotifier::unavailable);
        QSignalSpy shown(&notifier, &DesktopNotifier::shown);
        notifier.announce(u"1 logbook baru menunggu review"_s, &window);
        QVERIFY(unavailable.wait(5000));
        QCOMPARE(shown.size(), 0);
    }

    // From the shell: the session's first load and the logbooks the user has seen announce nothing;
    // a background reload with new ones while the window is elsewhere does, and activating it brings
    // the window forward on "Review Logbook".
    void shellToReviewPage() {
        StandInService standIn;
        QVERIFY(standIn.registered());
        MentorShell mentor;
        mentor.waiting = {2, 3};
        QWindow window;
        LogbookNotifications notifications;
        notifications.setWindow(&window);
        ShellController shell(mentor.gate.get(), std::chrono::minutes(10));
        notifications.setShell(&shell);
        QSignalSpy firstLoad(&shell, &ShellController::reloaded);
        QVERIFY(firstLoad.wait(5000));
        QCOMPARE(firstLoad.first().first().toBool(), false);

        // Known ones only.
        QVERIFY(reloadSilently(shell));
        // Switched off: seen, never announced.
        mentor.waiting = {2, 3, 4};
        notifications.setEnabled(false);
        QVERIFY(reloadSilently(shell));
        notifications.setEnabled(true);
        mentor.waiting = {3, 4, 5, 6};
        QVERIFY(reloadSilently(shell));
        QTRY_COMPARE(standIn.service.calls.size(), 1);
        QCOMPARE(standIn.service.calls.first().summary, u"2 logbook baru menunggu review"_s);
        QVERIFY(!window.isVisible());
        QCOMPARE(shell.currentPage(), ShellController::Dashboard);

        Q_EMIT standIn.service.ActionInvoked(41, u"default"_s);
        QTRY_COMPARE(shell.currentPage(), ShellController::Logbooks);
        QVERIFY(window.isVisible());
        QTRY_VERIFY(window.isActive());

        // In front: the new one is on screen, no notification.
        mentor.waiting = {3, 4, 5, 6, 7};
        QVERIFY(reloadSilently(shell));
        QVERIFY(pingStandIn());
        QCOMPARE(standIn.service.calls.size(), 1);
    }
};

QTEST_MAIN(DesktopNotifierTest)
#include "tst_desktop_notifier.moc"
