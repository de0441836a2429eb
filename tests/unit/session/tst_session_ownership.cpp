// One session, one owner, on a PC two people share: work started by one user's session ends with
// it and never reaches the next user's account, screen or store; signing out is immediate; old
// sessions leave no connection behind; the pictures of one user are gone for the next.
#include "account/edit_profile_controller.h"
#include "gate_test_support.h"
#include "pictures/picture_loader.h"
#include "session/login_controller.h"
#include "session/session_gate.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

AppUser budi() {
    return AppUser(9, QStringLiteral("Budi"), QStringLiteral("budi@lumora.test"), UserRole::mentor);
}

ApiOptions shortOptions(const QUrl& baseUrl) {
    ApiOptions options = optionsFor(baseUrl);
    options.authDeadline = 800ms;
    options.requestDeadline = 3000ms;
    return options;
}

// Signs B in as the login screen does: the session stored, then handed to the gate.
void signInAsBudi(SessionGate& gate) {
    QVERIFY(finish(gate.sessionService()->save(QStringLiteral("token-B"), QStringLiteral("refresh-B"), 3600,
                                               budi()))
                .succeeded());
    const auto stored = finish(gate.sessionService()->load());
    QVERIFY(stored.value && stored.value->has_value());
    gate.adoptSession(**stored.value);
    QCOMPARE(gate.view(), SessionGate::Shell);
}

QList<QByteArray> bearersOf(const QList<RecordedRequest>& requests) {
    QList<QByteArray> bearers;
    for (const RecordedRequest& request : requests)
        bearers.append(request.header("Authorization"));
    return bearers;
}

} // namespace

class SessionOwnershipTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A session ended in a test is told to the service in the background; the gate's end aborts that,
    // and the aborted work finishes from the event loop: let it, before the next test or the exit.
    void cleanup() { drainEvents(); }

    // Sari saves her profile or a grade against a slow service, signs out, and Budi signs in before
    // her answer arrives. Whether the answer accepts (200) or refuses (401) it, nothing of hers is
    // sent with Budi's token, stored in Budi's place or shown on Budi's screen.
    void workOfAnEndedSessionStaysWithIt_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::newRow("profile saved") << "profile/" << 200;
        QTest::newRow("profile refused") << "profile/" << 401;
        QTest::newRow("grade saved") << "logbook/nilai/" << 200;
        QTest::newRow("grade refused") << "logbook/nilai/" << 401;
    }
    void workOfAnEndedSessionStaysWithIt() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        ScriptedServer server([&](const RecordedRequest& request) {
            if (request.route == QLatin1String("auth/refresh/"))
                return ScriptedReply::json(
                    200, R"({"success":true,"data":{"token":"token-R","refresh_token":"refresh-R"}})");
            if (request.route != operation)
                return ScriptedReply::json(200, R"({"success":true})");
            ScriptedReply reply =
                status == 200
                    ? ScriptedReply::json(200, R"({"success":true,"data":{"user":{"id":7,"name":"Sari Baru",)"
                                               R"("email":"sari.baru@lumora.test","role":"mentor"}}})")
                    : ScriptedReply::json(401, R"({"message":"Token tidak valid."})");
            reply.delayMs = 400;
            return reply;
        });
        auto store = std::make_shared<MemoryStore>();
        storeSession(*store, "mentor", QStringLiteral("token-A"), 3600);
        SessionGate gate(store, shortOptions(server.baseUrl()));
        QTRY_COMPARE(gate.view(), SessionGate::Shell);

        std::unique_ptr<EditProfileController> form;
        std::optional<QCoro::Task<Settled<ApiResponse>>> grading;
        if (operation == QLatin1String("profile/")) {
            form = std::make_unique<EditProfileController>(gate.userSession());
            form->setName(QStringLiteral("Sari Baru"));
            form->setEmail(QStringLiteral("sari.baru@lumora.test"));
            form->save();
            form->dialogClosed(); // Escape while it saves
        } else {
            grading =
                settle(gate.userSession()->gradeLogbook(5, QStringLiteral("A"), 4, QStringLiteral("Rapi")));
        }
        QTRY_COMPARE(server.count(operation), 1);
        gate.signOut();
        QTRY_COMPARE(gate.view(), SessionGate::Login);
        signInAsBudi(gate);

        QTest::qWait(700); // Sari's answer has arrived and been dealt with by now
        drainEvents();
        if (grading)
            QVERIFY(!QCoro::waitFor(std::move(*grading)).succeeded());
        QCOMPARE(bearersOf(server.requestsTo(operation)), QList<QByteArray>{"Bearer token-A"});
        QCOMPARE(server.count(QStringLiteral("auth/refresh/")), 0);
        QCOMPARE(gate.userName(), QStringLiteral("Budi"));
        QCOMPARE(gate.session()->accessToken(), std::optional<QString>(QStringLiteral("token-B")));
        QCOMPARE(store->value(SessionService::tokenKey), std::optional<QString>(QStringLiteral("token-B")));
        QVERIFY(store->value(SessionService::userKey)->contains(QStringLiteral("budi@lumora.test")));
        QVERIFY(!store->value(SessionService::userKey)->contains(QStringLiteral("Sari")));
    }

    // "Keluar" ends the session on this machine at once, even while a renewal is on the wire and the
    // service takes its time over the sign-out; the service is then told the newest refresh token,
    // and the renewed tokens are never stored.
    void signOutIsImmediate() {
        ScriptedServer server([](const RecordedRequest& request) {
            if (request.route == QLatin1String("auth/refresh/")) {
                auto reply = ScriptedReply::json(
                    200, R"({"success":true,"data":{"token":"token-2","refresh_token":"refresh-2"}})");
                reply.delayMs = 300;
                return reply;
            }
            return ScriptedReply::hanging(); // the sign-out is never answered
        });
        auto store = std::make_shared<MemoryStore>();
        storeSession(*store, "mentor", QStringLiteral("token-A"), 3600);
        SessionGate gate(store, shortOptions(server.baseUrl()));
        QTRY_COMPARE(gate.view(), SessionGate::Shell);

        auto renewal = settle(gate.userSession()->renew());
        QTRY_COMPARE(server.count(QStringLiteral("auth/refresh/")), 1);
        QElapsedTimer elapsed;
        elapsed.start();
        gate.signOut();
        QTRY_COMPARE_WITH_TIMEOUT(gate.view(), SessionGate::Login, 250);
        QVERIFY2(elapsed.elapsed() < 250, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(store->entries().empty());
        QVERIFY(!gate.busy());

        QTRY_COMPARE(server.count(QStringLiteral("auth/logout/")), 1);
        QCOMPARE(server.requestsTo(QStringLiteral("auth/logout/")).first().body,
                 QByteArray(R"({"refresh_token":"refresh-2"})"));
        QVERIFY(!QCoro::waitFor(std::move(renewal)).value.value_or(std::nullopt));
        QTest::qWait(1000); // past the sign-out's deadline: it has been given up
        QVERIFY(store->entries().empty());
    }

    // Sign-in and sign-out five times against a service that trickles every list without end: each
    // ended session closes its connections, so every sign-in still reaches the service.
    void cyclesAgainstATricklingServiceKeepReachingIt() {
        ScriptedServer server([](const RecordedRequest& request) {
            if (request.route == QLatin1String("auth/login/"))
                return ScriptedReply::json(
                    200, loginAnswer(R"("token":"token-L","refresh_token":"refresh-L","user":)" +
                                     userJson("mentor")));
            if (request.route == QLatin1String("auth/logout/"))
                return ScriptedReply::hanging();
            ScriptedReply reply = ScriptedReply::json(200, " ");
            reply.mode = ScriptedReply::Mode::endless;
            reply.chunkGapMs = 100;
            return reply;
        });
        auto store = std::make_shared<MemoryStore>();
        SessionGate gate(store, shortOptions(server.baseUrl()));
        QTRY_COMPARE(gate.view(), SessionGate::Login);
        std::vector<QCoro::Task<Settled<ApiResponse>>> reads;
        for (int cycle = 1; cycle <= 5; ++cycle) {
            LoginController login;
            login.setGate(&gate);
            login.setEmail(QStringLiteral("sari@lumora.test"));
            login.setPassword(QStringLiteral("rahasia"));
            login.submit();
            QTRY_COMPARE_WITH_TIMEOUT(gate.view(), SessionGate::Shell, 2000);
            QCOMPARE(server.count(QStringLiteral("auth/login/")), cycle);
            if (cycle == 5)
                break;
            for (int i = 0; i < 3; ++i) {
                reads.push_back(settle(gate.userSession()->mentorParticipants()));
                reads.push_back(settle(gate.userSession()->activeMentors()));
            }
            QTRY_COMPARE(server.count(QStringLiteral("mentors/")), 3 * cycle);
            gate.signOut();
            QTRY_COMPARE(gate.view(), SessionGate::Login);
        }
        for (auto& read : reads)
            QVERIFY(!QCoro::waitFor(std::move(read)).succeeded());
    }

    // A start with a stale token against a service that trickles its renewal: the progress ring gives
    // way to the login screen at the renewal's deadline, and the store keeps the session for later.
    void staleStartAgainstATricklingRenewalEndsAtItsDeadline() {
        ScriptedServer server([](const RecordedRequest&) {
            ScriptedReply reply = ScriptedReply::json(200, " ");
            reply.mode = ScriptedReply::Mode::endless;
            reply.chunkGapMs = 50;
            return reply;
        });
        auto store = std::make_shared<MemoryStore>();
        storeSession(*store, "mentor", QStringLiteral("token-A"), 30);
        const auto stored = store->entries();
        QElapsedTimer elapsed;
        elapsed.start();
        SessionGate gate(store, shortOptions(server.baseUrl()));
        QTRY_COMPARE_WITH_TIMEOUT(gate.view(), SessionGate::Login, 3000);
        QVERIFY2(elapsed.elapsed() < 2000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(server.count(QStringLiteral("auth/refresh/")), 1);
        QCOMPARE(store->entries(), stored);
    }

    // The next person to sign in on this computer does not see the pictures the last one saw.
    void signingOutForgetsThePictures() {
        ScriptedServer server([](const RecordedRequest&) { return ScriptedReply::json(200, {}); });
        auto store = std::make_shared<MemoryStore>();
        storeSession(*store, "mentor", QStringLiteral("token-A"), 3600);
        SessionGate gate(store, shortOptions(server.baseUrl()));
        QTRY_COMPARE(gate.view(), SessionGate::Shell);
        QImage photo(8, 8, QImage::Format_ARGB32);
        photo.fill(Qt::red);
        pictures::PictureCache::instance().keep(QStringLiteral("https://foto.lumora.test/sari.png"),
                                                {photo, photo.size()});
        QCOMPARE(pictures::PictureCache::instance().count(), 1);
        gate.signOut();
        QTRY_COMPARE(gate.view(), SessionGate::Login);
        QCOMPARE(pictures::PictureCache::instance().count(), 0);
    }
};

QTEST_GUILESS_MAIN(SessionOwnershipTest)
#include "tst_session_ownership.moc"
