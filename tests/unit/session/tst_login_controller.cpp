// The login controller against a scripted sign-in service and the in-memory store: validation,
// the checks of the answer, refused roles, the stored lifetime, failures and the busy state.
#include "gate_test_support.h"
#include "session/login_controller.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

using namespace lumora;
using namespace lumora::test;

namespace {

// Connects a real controller, API service and session service to a local scripted server and a
// memory store. A test picks the one reply, submits, and then looks at the error text, the store
// and the session handed over.
struct Harness {
    // The reply is captured by copy because the server calls its handler after this constructor
    // has returned. The login callback holds this, so a Harness must stay where it was built.
    explicit Harness(ScriptedReply reply)
        : server([reply](const RecordedRequest&) { return reply; }),
          api(&sessions, optionsFor(server.baseUrl())),
          login(&api, &sessions, [this](const AppSession& session) { handedOver = session; }) {}

    // Types the texts and runs a sign-in to its end.
    void submit(const QString& email, const QString& password) {
        login.setEmail(email);
        login.setPassword(password);
        // A QVERIFY in a helper leaves just the helper, and the calling test goes on. The task
        // succeeds even when the sign-in is refused; such failures appear in errorText, not as
        // exceptions.
        QVERIFY(finish(login.submitAsync()).succeeded());
    }
    int loginRequests() const { return server.count(QStringLiteral("auth/login/")); }

    // The members are built in this order and destroyed in reverse: the API service needs sessions
    // and the server's address, and login, which points at the others and writes handedOver, comes
    // last and goes first.
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    SessionService sessions{store};
    ScriptedServer server;
    ApiService api;
    // Stays empty until the controller passes on a session, so an empty value also proves that no
    // handover took place.
    std::optional<AppSession> handedOver;
    LoginController login;
};

const QString refusedRole =
    QStringLiteral("Versi Windows hanya untuk Mentor, Admin, dan Guru / Dosen Pendamping.");

} // namespace

// Apart from the tests about timing and removal, a sign-in runs to its end inside submit, so the
// checks can follow directly without waiting.
class LoginControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void validation_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addRow("both empty") << QString() << QString();
        // Not empty as typed, but nothing is left after trimming, so it has to be refused like an
        // empty address.
        QTest::addRow("e-mail of spaces") << QStringLiteral("  \t ") << QStringLiteral("rahasia");
        QTest::addRow("empty password") << QStringLiteral("sari@lumora.test") << QString();
    }
    void validation() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        Harness h(ScriptedReply::json(200, loginAnswer(R"("token":"t")")));
        QSignalSpy busy(&h.login, &LoginController::busyChanged);
        h.submit(email, password);
        QCOMPARE(h.login.errorText(), QStringLiteral("Email dan password wajib diisi."));
        QCOMPARE(h.login.errorTitle(), QStringLiteral("Login gagal"));
        // Validation refuses before the busy state is entered, so the signal is not sent even
        // once; a pair of changes would show as 2.
        QCOMPARE(busy.count(), 0);
        QCOMPARE(h.loginRequests(), 0);
        QCOMPARE(h.login.email(), email); // the typed texts stay
    }

    // The e-mail goes out trimmed, the password exactly as typed (spaces only is a password).
    void sendsTrimmedEmailAndPasswordAsTyped() {
        Harness h(ScriptedReply::json(
            200, loginAnswer(R"("token":"t-1","refresh_token":"r-1","user":)" + userJson("mentor"))));
        h.submit(QStringLiteral("  sari@lumora.test \n"), QStringLiteral("   "));
        QCOMPARE(h.loginRequests(), 1);
        // Reads the body as the server received it, so trimming and the untouched password are
        // checked in what was sent and not in the controller's properties.
        const auto body = nlohmann::json::parse(h.server.requests().first().body.toStdString());
        QCOMPARE(body.at("email").get<std::string>(), std::string("sari@lumora.test"));
        QCOMPARE(body.at("password").get<std::string>(), std::string("   "));
        QVERIFY(!h.login.hasError());
    }

    // The lifetime is 3600 s when the answer has no expires_in or a null one. Otherwise the given
    // number counts, with its fraction cut off: 7200.9 gives 7200.
    void signInStoresAndHandsOverSession_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("lifetime");
        QTest::addColumn<std::optional<QString>>("refreshToken");
        const QByteArray user = R"("user":)" + userJson("mentor");
        QTest::addRow("no expires_in") << QByteArray(R"("token":"t-1","refresh_token":"r-1",)" + user)
                                       << qint64(3600) << std::optional<QString>(QStringLiteral("r-1"));
        QTest::addRow("null expires_in")
            << QByteArray(R"("token":"t-1","refresh_token":"r-1","expires_in":null,)" + user) << qint64(3600)
            << std::optional<QString>(QStringLiteral("r-1"));
        QTest::addRow("real expires_in truncated")
            << QByteArray(R"("token":"t-1","refresh_token":"r-1","expires_in":7200.9,)" + user)
            << qint64(7200) << std::optional<QString>(QStringLiteral("r-1"));
        // A sign-in without a refresh token is complete all the same; the session then has none,
        // and none is stored.
        QTest::addRow("no refresh token") << QByteArray(R"("token":"t-1","expires_in":600,)" + user)
                                          << qint64(600) << std::optional<QString>();
    }
    void signInStoresAndHandsOverSession() {
        QFETCH(QByteArray, data);
        QFETCH(qint64, lifetime);
        QFETCH(std::optional<QString>, refreshToken);
        Harness h(ScriptedReply::json(200, loginAnswer(data)));
        QSignalSpy busy(&h.login, &LoginController::busyChanged);
        const QDateTime before = QDateTime::currentDateTime();
        h.submit(QStringLiteral("sari@lumora.test"), QStringLiteral("rahasia"));
        const QDateTime after = QDateTime::currentDateTime();

        QVERIFY2(!h.login.hasError(), qPrintable(h.login.errorText()));
        // One change when the sign-in starts and one when it ends.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!h.login.busy());
        QVERIFY(h.handedOver);
        QCOMPARE(h.handedOver->accessToken(), std::optional<QString>(QStringLiteral("t-1")));
        QCOMPARE(h.handedOver->refreshToken(), refreshToken);
        QCOMPARE(h.handedOver->user().role(), UserRole(UserRole::mentor));
        // Both sides are optionals, so the row without a refresh token also checks that no entry,
        // not even an empty one, was written.
        QCOMPARE(h.store->value(SessionService::refreshTokenKey), refreshToken);
        const QDateTime expiry = *h.handedOver->expiresAt();
        // The service reads the clock between before and after, and 1 ms at each end covers
        // rounding. For 7200.9 this tells cutting from rounding: 7201 s would lie nearly a second
        // past the upper limit on a quick answer.
        QVERIFY(expiry >= before.addSecs(lifetime).addMSecs(-1));
        QVERIFY(expiry <= after.addSecs(lifetime).addMSecs(1));
    }

    // Failures of the answer, a refused role and the request itself: the message, and nothing stored.
    void failureLeavesStoreUntouched_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Two different complaints: the first is for an answer without a data object, the second
        // for a data object whose token or user is missing, null or empty.
        const QString invalid = QStringLiteral("Login gagal: FormatException: Respons login tidak valid.");
        const QString empty =
            QStringLiteral("Login gagal: FormatException: Token atau profil pengguna kosong.");
        QTest::addRow("no data") << 200 << QByteArray(R"({"success":true})") << invalid;
        QTest::addRow("data not an object") << 200 << QByteArray(R"({"data":"t-1"})") << invalid;
        QTest::addRow("body not an object") << 200 << QByteArray("[1,2]") << invalid;
        QTest::addRow("empty token") << 200 << loginAnswer(R"("token":"","user":)" + userJson("mentor"))
                                     << empty;
        QTest::addRow("null token") << 200 << loginAnswer(R"("token":null,"user":)" + userJson("mentor"))
                                    << empty;
        QTest::addRow("no user") << 200 << loginAnswer(R"("token":"t-1")") << empty;
        // A user of the wrong type is reported as a missing profile and not as an invalid answer.
        QTest::addRow("user not an object") << 200 << loginAnswer(R"("token":"t-1","user":"Sari")") << empty;
        QTest::addRow("peserta") << 200 << loginAnswer(R"("token":"t-1","user":)" + userJson("peserta"))
                                 << refusedRole;
        QTest::addRow("verifikator") << 200 << loginAnswer(R"("token":"t-1","user":)" + userJson("5"))
                                     << refusedRole;
        // Role names are matched with their case: "mentor" signs in, "Mentor" counts as unknown
        // and is refused.
        QTest::addRow("unknown role")
            << 200 << loginAnswer(R"("token":"t-1","user":)" + userJson("Mentor")) << refusedRole;
        // The role is checked before the lifetime is read.
        QTest::addRow("peserta with unreadable lifetime")
            << 200 << loginAnswer(R"("token":"t-1","expires_in":"x","user":)" + userJson("peserta"))
            << refusedRole;
        // The role is accepted here, so reading goes on to the lifetime, where digits in a text
        // are not taken as a number.
        QTest::addRow("lifetime as text")
            << 200 << loginAnswer(R"("token":"t-1","expires_in":"3600","user":)" + userJson("mentor"))
            << QStringLiteral("Login gagal: FormatException: \"expires_in\" bukan angka.");
        // The message in the error body is shown as it is, without the "Login gagal: " that
        // precedes exception texts.
        QTest::addRow("wrong credentials") << 401 << QByteArray(R"({"message":"Email atau password salah."})")
                                           << QStringLiteral("Email atau password salah.");
    }
    void failureLeavesStoreUntouched() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        Harness h(ScriptedReply::json(status, body));
        // An entry that does not belong to the session reveals a failed sign-in that empties the
        // store, which a comparison of two empty stores would miss.
        h.store->setValue(QStringLiteral("unrelated"), QStringLiteral("kept"));
        const auto before = h.store->entries();
        h.submit(QStringLiteral("sari@lumora.test"), QStringLiteral("rahasia"));

        QCOMPARE(h.login.errorText(), message);
        QVERIFY(!h.login.busy());
        QVERIFY(!h.handedOver);
        QCOMPARE(h.store->entries(), before);
        QCOMPARE(h.server.requests().size(), 1); // no renewal, the service is not told
        // The typed texts stay after a failure, so the user can correct one and try again.
        QCOMPARE(h.login.email(), QStringLiteral("sari@lumora.test"));
        QCOMPARE(h.login.password(), QStringLiteral("rahasia"));
    }

    void userWithTextIdFails() {
        Harness h(ScriptedReply::json(
            200, loginAnswer(R"("token":"t-1","user":{"id":"7","name":"Sari","role":"mentor"})")));
        h.submit(QStringLiteral("sari@lumora.test"), QStringLiteral("rahasia"));
        // Just the beginning is compared, which shows that the failure was a format error without
        // tying the test to the wording of the detail.
        QVERIFY2(h.login.errorText().startsWith(QStringLiteral("Login gagal: FormatException: ")),
                 qPrintable(h.login.errorText()));
        // The user is read before anything is written, so a profile that cannot be read leaves no
        // token behind.
        QVERIFY(h.store->entries().empty());
    }

    void requestFailuresUseTheServiceMessage() {
        // The server accepts the request but gives no answer, so the attempt ends through the
        // client's own time limit.
        Harness h(ScriptedReply::hanging());
        h.submit(QStringLiteral("sari@lumora.test"), QStringLiteral("rahasia"));
        QCOMPARE(h.login.errorText(),
                 QStringLiteral("Server tidak merespons. Periksa koneksi lalu coba lagi."));
    }

    void storageFailureIsReported() {
        Harness h(ScriptedReply::json(
            200, loginAnswer(R"("token":"t-1","refresh_token":"r-1","user":)" + userJson("admin"))));
        // Fails the write of the user entry, which comes after the token has been written. The
        // store may therefore hold part of the session, and the checks below look at the report
        // and the missing handover instead.
        h.store->failNext(MemoryStore::Operation::write, SessionService::userKey,
                          QStringLiteral("Keyring terkunci."));
        h.submit(QStringLiteral("sari@lumora.test"), QStringLiteral("rahasia"));
        QCOMPARE(h.login.errorText(), QStringLiteral("Login gagal: Keyring terkunci."));
        QVERIFY(!h.handedOver);
        QVERIFY(!h.login.busy());
    }

    // A message disappears as soon as the next attempt passes validation, and is replaced.
    void nextAttemptClearsTheMessage() {
        // The reply carries a refused role, so the second attempt passes validation and then fails
        // with a different message from the first.
        Harness h(ScriptedReply::json(200, loginAnswer(R"("token":"t-1","user":)" + userJson("peserta"))));
        h.submit(QString(), QString());
        QVERIFY(h.login.hasError());
        QList<bool> errorWhileBusy;
        // Notes at each busy change whether a message is still shown while the sign-in runs.
        connect(&h.login, &LoginController::busyChanged, &h.login,
                [&] { errorWhileBusy.append(h.login.busy() && h.login.hasError()); });
        h.submit(QStringLiteral("sari@lumora.test"), QStringLiteral("rahasia"));
        // The first entry carries the proof: at the start busy is true, so false means the old
        // message was gone before the signal. At the end busy is false, which makes the second
        // entry false whatever the message is.
        QCOMPARE(errorWhileBusy, QList<bool>({false, false}));
        QCOMPARE(h.login.errorText(), refusedRole);
    }

    // Enter pressed again while the sign-in runs sends nothing more.
    void secondSubmitWhileBusyIsIgnored() {
        auto reply = ScriptedReply::json(
            200, loginAnswer(R"("token":"t-1","refresh_token":"r-1","user":)" + userJson("mentor")));
        // The delay keeps the first sign-in open long enough for the second submit to meet it.
        reply.delayMs = 50;
        Harness h(reply);
        h.login.setEmail(QStringLiteral("sari@lumora.test"));
        h.login.setPassword(QStringLiteral("rahasia"));
        h.login.submit();
        // Busy must be set before submit returns. If it were set later, the next submit would
        // still find the controller idle and send a second request.
        QVERIFY(h.login.busy());
        h.login.submit();
        QTRY_VERIFY(h.handedOver.has_value());
        // Waits for the end of the sign-in before the requests are counted, so one sent late in
        // its course would be included.
        QTRY_VERIFY(!h.login.busy());
        QCOMPARE(h.loginRequests(), 1);
    }

    // The gate may replace the login screen while the sign-in is still finishing: the session is
    // stored and handed over all the same.
    void controllerRemovedDuringSignIn() {
        auto reply = ScriptedReply::json(
            200, loginAnswer(R"("token":"t-1","refresh_token":"r-1","user":)" + userJson("guru_pendamping")));
        reply.delayMs = 50;
        Harness h(reply);
        // A separate controller on the heap, because the one in the Harness cannot be removed
        // alone. It shares the services, and its callback captures h and not the controller, so it
        // still works after the deletion.
        auto* login =
            new LoginController(&h.api, &h.sessions, [&](const AppSession& s) { h.handedOver = s; });
        login->setEmail(QStringLiteral("sari@lumora.test"));
        login->setPassword(QStringLiteral("rahasia"));
        login->submit();
        QVERIFY(login->busy());
        // Deleted while the answer is pending. What remains of the sign-in must not touch the
        // controller any more, yet must still store the session and call the callback.
        delete login;
        QTRY_VERIFY(h.handedOver.has_value());
        QCOMPARE(h.handedOver->user().role(), UserRole(UserRole::guruPendamping));
        // The handover alone would not show that the session was stored, so the token is looked up
        // in the store too.
        QCOMPARE(h.store->value(SessionService::tokenKey), std::optional<QString>(QStringLiteral("t-1")));
    }
};

QTEST_GUILESS_MAIN(LoginControllerTest)
#include "tst_login_controller.moc"
