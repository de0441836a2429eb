// Runs the tst_*.qml files here with the Lumora module and a harness: a gate signed in on the
// in-memory store, whose service is a scripted server on 127.0.0.1 with answers set per route.
#include "quick_test_setup.h"
#include "scripted_server.h"
#include "services/memory_store.h"
#include "session/session_gate.h"

#include <QDateTime>
#include <QHash>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <algorithm>
#include <chrono>
#include <memory>

using namespace lumora;
using namespace std::chrono_literals;

class AccountHarness : public QObject {
    Q_OBJECT

public:
    AccountHarness() : server_([this](const test::RecordedRequest& request) { return replyTo(request); }) {}

    // A gate signed in with a fresh token as the user (its stored JSON); scripted answers are reset to
    // an empty success everywhere. The previous gate goes.
    Q_INVOKABLE lumora::SessionGate* signIn(const QString& userJson) {
        replies_.clear();
        counted_ = server_.requests().size();
        store_ = std::make_shared<MemoryStore>();
        store_->setValue(SessionService::userKey, userJson);
        store_->setValue(SessionService::tokenKey, QStringLiteral("token-1"));
        store_->setValue(SessionService::refreshTokenKey, QStringLiteral("refresh-1"));
        store_->setValue(SessionService::expiresAtKey, QDateTime::currentDateTime().addSecs(3600).toString(
                                                           QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        return startGate();
    }
    // The next start: a new gate on the same store.
    Q_INVOKABLE lumora::SessionGate* restart() { return startGate(); }
    // How the service answers `route` (relative to the base path) from now on.
    Q_INVOKABLE void answer(const QString& route, int status, const QString& body, int delayMs = 0) {
        test::ScriptedReply reply = test::ScriptedReply::json(status, body.toUtf8());
        reply.delayMs = delayMs;
        replies_.insert(route, reply);
    }
    // Requests to `route` since the last signIn().
    Q_INVOKABLE int requests(const QString& route) const {
        const auto all = server_.requests().mid(counted_);
        return int(std::count_if(all.begin(), all.end(),
                                 [&](const auto& request) { return request.route == route; }));
    }
    // How many objects named `name` live under `parent` (QML's findChild finds only the first).
    Q_INVOKABLE int countNamed(QObject* parent, const QString& name) const {
        return parent ? int(parent->findChildren<QObject*>(name).size()) : 0;
    }
    Q_INVOKABLE QString storedUser() const {
        return store_ ? store_->value(SessionService::userKey).value_or(QString()) : QString();
    }

private:
    SessionGate* startGate() {
        delete gate_;
        gate_ = new SessionGate(store_, ApiOptions{server_.baseUrl(), 2000ms, 2000ms}, this);
        return gate_;
    }
    test::ScriptedReply replyTo(const test::RecordedRequest& request) const {
        return replies_.value(request.route, test::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    }

    test::ScriptedServer server_;
    QHash<QString, test::ScriptedReply> replies_;
    std::shared_ptr<MemoryStore> store_;
    SessionGate* gate_ = nullptr;
    qsizetype counted_ = 0;
};

LUMORA_QUICK_TEST_MAIN(tst_ui_account, "harness", AccountHarness)
#include "tst_ui_account.moc"
