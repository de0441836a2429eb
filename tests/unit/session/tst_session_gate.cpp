// The session gate against a scripted service and the in-memory store: the view it chooses at
// start, the store's announcements, sign-out, profile changes and removal.
#include "gate_test_support.h"
#include "session/session_gate.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

using namespace lumora;
using namespace lumora::test;

namespace {

const QString newToken = QStringLiteral("token-2");

QByteArray renewalAnswer(const QByteArray& role = "mentor") {
    return R"({"success":true,"data":{"token":"token-2","refresh_token":"refresh-2","expires_in":3600,"user":)" +
           userJson(role) + "}}";
}

// A service that renews every refresh token and accepts every sign-out.
ScriptedReply renewingService(const RecordedRequest& request) {
    if (request.route == QLatin1String("auth/refresh/"))
        return ScriptedReply::json(200, renewalAnswer());
    return ScriptedReply::json(200, R"({"success":true})");
}

struct Harness {
    explicit Harness(ScriptedServer::Handler handler = renewingService) : server(std::move(handler)) {}

    std::unique_ptr<SessionGate> start(std::optional<QUrl> baseUrl = std::nullopt) {
        return std::make_unique<SessionGate>(store, optionsFor(baseUrl.value_or(server.baseUrl())));
    }
    // Waits until the gate has left the progress ring.
    static void settle(SessionGate& gate) {
        QTRY_VERIFY(gate.view() != SessionGate::Restoring);
        drainEvents();
    }
    int renewals() const { return server.count(QStringLiteral("auth/refresh/")); }

    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    ScriptedServer server;
};

AppUser mentor(const QString& name = QStringLiteral("Sari")) {
    return AppUser(7, name, QStringLiteral("sari@lumora.test"), UserRole::mentor);
}

} // namespace

class SessionGateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A session ended in a test is told to the service in the background; the gate's end aborts that,
    // and the aborted work finishes from the event loop: let it, before the next test or the exit.
    void cleanup() { drainEvents(); }

    void emptyStoreShowsRingThenLogin() {
        Harness h;
        auto gate = h.start();
        QCOMPARE(gate->view(), SessionGate::Restoring);
        QSignalSpy views(gate.get(), &SessionGate::viewChanged);
        Harness::settle(*gate);
        QCOMPARE(gate->view(), SessionGate::Login);
        QCOMPARE(views.count(), 1);
        QVERIFY(h.server.requests().isEmpty());
    }

    // Stored sessions at start: which view, whether the service is asked, what the store keeps.
    void startWithStoredSession_data() {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<qint64>("expiresIn");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("renewals");
        QTest::addColumn<QString>("token");
        QTest::addRow("fresh mentor") << QByteArray("mentor") << qint64(3600) << int(SessionGate::Shell) << 0
                                      << QStringLiteral("token-1");
        QTest::addRow("fresh admin (numeric role)")
            << QByteArray("1") << qint64(3600) << int(SessionGate::Shell) << 0 << QStringLiteral("token-1");
        QTest::addRow("fresh peserta") << QByteArray("peserta") << qint64(3600) << int(SessionGate::Login)
                                       << 0 << QStringLiteral("token-1");
        QTest::addRow("stale guru") << QByteArray("guru_pendamping") << qint64(30) << int(SessionGate::Shell)
                                    << 1 << newToken;
    }
    void startWithStoredSession() {
        QFETCH(QByteArray, role);
        QFETCH(qint64, expiresIn);
        QFETCH(int, view);
        QFETCH(int, renewals);
        QFETCH(QString, token);
        Harness h([&](const RecordedRequest& request) {
            return request.route == QLatin1String("auth/refresh/")
                       ? ScriptedReply::json(200, renewalAnswer(role))
                       : ScriptedReply::json(404, {});
        });
        storeSession(*h.store, role, QStringLiteral("token-1"), expiresIn);
        const auto stored = h.store->entries();
        auto gate = h.start();
        Harness::settle(*gate);
        QCOMPARE(int(gate->view()), view);
        QCOMPARE(h.renewals(), renewals);
        QCOMPARE(h.store->value(SessionService::tokenKey), std::optional<QString>(token));
        if (view == SessionGate::Shell) {
            QCOMPARE(gate->session()->accessToken(), std::optional<QString>(token));
            QCOMPARE(gate->userName(), QStringLiteral("Sari"));
        } else {
            QVERIFY(!gate->hasSession());
            QCOMPARE(h.store->entries(), stored); // a refused role is only not adopted
        }
    }

    // The renewal inside the restore announces the new session while the ring is still shown; the
    // gate takes it but stays on the ring until the restore has finished.
    void updateDuringRestoreKeepsTheRing() {
        Harness h;
        storeSession(*h.store, "mentor", QStringLiteral("token-1"), 30);
        auto gate = h.start();
        QList<SessionGate::View> viewsAtSessionChange;
        connect(gate.get(), &SessionGate::sessionChanged, gate.get(),
                [&] { viewsAtSessionChange.append(gate->view()); });
        QSignalSpy views(gate.get(), &SessionGate::viewChanged);
        Harness::settle(*gate);
        QCOMPARE(viewsAtSessionChange, QList<SessionGate::View>{SessionGate::Restoring});
        QCOMPARE(views.count(), 1);
        QCOMPARE(gate->view(), SessionGate::Shell);
        QCOMPARE(gate->session()->accessToken(), std::optional<QString>(newToken));
    }

    // A restore that fails (the service cannot be reached to renew a stale token) goes to the login
    // screen; the stored session stays for a later start.
    void failedRestoreShowsLogin() {
        Harness h;
        storeSession(*h.store, "mentor", QStringLiteral("token-1"), 30);
        const auto stored = h.store->entries();
        auto gate = h.start(unreachableBaseUrl());
        Harness::settle(*gate);
        QCOMPARE(gate->view(), SessionGate::Login);
        QCOMPARE(h.store->entries(), stored);
    }

    // The gate follows its session: a renewal replaces the tokens it shows, an expiry returns to the
    // login screen with word of why, a new sign-in shows the shell and clears that word.
    void followsItsSession() {
        Harness h([](const RecordedRequest& request) {
            if (request.route == QLatin1String("auth/refresh/"))
                return ScriptedReply::json(200, renewalAnswer());
            return ScriptedReply::json(422, R"({"message":"Sesi berakhir."})");
        });
        storeSession(*h.store, "mentor", QStringLiteral("token-1"), 3600);
        auto gate = h.start();
        Harness::settle(*gate);
        QVERIFY(finish(gate->userSession()->renew()).succeeded());
        QTRY_COMPARE(gate->session()->accessToken(), std::optional<QString>(newToken));
        QCOMPARE(gate->view(), SessionGate::Shell);
        QVERIFY(gate->notice().isEmpty());

        // The service refuses the renewed refresh token: the session is over.
        h.server.setHandler([](const RecordedRequest&) { return ScriptedReply::json(422, {}); });
        QVERIFY(finish(gate->userSession()->renew()).succeeded());
        QTRY_COMPARE(gate->view(), SessionGate::Login);
        QVERIFY(!gate->hasSession());
        QCOMPARE(gate->notice(), QStringLiteral("Sesi berakhir. Silakan masuk kembali."));
        QVERIFY(h.store->entries().empty());

        gate->adoptSession(AppSession(mentor(QStringLiteral("Rani")), QStringLiteral("token-4"),
                                      QStringLiteral("r"), std::nullopt));
        QCOMPARE(gate->view(), SessionGate::Shell);
        QCOMPARE(gate->userName(), QStringLiteral("Rani"));
        QCOMPARE(gate->roleLabel(), QStringLiteral("Mentor"));
        QVERIFY(gate->notice().isEmpty());
    }

    // Eight requests refused at once while the refused renewal is held back: the gate leaves the
    // shell for the login screen once, however many refusals end the session.
    void refusalStormEndsSessionOnce() {
        Harness h([](const RecordedRequest& request) {
            if (request.route != QLatin1String("auth/refresh/"))
                return ScriptedReply::json(401, R"({"message":"Token tidak valid."})");
            auto reply = ScriptedReply::json(422, R"({"message":"Sesi berakhir."})");
            reply.delayMs = 200;
            return reply;
        });
        storeSession(*h.store, "mentor", QStringLiteral("token-1"), 3600);
        auto gate = h.start();
        Harness::settle(*gate);
        QCOMPARE(gate->view(), SessionGate::Shell);
        QList<SessionGate::View> views;
        connect(gate.get(), &SessionGate::viewChanged, gate.get(), [&] { views.append(gate->view()); });

        std::vector<QCoro::Task<Settled<ApiResponse>>> calls;
        for (int i = 0; i < 8; ++i)
            calls.push_back(settle(gate->userSession()->activeMentors()));
        for (auto& call : calls)
            QCOMPARE(QCoro::waitFor(std::move(call)).failure->statusCode(), 401);
        drainEvents();
        QCOMPARE(h.renewals(), 1);
        QCOMPARE(views, QList<SessionGate::View>{SessionGate::Login});
        QVERIFY(h.store->entries().empty());
    }

    // A session without an access token is not signed in.
    void sessionWithoutTokenShowsLogin() {
        Harness h;
        auto gate = h.start();
        Harness::settle(*gate);
        gate->adoptSession(AppSession(mentor(), std::nullopt, QStringLiteral("r"), std::nullopt));
        QCOMPARE(gate->view(), SessionGate::Login);
        gate->adoptSession(AppSession(mentor(), QStringLiteral("t"), std::nullopt, std::nullopt));
        QCOMPARE(gate->view(), SessionGate::Shell);
    }

    void signOutWithoutNetwork() {
        Harness h;
        storeSession(*h.store, "admin", QStringLiteral("token-1"), 3600);
        auto gate = h.start(unreachableBaseUrl());
        Harness::settle(*gate);
        QCOMPARE(gate->view(), SessionGate::Shell);
        gate->signOut();
        QVERIFY(gate->busy());
        QTRY_COMPARE(gate->view(), SessionGate::Login);
        QVERIFY(h.store->entries().empty());
        QVERIFY(!gate->hasError());
        QVERIFY(!gate->busy());
    }

    void signOutTellsTheService() {
        Harness h;
        storeSession(*h.store, "mentor", QStringLiteral("token-1"), 3600);
        auto gate = h.start();
        Harness::settle(*gate);
        QVERIFY(finish(gate->logout()).succeeded());
        QCOMPARE(gate->view(), SessionGate::Login);
        QTRY_COMPARE(h.server.count(QStringLiteral("auth/logout/")), 1);
        QVERIFY(h.store->entries().empty());
    }

    // A store that cannot be cleared must not look signed out: the session would return at the
    // next start.
    void signOutStorageFailureStaysSignedIn() {
        Harness h;
        storeSession(*h.store, "mentor", QStringLiteral("token-1"), 3600);
        auto gate = h.start();
        Harness::settle(*gate);
        h.store->failNext(MemoryStore::Operation::remove, SessionService::userKey,
                          QStringLiteral("Keyring terkunci."));
        gate->signOut();
        QTRY_VERIFY(!gate->busy());
        QCOMPARE(gate->view(), SessionGate::Shell);
        QCOMPARE(gate->errorText(), QStringLiteral("Keluar gagal: Keyring terkunci."));
    }

    void updateUserStoresTheUser() {
        Harness h;
        storeSession(*h.store, "mentor", QStringLiteral("token-1"), 3600);
        auto gate = h.start();
        Harness::settle(*gate);
        QSignalSpy changed(gate.get(), &SessionGate::sessionChanged);
        const auto tokensBefore = h.store->value(SessionService::tokenKey);
        QVERIFY(finish(gate->userSession()->updateUser(mentor(QStringLiteral("Sari Dewi")))).succeeded());
        QCOMPARE(gate->userName(), QStringLiteral("Sari Dewi"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(h.store->value(SessionService::userKey)->contains(QStringLiteral("Sari Dewi")));
        QCOMPARE(h.store->value(SessionService::tokenKey), tokensBefore);

        h.store->failNext(MemoryStore::Operation::write, SessionService::userKey);
        QVERIFY(finish(gate->userSession()->updateUser(mentor(QStringLiteral("Lain")))).error.has_value());
        drainEvents();
        QCOMPARE(gate->userName(), QStringLiteral("Sari Dewi"));
    }

    // Removing the gate while the restore waits: its work ends with it, touching nothing of the gate,
    // its store or its client (the sanitizer build reports what stays behind or is touched).
    void removedWhileRestoring_data() {
        QTest::addColumn<bool>("waitForRenewal");
        QTest::addRow("while reading the store") << false;
        QTest::addRow("while the renewal is on the wire") << true;
    }
    void removedWhileRestoring() {
        QFETCH(bool, waitForRenewal);
        auto slowRenewal = [](const RecordedRequest&) {
            auto reply = ScriptedReply::json(200, renewalAnswer());
            reply.delayMs = 100;
            return reply;
        };
        Harness h(slowRenewal);
        storeSession(*h.store, "mentor", QStringLiteral("token-1"), 30);
        auto gate = h.start();
        if (waitForRenewal)
            QTRY_COMPARE(h.renewals(), 1);
        gate.reset();
        QTest::qWait(200);
        drainEvents();
        QCOMPARE(h.renewals(), waitForRenewal ? 1 : 0);
        QCOMPARE(h.store->value(SessionService::tokenKey), std::optional<QString>(QStringLiteral("token-1")));
    }
};

QTEST_GUILESS_MAIN(SessionGateTest)
#include "tst_session_gate.moc"
