// The console's sign-in, lists, grading and token renewal through the real ApiService and
// SessionService, against lumora-devserver running on 127.0.0.1 with its demo data.
#include "devserver_fixture.h"
#include "records/internship_mentor.h"
#include "records/windows_models.h"
#include "services/api_service.h"
#include "services/memory_store.h"
#include "services/session_service.h"
#include "session/login_controller.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <memory>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

// Both the account that signs in and the value expected back: the session, the mentor directory
// and the renewed session are compared with it.
const QString mentorEmail = QStringLiteral("mentor@lumora.test");

// One start of the console: its store, session service and service client.
struct Console {
    // Declaration order matters here: `sessions` is built from `store`, and `api` takes the
    // address of `sessions`, so each must exist before the next one is constructed.
    std::shared_ptr<MemoryStore> store;
    SessionService sessions;
    ApiService api;

    // Without `shared` the console starts on an empty store, that is, signed out; passing another
    // Console's store plays a restart on the same saved session. `sessions` reads the member
    // `store`, since the parameter may already have been moved from.
    explicit Console(const devtest::DevServer& server, std::shared_ptr<MemoryStore> shared = {})
        : store(shared ? std::move(shared) : std::make_shared<MemoryStore>()), sessions(store),
          api(&sessions, ApiOptions{QUrl(server.api(QString())), 5000ms, 10000ms}) {}

    // A missing token reads as an empty string, so callers that need one check `isEmpty()`.
    QString token() const { return store->value(SessionService::tokenKey).value_or(QString()); }
    // The stored session, opened as the gate opens it after a sign-in.
    UserSession& session() {
        // Opened on the first call and then reused, so the stored session is read at that moment
        // and not again. Sign in before calling this: with nothing stored, or a failed load, it
        // opens a default AppSession instead.
        if (!opened) {
            // Two layers to check: the outer value is absent when the load failed, the inner one
            // when the load worked but found no session.
            const auto stored = test::finish(sessions.load());
            opened = api.openSession(stored.value && *stored.value ? **stored.value : AppSession());
        }
        return *opened;
    }

    // Empty until the first `session()` call. As the last member it is destroyed first, so this
    // reference is dropped while `api` and `sessions` still exist.
    std::shared_ptr<UserSession> opened;
};

// Signs in through the login screen's logic; the session it hands over, or none with `error` set.
std::optional<AppSession> signInThroughLogin(Console& console, const QString& email, QString* error) {
    // Declared before `login`, whose callback writes to it by reference, so it outlives the
    // controller.
    std::optional<AppSession> handedOver;
    LoginController login(&console.api, &console.sessions,
                          [&](const AppSession& session) { handedOver = session; });
    login.setEmail(email);
    login.setPassword(QString::fromLatin1(devtest::demoPassword));
    // A refused sign-in still settles normally and leaves its reason in `errorText()`; only a
    // submit that raised takes the first branch. Callers judge success by the returned session,
    // not by `error`.
    if (!finish(login.submitAsync()).succeeded())
        *error = QStringLiteral("submitAsync raised");
    else
        *error = login.errorText();
    return handedOver;
}

// Gives the text for a failed check: the request failure if there is one, else the error text. An
// outcome that succeeded yields "no failure", so it may be passed in as well.
QString describe(const Settled<ApiResponse>& outcome) {
    if (outcome.failure)
        return dioMessage(*outcome.failure);
    return outcome.error.value_or(QStringLiteral("no failure"));
}

} // namespace

// The tests share one server and its database, and Qt Test runs the slots in declaration order, so
// a grade saved by one test is seen by those after it.
class ConsoleFlowTest : public QObject {
    Q_OBJECT

private:
    // Holds the database files of both servers. Declared before `server_`, so the directory is
    // removed only after the server object is gone.
    QTemporaryDir dir_;
    std::unique_ptr<devtest::DevServer> server_;

    // A signed-in mentor on the shared service; none when the sign-in fails.
    std::unique_ptr<Console> signedInMentor() {
        // Held by pointer because `api` was given the address of the console's own `sessions`: the
        // object has to stay where it was built.
        auto console = std::make_unique<Console>(*server_);
        QString error;
        if (!signInThroughLogin(*console, mentorEmail, &error)) {
            // QVERIFY ends in a bare `return`, which a function with a result cannot use. The
            // helper warns and returns null, and the caller's own QVERIFY fails the test.
            qWarning("mentor sign-in failed: %s", qPrintable(error));
            return nullptr;
        }
        return console;
    }

    // A failed request gives a warning and an empty list, so callers must check that the list, or
    // the record they look for, is there.
    QList<WindowsLogbook> fetchLogbooks(Console& console) {
        const Settled<ApiResponse> answer = finish(console.session().assignedLogbooks());
        if (!answer.succeeded()) {
            qWarning("logbooks: %s", qPrintable(describe(answer)));
            return {};
        }
        return readWindowsLogbooks(answer.value->body);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<devtest::DevServer>(dir_.filePath(QStringLiteral("flow.sqlite")));
        QVERIFY2(server_->start(), qPrintable(server_->error()));
    }

    void signInStoresSessionAndNextStartRestoresItWithoutRenewal() {
        Console first(*server_);
        QString error;
        const std::optional<AppSession> session = signInThroughLogin(first, mentorEmail, &error);
        QVERIFY2(session, qPrintable(error));
        QCOMPARE(session->user().role(), UserRole(UserRole::mentor));
        QCOMPARE(session->user().email(), mentorEmail);
        QVERIFY(session->hasFreshAccessToken());
        // The session handed to the login callback and the one written to the store must carry the
        // same token.
        QCOMPARE(session->accessToken(), std::optional<QString>(first.token()));

        // The next start reads the same store: the token is fresh, so it is used as stored.
        Console next(*server_, first.store);
        // Attached before the restore starts, so that no announcement is missed.
        QSignalSpy updated(&next.sessions, &SessionService::sessionUpdated);
        const auto restored = finish(next.api.restoreSession());
        QVERIFY(restored.succeeded());
        QVERIFY(*restored.value);
        QCOMPARE((*restored.value)->state(), *session);
        QTest::qWait(100);
        QCOMPARE(updated.count(), 0);
        QCOMPARE(next.token(), *session->accessToken());
    }

    void mentorListsReadWithDemoData() {
        auto console = signedInMentor();
        QVERIFY(console);
        const QString media = server_->origin() + QStringLiteral("/media/");

        const QList<WindowsLogbook> logbooks = fetchLogbooks(*console);
        QVERIFY(!logbooks.isEmpty());
        // Counted because the inner loop checks nothing when no logbook has files; the total must
        // be above zero for the URL check to mean anything.
        int evidenceFiles = 0;
        for (const WindowsLogbook& logbook : logbooks) {
            QVERIFY(logbook.id() > 0);
            QVERIFY2(logbook.participant() != QLatin1String("-"), qPrintable(logbook.title()));
            QVERIFY(logbook.title() != QLatin1String("-"));
            QVERIFY(logbook.status() != QLatin1String("-"));
            for (const WindowsEvidenceFile& file : logbook.evidenceFiles()) {
                QVERIFY2(file.url().startsWith(media), qPrintable(file.url()));
                ++evidenceFiles;
            }
        }
        QVERIFY(evidenceFiles > 0);
        // Both kinds must be in the demo data. The grading test further down needs an ungraded
        // logbook and changes it, so this check has to run first.
        QVERIFY(std::any_of(logbooks.begin(), logbooks.end(), [](const auto& l) { return l.isGraded(); }));
        QVERIFY(std::any_of(logbooks.begin(), logbooks.end(), [](const auto& l) { return !l.isGraded(); }));

        const auto participants = finish(console->session().mentorParticipants());
        QVERIFY2(participants.succeeded(), qPrintable(describe(participants)));
        const QList<WindowsParticipant> people = readWindowsParticipants(participants.value->body);
        QVERIFY(!people.isEmpty());
        for (const WindowsParticipant& person : people) {
            QVERIFY(person.name() != QLatin1String("-"));
            QVERIFY(!person.school().isEmpty());
            QVERIFY(person.attendancePercent() >= 0 && person.attendancePercent() <= 100);
            if (person.profilePhoto())
                QVERIFY2(person.profilePhoto()->startsWith(media), qPrintable(*person.profilePhoto()));
        }
        // Read from the same answer as the participants: one response body feeds both readers.
        const QList<WindowsAttendanceTrend> trend = readWindowsAttendanceTrend(participants.value->body);
        QVERIFY(!trend.isEmpty());
        for (const WindowsAttendanceTrend& day : trend) {
            QVERIFY(!day.date().isEmpty());
            QVERIFY(day.averageCheckInMinutes() || day.averageCheckOutMinutes());
            QVERIFY(day.checkInCount() >= 0);
        }

        const auto mentors = finish(console->session().activeMentors());
        QVERIFY2(mentors.succeeded(), qPrintable(describe(mentors)));
        const QList<InternshipMentor> directory = readWindowsMentors(mentors.value->body);
        // More than one entry shows that the list goes beyond the signed-in mentor, who is looked
        // up in it below.
        QVERIFY(directory.size() > 1);
        for (const InternshipMentor& mentor : directory) {
            QVERIFY(mentor.name() != QLatin1String("-"));
            QVERIFY2(mentor.email().contains(QLatin1Char('@')), qPrintable(mentor.email()));
        }
        QVERIFY(std::any_of(directory.begin(), directory.end(),
                            [](const InternshipMentor& m) { return m.email() == mentorEmail; }));
    }

    void gradedLogbookReadsGradedAfterRefetch() {
        auto console = signedInMentor();
        QVERIFY(console);
        const QList<WindowsLogbook> before = fetchLogbooks(*console);
        const auto waiting =
            std::find_if(before.begin(), before.end(), [](const WindowsLogbook& l) { return !l.isGraded(); });
        QVERIFY(waiting != before.end());
        // Copied out because the logbook is searched for again by id in the second list, where its
        // position may differ.
        const qint64 id = waiting->id();

        const QString notes = QStringLiteral("Rapi dan lengkap.");
        const auto graded = finish(console->session().gradeLogbook(id, QStringLiteral("A"), 5, notes));
        QVERIFY2(graded.succeeded(), qPrintable(describe(graded)));
        QCOMPARE(graded.value->statusCode, 200);

        const QList<WindowsLogbook> after = fetchLogbooks(*console);
        const auto found =
            std::find_if(after.begin(), after.end(), [id](const WindowsLogbook& l) { return l.id() == id; });
        QVERIFY(found != after.end());
        QCOMPARE(found->status(), QStringLiteral("Dinilai"));
        QVERIFY(found->isGraded());
        QCOMPARE(found->grade(), std::optional<QString>(QStringLiteral("A")));
        QCOMPARE(found->fieldRating(), std::optional<std::int64_t>(5));
        QCOMPARE(found->note(), std::optional<QString>(notes));
        // Grading must change the record in place, neither dropping it from the assigned list nor
        // adding another.
        QCOMPARE(after.size(), before.size());
    }

    void staleAccessTokenIsRenewedOnceAndTheAnswerArrives() {
        // A server and database of its own, so the 2-second token lifetime does not reach the
        // other tests.
        devtest::DevServer shortLived(dir_.filePath(QStringLiteral("short.sqlite")));
        QVERIFY2(shortLived.start({QStringLiteral("--access-ttl"), QStringLiteral("2")}),
                 qPrintable(shortLived.error()));
        Console console(shortLived);

        QSignalSpy updated(&console.sessions, &SessionService::sessionUpdated);
        QString error;
        QVERIFY2(signInThroughLogin(console, mentorEmail, &error), qPrintable(error));
        const QString token = console.token();
        const QString refreshToken =
            console.store->value(SessionService::refreshTokenKey).value_or(QString());
        QVERIFY(!token.isEmpty() && !refreshToken.isEmpty());
        QTRY_COMPARE(updated.count(), 1); // the sign-in's own announcement
        updated.clear();

        // The token's "exp" has second granularity: past 3 s it is refused for certain.
        QTest::qWait(3200);
        // The first `session()` call of this test, so the session is opened from the token that
        // has already expired. A token issued at 10.9 s with a lifetime of 2 s runs out by 13 s
        // even if rounded up, and the wait ends at 14.1 s.
        const auto answer = finish(console.session().mentorParticipants());
        QVERIFY2(answer.succeeded(), qPrintable(describe(answer)));
        QCOMPARE(answer.value->statusCode, 200);
        QVERIFY(!readWindowsParticipants(answer.value->body).isEmpty());

        QTRY_COMPARE(updated.count(), 1);
        QTest::qWait(200);
        // QTRY_COMPARE returns as soon as the count is 1; the extra 200 ms lets a second renewal
        // show itself before the count is checked again.
        QCOMPARE(updated.count(), 1);
        const QString renewed = console.token();
        QVERIFY(!renewed.isEmpty());
        QVERIFY(renewed != token);
        // Falling back to the old token makes a missing key fail as well: the store must hold a
        // refresh token, and a different one.
        QVERIFY(console.store->value(SessionService::refreshTokenKey).value_or(refreshToken) != refreshToken);
        // The first argument of the first signal since `clear()`. It must carry the token now in
        // the store, and still the same user.
        const auto announced = updated.first().first().value<AppSession>();
        QCOMPARE(announced.accessToken(), std::optional<QString>(renewed));
        QCOMPARE(announced.user().email(), mentorEmail);
        QCOMPARE(shortLived.stop(), 0);
    }

    void internSignInIsRefusedAndNothingStored() {
        Console console(*server_);
        QString error;
        const std::optional<AppSession> session =
            signInThroughLogin(console, QStringLiteral("peserta@lumora.test"), &error);
        QVERIFY(!session);
        QCOMPARE(error,
                 QStringLiteral("Versi Windows hanya untuk Mentor, Admin, dan Guru / Dosen Pendamping."));
        // Looks at the whole store and not just the token key, so any value left behind by the
        // refused sign-in fails the test.
        QVERIFY(console.store->entries().empty());
    }

    void cleanupTestCase() {
        // Qt Test calls this even when initTestCase failed, and `server_` is still null if the
        // temporary directory was invalid.
        if (server_)
            QCOMPARE(server_->stop(), 0);
    }
};

// Runs on a QCoreApplication: the tests get an event loop for requests and signals without needing
// a display.
QTEST_GUILESS_MAIN(ConsoleFlowTest)
#include "tst_console_flow.moc"
