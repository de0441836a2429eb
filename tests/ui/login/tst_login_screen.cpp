// Runs tst_login_screen.qml with the Lumora module and a harness: a gate on the in-memory store
// whose service is a scripted server on 127.0.0.1.
#include "quick_test_setup.h"
#include "scripted_server.h"
#include "services/memory_store.h"
#include "session/session_gate.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtQuickTest>
#include <chrono>
#include <memory>

using namespace lumora;
using namespace std::chrono_literals;

class LoginHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(int loginRequests READ loginRequests)

public:
    LoginHarness() : server_([this](const test::RecordedRequest&) { return reply_; }) {}

    // A new gate on an empty store; the previous one goes.
    Q_INVOKABLE lumora::SessionGate* newGate() {
        delete gate_;
        gate_ = new SessionGate(std::make_shared<MemoryStore>(),
                                ApiOptions{server_.baseUrl(), 2000ms, 2000ms}, this);
        return gate_;
    }
    // How the service answers from now on.
    Q_INVOKABLE void answerWith(int status, const QString& body, int delayMs = 0) {
        reply_ = test::ScriptedReply::json(status, body.toUtf8());
        reply_.delayMs = delayMs;
    }
    Q_INVOKABLE QString lastLoginBody() const {
        const auto requests = server_.requestsTo(QStringLiteral("auth/login/"));
        return requests.isEmpty() ? QString() : QString::fromUtf8(requests.last().body);
    }
    int loginRequests() const { return server_.count(QStringLiteral("auth/login/")); }
    // The colour the window shows on screen at (x, y): the last frame it presented, not a fresh
    // render of its scene (a grab of the scene would draw the current state whether or not the
    // window ever showed it).
    Q_INVOKABLE QColor shownPixel(QQuickWindow* window, int x, int y) const {
        return window->screen()->grabWindow(window->winId()).toImage().pixelColor(x, y);
    }

private:
    test::ScriptedReply reply_ = test::ScriptedReply::json(500, {});
    test::ScriptedServer server_;
    SessionGate* gate_ = nullptr;
};

LUMORA_QUICK_TEST_MAIN(tst_login_screen, "harness", LoginHarness)
#include "tst_login_screen.moc"
