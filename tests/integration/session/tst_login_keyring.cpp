// A sign-in against a scripted service through the real ApiService, stored in a real keyring; a new
// gate (the next start) restores the session from the keyring without asking for a renewal, and
// "Keluar" empties the keyring for the start after.
#include "scripted_server.h"
#include "session/login_controller.h"
#include "session/session_gate.h"
#include "test_support.h"

#include <QTest>
#include <chrono>
#include <memory>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

ScriptedReply service(const RecordedRequest& request) {
    if (request.route == QLatin1String("auth/login/"))
        return ScriptedReply::json(
            200,
            R"({"success":true,"data":{"token":"t-1","refresh_token":"r-1","expires_in":3600,)"
            R"("user":{"id":7,"name":"Rani","email":"rani@lumora.test","role":"mentor","phone":"0812"}}})");
    return ScriptedReply::json(200, R"({"success":true})");
}

} // namespace

class LoginKeyringTest : public QObject {
    Q_OBJECT

private:
    ScriptedServer server{service};

    std::unique_ptr<SessionGate> startGate() {
        auto gate = std::make_unique<SessionGate>(createPlatformStore(server.baseUrl()),
                                                  ApiOptions{server.baseUrl(), 5000ms, 5000ms});
        [&] { QTRY_VERIFY_WITH_TIMEOUT(gate->view() != SessionGate::Restoring, 10000); }();
        return gate;
    }

private Q_SLOTS:
    void signInThenRestoreThenSignOut() {
        auto first = startGate();
        QCOMPARE(first->view(), SessionGate::Login);

        LoginController login;
        login.setGate(first.get());
        login.setEmail(QStringLiteral("rani@lumora.test"));
        login.setPassword(QStringLiteral("rahasia"));
        QVERIFY(finish(login.submitAsync()).succeeded());
        QVERIFY2(!login.hasError(), qPrintable(login.errorText()));
        QTRY_COMPARE(first->view(), SessionGate::Shell);
        const AppSession signedIn = *first->session();
        first.reset();

        // The next start: the keyring's session is fresh, so no renewal is asked for.
        auto second = startGate();
        QCOMPARE(second->view(), SessionGate::Shell);
        QCOMPARE(server.count(QStringLiteral("auth/refresh/")), 0);
        QCOMPARE(second->session()->accessToken(), std::optional<QString>(QStringLiteral("t-1")));
        QCOMPARE(second->session()->refreshToken(), std::optional<QString>(QStringLiteral("r-1")));
        QCOMPARE(second->session()->user(), signedIn.user());
        QCOMPARE(second->session()->user().phoneNumber(), std::optional<QString>(QStringLiteral("0812")));

        QVERIFY(finish(second->logout()).succeeded());
        QCOMPARE(second->view(), SessionGate::Login);
        QTRY_COMPARE(server.count(QStringLiteral("auth/logout/")), 1);
        second.reset();

        auto third = startGate();
        QCOMPARE(third->view(), SessionGate::Login);
        QCOMPARE(server.count(QStringLiteral("auth/refresh/")), 0);
    }
};

QTEST_GUILESS_MAIN(LoginKeyringTest)
#include "tst_login_keyring.moc"
