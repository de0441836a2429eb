// ApiService against a scripted service on 127.0.0.1: token renewal after 401, start-up restore,
// sign-in and sign-out, and the wire format of the resource requests.
#include "scripted_server.h"
#include "services/api_service.h"
#include "services/memory_store.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

using namespace std::chrono_literals;

using namespace lumora;

namespace {

using test::finish;
using test::RecordedRequest;
using test::ScriptedReply;
using test::ScriptedServer;

// The refresh token a test signs in with and the one each renewal answer hands out. Keeping them
// distinct shows whether a request or the store holds the token from before or after a renewal.
// Several tests spell the values out in expected JSON bodies, so changing them here means changing
// those bodies too.
const QString oldRefresh = QStringLiteral("refresh-1");
const QString newRefresh = QStringLiteral("refresh-2");

AppUser mentorUser(const QString& name = QStringLiteral("Rani")) {
    return AppUser(12, name, QStringLiteral("rani@lumora.id"), UserRole::mentor);
}

// Builds the body of a successful renewal by joining strings. The token goes in unescaped, so it
// must hold no character that JSON would need escaped. The text in extra lands inside "data" right
// after the expires_in number, so it has to begin with a comma, as in ,"user":{...}; the final
// "}}" closes "data" and the whole object.
QByteArray renewalAnswer(const QString& token, const QByteArray& extra = {}, int lifetime = 3600) {
    return R"({"success":true,"data":{"token":")" + token.toUtf8() + R"(","refresh_token":")" +
           newRefresh.toUtf8() + R"(","expires_in":)" + QByteArray::number(lifetime) + extra + "}}";
}

// A service that accepts only `accepted` as bearer token and renews to it.
ScriptedServer::Handler serviceAccepting(const QString& accepted) {
    // The accepted token is captured by value because the handler outlives this call. The refresh
    // route is tested before the bearer token, so a renewal succeeds whatever Authorization header
    // comes with it.
    return [accepted](const RecordedRequest& request) {
        if (request.route == QLatin1String("auth/refresh/"))
            return ScriptedReply::json(200, renewalAnswer(accepted));
        if (request.header("Authorization") == "Bearer " + accepted.toUtf8())
            return ScriptedReply::json(200, R"({"route":")" + request.route.toUtf8() + R"("})");
        return ScriptedReply::json(401, R"({"message":"Token tidak valid."})");
    };
}

// One test's world: a store, the session service over it, a scripted server and the API client
// between them. The member order matters, since members are built in declaration order: sessions
// needs store, and api needs the address of sessions and the base URL of a server that already
// exists.
struct Harness {
    explicit Harness(ScriptedServer::Handler handler, std::chrono::milliseconds receiveTimeout = 1000ms)
        : server(std::move(handler)), api(&sessions, ApiOptions{server.baseUrl(), 1000ms, receiveTimeout}) {}

    // Stores a session as a sign-in does and opens it.
    void signIn(const QString& token, qint64 expiresIn = 3600, const QString& refresh = oldRefresh) {
        // The expiry saved here is separate from the claim inside the token. A token that claims
        // 3600 s but is saved with expiresIn 30 counts as stale at start-up, which is how tests
        // force restoreSession to renew.
        QVERIFY(finish(sessions.save(token, refresh, expiresIn, mentorUser())).succeeded());
        QCoreApplication::processEvents(); // deliver the sign-in's own announcement
        // The session is opened from what the store gives back, not from the arguments. The result
        // is nested: the outer value says the load did not fail, the inner one that a session was
        // stored, hence the double dereference below.
        const auto loaded = finish(sessions.load());
        QVERIFY(loaded.value && loaded.value->has_value());
        session = api.openSession(**loaded.value);
    }
    // Returns a copy, so a test can keep it as a snapshot and compare it with the store later.
    std::map<QString, QString> stored() const { return store->entries(); }
    // What the gate does at "Keluar": the store cleared at once, the service told afterwards.
    QCoro::Task<> signOut() {
        // By the time revoke runs the store is already empty, so the refresh token it sends has to
        // come from the session object. Clearing first also means the user is signed out locally
        // however long the service takes or whatever it answers.
        co_await sessions.clear();
        session->end();
        co_await session->revoke();
    }

    // Shared with SessionService, so a test can look at or plant raw entries behind the service's
    // back.
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    SessionService sessions{store};
    ScriptedServer server;
    ApiService api;
    std::shared_ptr<UserSession> session;
};

// Lets queued session events arrive.
void drainEvents() {
    // Several passes give events that are posted while others are handled their turn too. This
    // does not wait for time to pass; a test that expects a delayed reply has to wait for it
    // separately.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Returns an empty string for a failed call or a body that is not an object. Comparing the result
// with an expected route therefore checks both that the call succeeded and that the caller got the
// answer to its own request. An object without a string "route" makes value() throw.
QString routeOf(const test::Settled<ApiResponse>& outcome) {
    const auto object = outcome.value ? outcome.value->object() : std::nullopt;
    return object ? QString::fromUtf8(std::string((*object)["route"].get_string().value()).c_str())
                  : QString();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot X that has an X_data twin once for every
// row the twin adds. The class has no data members; each test builds its own service and store, so
// no test relies on what another left behind.
class TestApiService : public QObject {
    Q_OBJECT
private slots:
    void concurrentRefusalsShareOneRenewal_data();
    void concurrentRefusalsShareOneRenewal();
    void refusalStorm_data();
    void refusalStorm();
    void borrowedTokenRunsOutOnTheWay_data();
    void borrowedTokenRunsOutOnTheWay();
    void retryRefusedAgainGivesFirstFailure();
    void refusedSignInIsNotRenewed();
    void unusableRenewalAnswerEndsSession_data();
    void unusableRenewalAnswerEndsSession();
    void refusedRefreshTokenEndsSession_data();
    void refusedRefreshTokenEndsSession();
    void renewalKeepsOrReplacesUser();
    void joinersShareRenewalOutcome();
    void restoreSession_data();
    void restoreSession();
    void restoreRenewsStaleToken();
    void restoreUnreachableRaisesConnectionFailure();
    void logout_data();
    void logout();
    void signOutDuringRenewal_data();
    void signOutDuringRenewal();
    void credentialsNeverFollowRedirectsAway_data();
    void credentialsNeverFollowRedirectsAway();
    void signInWireFormat();
    void readingRequestsWireFormat_data();
    void readingRequestsWireFormat();
    void gradeLogbookWireFormat();
    void updateProfileWireFormat();
    void profileRetryAfterRenewalResendsForm();
    void tokensStayOutOfFailureTexts();
};

void TestApiService::concurrentRefusalsShareOneRenewal_data() {
    QTest::addColumn<int>("lifetime");
    QTest::addColumn<int>("renewals");
    // With an hour or a minute of life, the first refusal's renewal serves all three requests, so
    // one renewal is expected. With one second, none of the three can borrow, which makes three.
    QTest::newRow("renewed token stays fresh") << 3600 << 1;
    // Short-lived tokens: a renewed token still valid for more than a second serves the queued
    // refusals; one that ends within a second does not, so each of them renews on its own.
    QTest::newRow("renewed token lives a minute") << 60 << 1;
    QTest::newRow("renewed token ends within a second") << 1 << 3;
}

void TestApiService::concurrentRefusalsShareOneRenewal() {
    QFETCH(int, lifetime);
    QFETCH(int, renewals);
    const QString expired = test::jwtExpiringIn(3600, QStringLiteral("old"));
    // Both tokens claim an hour themselves, so the short life in some rows comes from the
    // expires_in of the renewal answer alone. The server goes on accepting the renewed token in
    // every row, and so each retry succeeds even when its token counts as ended on the client.
    const QString renewed = test::jwtExpiringIn(3600, QStringLiteral("new"));
    // The first request sent is refused last, so failure order differs from send order.
    const std::map<QString, int> refusalDelay{
        {"logbook/assigned/", 120}, {"mobile/mentor/participants/", 60}, {"mentors/", 0}};
    // The handler holds references to the locals above. They are declared before the harness so
    // that they are destroyed after the server that calls the handler.
    Harness h([&](const RecordedRequest& request) {
        if (request.route == QLatin1String("auth/refresh/"))
            return ScriptedReply::json(200, renewalAnswer(renewed, {}, lifetime));
        ScriptedReply reply = serviceAccepting(renewed)(request);
        // Only refusals are held back: mentors is refused at once, participants after 60 ms and
        // logbooks after 120 ms, while retries are answered without delay. The at() lookup throws
        // for a route missing from the table, so a new request in this test needs an entry there.
        if (reply.status == 401)
            reply.delayMs = refusalDelay.at(request.route);
        return reply;
    });
    h.signIn(expired);
    // Created after signIn, which delivers its own announcement first; otherwise that one would be
    // counted as a renewal.
    QSignalSpy updated(&h.sessions, &SessionService::sessionUpdated);

    // All three calls are started before the first is waited for. Waiting for each in turn would
    // give each refusal a finished renewal to start from, and nothing would be shared.
    auto logbooks = test::settle(h.session->assignedLogbooks());
    auto participants = test::settle(h.session->mentorParticipants());
    auto mentors = test::settle(h.session->activeMentors());
    const auto logbooksOutcome = QCoro::waitFor(std::move(logbooks));
    const auto participantsOutcome = QCoro::waitFor(std::move(participants));
    const auto mentorsOutcome = QCoro::waitFor(std::move(mentors));

    QCOMPARE(routeOf(logbooksOutcome), QStringLiteral("logbook/assigned/"));
    QCOMPARE(routeOf(participantsOutcome), QStringLiteral("mobile/mentor/participants/"));
    QCOMPARE(routeOf(mentorsOutcome), QStringLiteral("mentors/"));
    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), renewals);

    // Picks out the retries by the renewed token. They are expected in the order the refusals
    // arrived, mentors first, which is the reverse of the order in which the requests were sent.
    QStringList retries;
    for (const auto& request : h.server.requests()) {
        if (request.header("Authorization") == "Bearer " + renewed.toUtf8())
            retries << request.route;
    }
    QCOMPARE(retries, (QStringList{"mentors/", "mobile/mentor/participants/", "logbook/assigned/"}));
    QCOMPARE(h.store->value(QStringLiteral("active_session_token")), renewed);
    // Each renewal announces the session once, so the number of announcements matches the number
    // of renewals.
    drainEvents();
    QCOMPARE(updated.count(), renewals);
}

void TestApiService::refusalStorm_data() {
    QTest::addColumn<int>("renewalStatus");
    // The two rows share the first half of the test and part at the end: after 200 every call
    // succeeds on its retry, after 422 every call fails and the session is over.
    QTest::newRow("renewal answered") << 200;
    QTest::newRow("refresh token refused") << 422;
}

// Eight requests refused at once while the renewal is held back: every refusal reaches the 401
// handler before the renewal answers.
void TestApiService::refusalStorm() {
    QFETCH(int, renewalStatus);
    constexpr int storm = 8;
    const QString expired = test::jwtExpiringIn(3600, QStringLiteral("old"));
    const QString renewed = test::jwtExpiringIn(3600, QStringLiteral("new"));
    // The handler has to read the server's counters, yet it is passed to the harness before that
    // server exists. The pointer is filled in right after construction and before the first
    // request is sent.
    const ScriptedServer* server = nullptr;
    QStringList overlapping; // retries sent while another request was still unanswered
    Harness h([&](const RecordedRequest& request) {
        if (request.route == QLatin1String("auth/refresh/")) {
            ScriptedReply reply = renewalStatus == 200
                                      ? ScriptedReply::json(200, renewalAnswer(renewed))
                                      : ScriptedReply::json(renewalStatus, R"({"message":"Sesi berakhir."})");
            // Holds the renewal back long enough for all eight immediate refusals to come in while
            // it is still running.
            reply.delayMs = 200;
            return reply;
        }
        if (request.header("Authorization") != "Bearer " + renewed.toUtf8())
            return ScriptedReply::json(401, R"({"message":"Token tidak valid."})");
        // The request being handled is already recorded but not yet answered, so a retry that runs
        // alone sees exactly one more recorded than answered. For the first retry that is 10
        // recorded (8 refused, 1 renewal, itself) and 9 answered. A second retry sent too early
        // would see 11 and 9 and be listed.
        if (server->answered() != server->requests().size() - 1)
            overlapping << request.route;
        // Each answer names the call it answers by the call's own "_refresh" value.
        ScriptedReply reply =
            ScriptedReply::json(200, R"({"route":")" + request.route.toUtf8() + R"(","call":")" +
                                         request.queryValue("_refresh").toUtf8() + R"("})");
        // Keeps each retry open for a moment. With instant answers, retries sent together could go
        // unnoticed by the overlap check above.
        reply.delayMs = 20;
        return reply;
    });
    server = &h.server;
    h.signIn(expired);
    QSignalSpy sessionExpired(&h.sessions, &SessionService::sessionExpired);

    using Call = QCoro::Task<ApiResponse> (UserSession::*)();
    // Five reads serve eight calls through i % 5, so calls 5, 6 and 7 repeat the first three. Two
    // calls for the same route differ only in their "_refresh" value, which is why the answers are
    // matched by that value as well as by route.
    const std::vector<std::pair<Call, QString>> reads{
        {&UserSession::assignedLogbooks, "logbook/assigned/"},
        {&UserSession::mentorParticipants, "mobile/mentor/participants/"},
        {&UserSession::activeMentors, "mentors/"},
        {&UserSession::adminSummary, "mobile/admin/summary/"},
        {&UserSession::companionParticipants, "mobile/guru/participants/"}};
    std::vector<QCoro::Task<test::Settled<ApiResponse>>> calls;
    QStringList routes;
    for (int i = 0; i < storm; ++i) {
        const auto& [call, route] = reads[i % reads.size()];
        calls.push_back(test::settle(((*h.session).*call)()));
        routes << route;
    }
    std::vector<test::Settled<ApiResponse>> outcomes;
    // Waiting happens in call order, so outcomes[i] belongs to routes[i] regardless of which call
    // finished first.
    for (auto& call : calls)
        outcomes.push_back(QCoro::waitFor(std::move(call)));

    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), 1);
    QSet<QString> refusedCalls; // the "_refresh" values of the first attempts
    for (const auto& request : h.server.requests()) {
        if (request.header("Authorization") == "Bearer " + expired.toUtf8())
            refusedCalls.insert(request.queryValue(QStringLiteral("_refresh")));
    }
    // The set drops duplicates, so a size of 8 proves that each call was sent with a "_refresh"
    // value of its own.
    QCOMPARE(refusedCalls.size(), storm);

    if (renewalStatus == 200) {
        QSet<QString> answeredCalls;
        for (int i = 0; i < storm; ++i) {
            QVERIFY2(outcomes[i].succeeded(), qPrintable(routes[i]));
            const simdjson::dom::object answer = *outcomes[i].value->object();
            QCOMPARE(QString::fromUtf8(std::string(answer["route"].get_string().value()).c_str()), routes[i]);
            // The value echoed here comes from the retry, while refusedCalls holds those of the
            // first attempts. The two sets can only match if a retry repeats the original query
            // instead of taking a new stamp.
            answeredCalls.insert(QString::fromUtf8(std::string(answer["call"].get_string().value()).c_str()));
        }
        // Each call was sent again exactly once, with the new token, and its caller got that answer.
        QCOMPARE(answeredCalls, refusedCalls);
        // One renewal, eight refused first attempts and eight retries make 17 requests.
        QCOMPARE(h.server.requests().size(), 1 + 2 * storm);
        // The retries went one after the other, each after the one before had its answer.
        QCOMPARE(overlapping, QStringList());
        QCOMPARE(h.store->value(QStringLiteral("active_session_token")), renewed);
        drainEvents();
        QCOMPARE(sessionExpired.count(), 0);
    } else {
        for (int i = 0; i < storm; ++i) {
            // When the renewal is refused, each caller sees the 401 of its own request with its
            // own path, not the 422 of the renewal that it did not ask for.
            QVERIFY2(outcomes[i].failure, qPrintable(routes[i]));
            QCOMPARE(outcomes[i].failure->statusCode(), 401);
            QCOMPARE(outcomes[i].failure->request().path, routes[i]);
            QCOMPARE(dioMessage(*outcomes[i].failure), QStringLiteral("Token tidak valid."));
        }
        // One renewal and eight first attempts make 9 requests: nothing is retried once the
        // renewal is refused, and no queued refusal tries a renewal of its own.
        QCOMPARE(h.server.requests().size(), 1 + storm);
        QVERIFY(h.stored().empty());
        drainEvents();
        // Checks that the end of the session was announced, without fixing how often.
        QVERIFY(sessionExpired.count() > 0);
    }
}

void TestApiService::borrowedTokenRunsOutOnTheWay_data() {
    QTest::addColumn<int>("lifetime");     // seconds a token is valid on the service's own clock
    QTest::addColumn<int>("travelMs");     // how long the renewal's answer takes to arrive
    QTest::addColumn<int>("firstRetryMs"); // how long the first retried request takes
    QTest::addColumn<int>("renewals");
    // With no delays the second request finds about two seconds left on the token. That is more
    // than the one second it needs to borrow it, so one renewal is enough.
    QTest::newRow("short-lived tokens, fast link") << 2 << 0 << 0 << 1;
    // The stored expiry is two seconds late: the second request borrows a token that the service
    // let run out while the first retry was answered.
    QTest::newRow("short-lived tokens, slow link") << 3 << 2000 << 1500 << 2;
}

// Two requests refused at once; the second is queued behind the first one's renewal and borrows
// the token it stored.
void TestApiService::borrowedTokenRunsOutOnTheWay() {
    QFETCH(int, lifetime);
    QFETCH(int, travelMs);
    QFETCH(int, firstRetryMs);
    QFETCH(int, renewals);
    QElapsedTimer clock;
    clock.start();
    // The key includes the "Bearer " prefix so that an Authorization header can be looked up as it
    // is.
    std::map<QByteArray, qint64> issuedAt; // bearer value -> the service's time of issue
    // The handler plays a service that measures token life by its own clock. The receive timeout
    // at the end of this call is raised to 10 s because one row holds the renewal for 2000 ms and
    // the first retry for 1500 ms, both beyond the harness default of 1000 ms.
    Harness h(
        [&](const RecordedRequest& request) {
            if (request.route == QLatin1String("auth/refresh/")) {
                const QString token =
                    test::jwtExpiringIn(3600, QStringLiteral("new-%1").arg(issuedAt.size()));
                // The time is taken when the answer is made, not when it arrives, so the token
                // ages on its way to the client.
                issuedAt["Bearer " + token.toUtf8()] = clock.elapsed();
                ScriptedReply reply = ScriptedReply::json(200, renewalAnswer(token, {}, lifetime));
                reply.delayMs = travelMs;
                return reply;
            }
            const auto issued = issuedAt.find(request.header("Authorization"));
            // Slow link, counted from the first issue: the token arrives at 2000 ms and is stored
            // as good until 5000. The first retry is answered at 3500, when the second request
            // borrows the token with 1500 ms seemingly left. Here 3500 >= 3000 refuses it. A
            // second token, issued at about 3500, arrives at 5500 aged 2000 ms and is accepted.
            // The original token is not in the map and is refused at once.
            if (issued == issuedAt.end() || clock.elapsed() - issued->second >= lifetime * 1000) {
                ScriptedReply refusal = ScriptedReply::json(401, R"({"message":"Token tidak valid."})");
                // Refusing mentors first makes it the request that starts the renewal;
                // participants, 50 ms later, is the one that borrows.
                refusal.delayMs =
                    request.route == QLatin1String("mentors/") ? 0 : 50; // refused in this order
                return refusal;
            }
            ScriptedReply reply =
                ScriptedReply::json(200, R"({"route":")" + request.route.toUtf8() + R"("})");
            reply.delayMs = request.route == QLatin1String("mentors/") ? firstRetryMs : 0;
            return reply;
        },
        10s);
    const QString expired = test::jwtExpiringIn(3600, QStringLiteral("old"));
    h.signIn(expired);
    QSignalSpy sessionExpired(&h.sessions, &SessionService::sessionExpired);

    auto first = test::settle(h.session->activeMentors());
    auto second = test::settle(h.session->mentorParticipants());
    QCOMPARE(routeOf(QCoro::waitFor(std::move(first))), QStringLiteral("mentors/"));
    QCOMPARE(routeOf(QCoro::waitFor(std::move(second))), QStringLiteral("mobile/mentor/participants/"));
    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), renewals);
    drainEvents();
    // A borrowed token that gets refused must lead to another renewal, not to the end of the
    // session.
    QCOMPARE(sessionExpired.count(), 0);
}

void TestApiService::retryRefusedAgainGivesFirstFailure() {
    const QString token = test::jwtExpiringIn(3600);
    // Renewals succeed here but nothing else does, so the retry with a new token is refused just
    // like the first attempt.
    Harness h([](const RecordedRequest& request) {
        if (request.route == QLatin1String("auth/refresh/"))
            return ScriptedReply::json(200, renewalAnswer(test::jwtExpiringIn(3600, QStringLiteral("r"))));
        return ScriptedReply::json(401, R"({"message":"Akses ditolak."})");
    });
    h.signIn(token);

    const auto outcome = finish(h.session->adminSummary());
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->statusCode(), 401);
    // The first attempt's failure: it carries the original token and no retry mark.
    QVERIFY(!outcome.failure->request().isSessionRetry());
    QCOMPARE(outcome.failure->request().headers.value(QStringLiteral("authorization")), "Bearer " + token);
    // Two attempts and one renewal: a refused retry does not start another round, or a service
    // that refuses for good would keep the client looping.
    QCOMPARE(h.server.count(QStringLiteral("mobile/admin/summary/")), 2);
    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), 1);
}

void TestApiService::refusedSignInIsNotRenewed() {
    Harness h([](const RecordedRequest&) {
        return ScriptedReply::json(401, R"({"message":"Email atau password salah."})");
    });
    // A session is opened first, so a refresh token is at hand and a renewal would be possible.
    // The single request counted at the end shows that a 401 to a sign-in is taken as a verdict on
    // the password.
    h.signIn(test::jwtExpiringIn(3600));

    const auto outcome = finish(h.api.login(QStringLiteral("rani@lumora.id"), QStringLiteral("salah")));
    QVERIFY(outcome.failure);
    QCOMPARE(dioMessage(*outcome.failure), QStringLiteral("Email atau password salah."));
    QCOMPARE(h.server.requests().size(), 1);
}

void TestApiService::unusableRenewalAnswerEndsSession_data() {
    QTest::addColumn<QByteArray>("answer");
    // Except for the last, these rows are 200 answers whose content cannot be used. Types are held
    // to strictly: "true" as text is not a success, and "3600" as text is not a lifetime.
    QTest::newRow("success false") << QByteArray(
        R"({"success":false,"data":{"token":"t","refresh_token":"r"}})");
    QTest::newRow("success as text") << QByteArray(
        R"({"success":"true","data":{"token":"t","refresh_token":"r"}})");
    QTest::newRow("data missing") << QByteArray(R"({"success":true})");
    QTest::newRow("data not an object") << QByteArray(R"({"success":true,"data":"t"})");
    QTest::newRow("body an array") << QByteArray(R"([{"success":true}])");
    QTest::newRow("empty token") << QByteArray(R"({"success":true,"data":{"token":"","refresh_token":"r"}})");
    QTest::newRow("no refresh token") << QByteArray(R"({"success":true,"data":{"token":"t"}})");
    QTest::newRow("expires_in as text")
        << QByteArray(R"({"success":true,"data":{"token":"t","refresh_token":"r","expires_in":"3600"}})");
    // The tokens in this row are usable by themselves. A user that cannot be read still spoils the
    // whole answer, so tokens are not stored without it.
    QTest::newRow("user id as text") << QByteArray(
        R"({"success":true,"data":{"token":"t","refresh_token":"r","user":{"id":"7"}}})");
    // Not a body but a marker: the test turns it into a reply with status 500.
    QTest::newRow("server error") << QByteArray("500");
}

// An answer without a usable pair of tokens has spent the refresh token it was sent (services rotate
// it on use): sending it again only gets the same, so the session is over after one renewal. A
// service that fails (500) has not answered the renewal: the session goes on and tries again.
void TestApiService::unusableRenewalAnswerEndsSession() {
    QFETCH(QByteArray, answer);
    const bool serverError = answer == "500";
    const QString token = test::jwtExpiringIn(3600);
    Harness h([&](const RecordedRequest& request) {
        if (request.route == QLatin1String("auth/refresh/"))
            return serverError ? ScriptedReply::json(500, {}) : ScriptedReply::json(200, answer);
        return ScriptedReply::json(401, R"({"message":"Token tidak valid."})");
    });
    h.signIn(token);
    const auto before = h.stored();
    QSignalSpy expired(&h.sessions, &SessionService::sessionExpired);

    const auto outcome = finish(h.session->mentorParticipants());
    QVERIFY(outcome.failure);
    // The caller gets the refusal of its own request in every row. Neither the 500 nor the
    // unusable answer of the renewal takes its place.
    QCOMPARE(outcome.failure->statusCode(), 401);
    QCOMPARE(dioMessage(*outcome.failure), QStringLiteral("Token tidak valid."));
    drainEvents();
    // The server-error row must leave every stored entry as it was, and the other rows must leave
    // none. The checks below follow the same split for the announcement and for isActive.
    QCOMPARE(h.stored() == before, serverError);
    QCOMPARE(h.stored().empty(), !serverError);
    QCOMPARE(expired.count(), serverError ? 0 : 1);
    QCOMPARE(h.session->isActive(), serverError);

    // The next request: a session that goes on renews again; one that is over sends nothing.
    QVERIFY(!finish(h.session->mentorParticipants()).succeeded());
    // After a 500 the second call is refused and renews once more, giving 2. In the other rows the
    // count stays at 1 because the ended session sends nothing.
    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), serverError ? 2 : 1);
}

void TestApiService::refusedRefreshTokenEndsSession_data() {
    QTest::addColumn<int>("status");
    // These three statuses are taken as the service's verdict on the refresh token and end the
    // session, unlike the 500 in the test above, which leaves it alive.
    QTest::newRow("401") << 401;
    QTest::newRow("403") << 403;
    QTest::newRow("422") << 422;
}

void TestApiService::refusedRefreshTokenEndsSession() {
    QFETCH(int, status);
    const QString token = test::jwtExpiringIn(3600);
    Harness h([&](const RecordedRequest& request) {
        if (request.route == QLatin1String("auth/refresh/"))
            return ScriptedReply::json(status, R"({"message":"Refresh token tidak berlaku."})");
        return ScriptedReply::json(401, {});
    });
    h.signIn(token);
    QSignalSpy expired(&h.sessions, &SessionService::sessionExpired);

    const auto outcome = finish(h.session->activeMentors());
    QCOMPARE(outcome.failure->statusCode(), 401);
    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), 1);
    QVERIFY(h.stored().empty());
    drainEvents();
    QCOMPARE(expired.count(), 1);

    // At start-up the same refusal clears the store silently.
    Harness start([&](const RecordedRequest&) { return ScriptedReply::json(status, {}); });
    // The token itself claims an hour, but the stored expiry of 30 s makes it stale, so
    // restoreSession has to renew and meets the refusal.
    start.signIn(token, 30);
    QSignalSpy startExpired(&start.sessions, &SessionService::sessionExpired);
    const auto restored = finish(start.api.restoreSession());
    // A refused refresh token at start-up is an ordinary result: the call succeeds with a null
    // session, so the caller has no error to handle. No expiry is announced either.
    QVERIFY(restored.succeeded());
    QVERIFY(!*restored.value);
    QVERIFY(start.stored().empty());
    drainEvents();
    QCOMPARE(startExpired.count(), 0);
}

void TestApiService::renewalKeepsOrReplacesUser() {
    const QString token = test::jwtExpiringIn(3600);
    const QString renewed = test::jwtExpiringIn(3600, QStringLiteral("new"));
    QByteArray userMember;
    // userMember is captured by reference and read anew for each renewal, so assigning it further
    // down changes what this same server answers.
    Harness h([&](const RecordedRequest& request) {
        if (request.route == QLatin1String("auth/refresh/"))
            return ScriptedReply::json(200, renewalAnswer(renewed, userMember));
        return serviceAccepting(renewed)(request);
    });

    // Without "user" the stored user stays and is stored again with the new tokens.
    h.signIn(token);
    QVERIFY(finish(h.session->activeMentors()).succeeded());
    // Loaded from the store again rather than asked of the open session, so the checks cover what
    // was saved.
    auto session = finish(h.sessions.load());
    QCOMPARE((*session.value)->user(), mentorUser());
    QCOMPARE((*session.value)->accessToken(), renewed);
    QCOMPARE((*session.value)->refreshToken(), newRefresh);
    QVERIFY((*session.value)->hasFreshAccessToken());

    // With "user" the renewal's user replaces it.
    userMember = R"(,"user":{"id":12,"name":"Rani Baru","email":"rani@lumora.id","role":"mentor"})";
    // Signing in again puts the refused token and the original user back in the store. Without
    // this the session would hold the accepted token, and no renewal would take place.
    h.signIn(token);
    QVERIFY(finish(h.session->activeMentors()).succeeded());
    session = finish(h.sessions.load());
    QCOMPARE((*session.value)->user().name(), QStringLiteral("Rani Baru"));
}

void TestApiService::joinersShareRenewalOutcome() {
    const QString renewed = test::jwtExpiringIn(3600, QStringLiteral("new"));
    bool failRenewal = false;
    Harness h([&](const RecordedRequest&) {
        ScriptedReply reply =
            failRenewal ? ScriptedReply::json(503, {}) : ScriptedReply::json(200, renewalAnswer(renewed));
        // Keeps the first renewal open while the second call is made, so that there is something
        // to join.
        reply.delayMs = 50;
        return reply;
    });
    h.signIn(test::jwtExpiringIn(3600));

    // Both calls start before either is waited for. They pass different flags and still share one
    // request and one token.
    auto first = test::settle(h.session->renew(true));
    auto joiner = test::settle(h.session->renew(false));
    QCOMPARE(*QCoro::waitFor(std::move(first)).value, renewed);
    QCOMPARE(*QCoro::waitFor(std::move(joiner)).value, renewed);
    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), 1);

    // A failed renewal reaches every joiner, and the next call starts a new renewal.
    failRenewal = true;
    first = test::settle(h.session->renew(true));
    joiner = test::settle(h.session->renew(true));
    QCOMPARE(QCoro::waitFor(std::move(first)).failure->statusCode(), 503);
    QCOMPARE(QCoro::waitFor(std::move(joiner)).failure->statusCode(), 503);
    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), 2);
    failRenewal = false;
    // The count goes from 1 to 2 to 3: one for the shared success, one for the shared failure and
    // one for this call. Neither the earlier token nor the earlier failure is handed out again.
    QCOMPARE(*finish(h.session->renew(true)).value, renewed);
    QCOMPARE(h.server.count(QStringLiteral("auth/refresh/")), 3);
}

void TestApiService::restoreSession_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("storeKept");
    const QString fresh = test::jwtExpiringIn(3600);
    // The columns differ in what is left behind. Without an access token there is no session, but
    // the entries stay; without a refresh token the store is emptied as well, even though the
    // access token is fresh.
    QTest::newRow("fresh token, no request") << fresh << oldRefresh << true << true;
    QTest::newRow("no access token") << QString() << oldRefresh << false << true;
    QTest::newRow("no refresh token") << fresh << QString() << false << false;
}

void TestApiService::restoreSession() {
    QFETCH(QString, token);
    QFETCH(QString, refresh);
    QFETCH(bool, restored);
    QFETCH(bool, storeKept);
    // None of the rows may reach the service. The 500 would turn up as a failure if one did, and
    // the request count below checks it directly.
    Harness h([](const RecordedRequest&) { return ScriptedReply::json(500, {}); });
    h.signIn(token, 3600, refresh);
    const auto before = h.stored();

    const auto outcome = finish(h.api.restoreSession());
    QVERIFY(outcome.succeeded());
    // Success of the call and presence of a session are separate: a session that cannot be
    // restored gives a null pointer, not a failure.
    QCOMPARE(*outcome.value != nullptr, restored);
    if (restored)
        QCOMPARE((*outcome.value)->accessToken(), token);
    QCOMPARE(h.stored() == before, storeKept);
    if (!storeKept)
        QVERIFY(h.stored().empty());
    QCOMPARE(h.server.requests().size(), 0);

    Harness empty([](const RecordedRequest&) { return ScriptedReply::json(500, {}); });
    // An empty store gives the same null result.
    QVERIFY(!*finish(empty.api.restoreSession()).value);
}

void TestApiService::restoreRenewsStaleToken() {
    const QString renewed = test::jwtExpiringIn(3600, QStringLiteral("new"));
    Harness h([&](const RecordedRequest&) { return ScriptedReply::json(200, renewalAnswer(renewed)); });
    // Stored without an expiry entry: freshness comes from the token's own claim, 30 s away.
    h.store->setValue(QStringLiteral("active_session_token"), test::jwtExpiringIn(30));
    h.store->setValue(QStringLiteral("active_session_refresh_token"), oldRefresh);
    h.store->setValue(QStringLiteral("active_session_user"),
                      QString::fromStdString(mentorUser().toJson().dump()));
    QSignalSpy expired(&h.sessions, &SessionService::sessionExpired);

    const auto outcome = finish(h.api.restoreSession());
    QVERIFY(outcome.value && *outcome.value);
    QCOMPARE((*outcome.value)->accessToken(), renewed);
    // The restored session must carry the new refresh token too, since the old one was used up by
    // this renewal.
    QCOMPARE((*outcome.value)->state().refreshToken(), newRefresh);
    QCOMPARE(h.server.requests().size(), 1);
    QCOMPARE(h.server.requests().first().body, QByteArray(R"({"refresh_token":"refresh-1"})"));
    drainEvents();
    QCOMPARE(expired.count(), 0);

    // A malformed renewal answer at start-up reaches the caller.
    Harness malformed(
        [](const RecordedRequest&) { return ScriptedReply::json(200, R"({"success":false})"); });
    malformed.signIn(test::jwtExpiringIn(3600), 30);
    // This reaches the caller as an error text rather than a request failure, because the HTTP
    // exchange itself went well and only the content was wrong.
    QCOMPARE(finish(malformed.api.restoreSession()).error,
             QStringLiteral("FormatException: Response refresh token tidak valid."));
    // The refresh token was spent on that answer: the session is over, and the store forgets it.
    QVERIFY(malformed.stored().empty());
    QCOMPARE(malformed.server.count(QStringLiteral("auth/refresh/")), 1);
}

void TestApiService::restoreUnreachableRaisesConnectionFailure() {
    auto store = std::make_shared<MemoryStore>();
    SessionService sessions(store);
    // This test builds its parts by hand because a harness comes with a server that listens. Port
    // 0 lets the system choose a free port; the probe closes it again at the end of the block, so
    // a connection to that number is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    ApiService api(&sessions,
                   ApiOptions{QUrl(QStringLiteral("http://127.0.0.1:%1/_/mng/api/v1/").arg(closedPort)),
                              1000ms, 1000ms});
    // An expiry of 30 s makes the session stale, so that restoreSession needs the service at all.
    // A fresh one would be restored without a request.
    QVERIFY(finish(sessions.save(test::jwtExpiringIn(3600), oldRefresh, 30, mentorUser())).succeeded());
    const auto before = store->entries();

    const auto outcome = finish(api.restoreSession());
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->kind(), RequestFailureKind::connectionError);
    // Nobody has judged the refresh token when the service cannot be reached, so the entries stay
    // and a later start can try again.
    QVERIFY(store->entries() == before);
}

void TestApiService::logout_data() {
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("logoutRequests");
    // The service's answer does not matter to the user: 200 and 500 both count as signed out.
    // Without a refresh token there is nothing to revoke and no request is sent.
    QTest::newRow("answered") << oldRefresh << 200 << 1;
    QTest::newRow("refused") << oldRefresh << 500 << 1;
    QTest::newRow("no refresh token") << QString() << 200 << 0;
}

void TestApiService::logout() {
    QFETCH(QString, refresh);
    QFETCH(int, status);
    QFETCH(int, logoutRequests);
    Harness h([&](const RecordedRequest&) { return ScriptedReply::json(status, {}); });
    h.signIn(test::jwtExpiringIn(3600), 3600, refresh);
    QSignalSpy expired(&h.sessions, &SessionService::sessionExpired);

    QVERIFY(finish(h.signOut()).succeeded());
    QVERIFY(h.stored().empty());
    QCOMPARE(h.server.count(QStringLiteral("auth/logout/")), logoutRequests);
    if (logoutRequests) {
        const RecordedRequest request = h.server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, QByteArray(R"({"refresh_token":"refresh-1"})"));
        // The refresh token in the body is all the service gets; no access token is sent with it.
        QVERIFY(request.header("Authorization").isNull());
    }
    drainEvents();
    // Leaving on purpose must not be announced as an expired session.
    QCOMPARE(expired.count(), 0);
}

void TestApiService::signOutDuringRenewal_data() {
    QTest::addColumn<bool>("signOut"); // or the store is cleared by someone else
    QTest::newRow("sign-out") << true;
    QTest::newRow("store cleared") << false;
}

// A request is refused and its renewal is held back by the service while the session ends.
void TestApiService::signOutDuringRenewal() {
    QFETCH(bool, signOut);
    const QString expired = test::jwtExpiringIn(3600, QStringLiteral("old"));
    const QString renewed = test::jwtExpiringIn(3600, QStringLiteral("new"));
    Harness h([&](const RecordedRequest& request) {
        ScriptedReply reply = serviceAccepting(renewed)(request);
        if (request.route == QLatin1String("auth/refresh/"))
            reply.delayMs = 300;
        return reply;
    });
    h.signIn(expired);
    int announcedWhileEmpty = 0; // a session announced that the store no longer holds
    // Looks at the store at the moment of each announcement. A late renewal that still announced
    // its session after the store was cleared would be counted here, even if the store were empty
    // again at the end.
    connect(&h.sessions, &SessionService::sessionUpdated, this, [&] {
        if (h.stored().empty())
            ++announcedWhileEmpty;
    });

    auto reading = test::settle(h.session->mentorParticipants());
    // Runs the event loop until the renewal request has reached the server. Ending the session
    // earlier could mean that no renewal was under way.
    QTRY_COMPARE(h.server.count(QStringLiteral("auth/refresh/")), 1);
    if (signOut)
        QVERIFY(finish(h.signOut()).succeeded());
    else
        QVERIFY(finish(h.sessions.clear()).succeeded());
    const auto outcome = QCoro::waitFor(std::move(reading));
    QTest::qWait(400); // the held-back renewal has been answered and handled by now
    drainEvents();

    QVERIFY(h.stored().empty());
    QCOMPARE(announcedWhileEmpty, 0);
    if (signOut) {
        // The renewal had spent refresh-1; the sign-out revokes its successor.
        const auto logouts = h.server.requestsTo(QStringLiteral("auth/logout/"));
        // For refresh-2 to be in this body, the sign-out must have waited for the answer to the
        // renewal in flight. Sending refresh-1 would revoke a token already replaced and leave its
        // successor valid.
        QCOMPARE(logouts.size(), 1);
        QCOMPARE(logouts.first().body, QByteArray(R"({"refresh_token":"refresh-2"})"));
    } else {
        // With the store cleared by someone else, the late renewal does not help the waiting
        // request: it ends with its original 401.
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->statusCode(), 401);
    }
}

void TestApiService::credentialsNeverFollowRedirectsAway_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("route");
    QTest::newRow("sign-in") << "login"
                             << "auth/login/";
    QTest::newRow("renewal") << "restore"
                             << "auth/refresh/";
    QTest::newRow("sign-out") << "logout"
                              << "auth/logout/";
}

// The service answers the password or refresh token with a 307 to another origin (another port):
// following it would post the same body there.
void TestApiService::credentialsNeverFollowRedirectsAway() {
    QFETCH(QString, operation);
    QFETCH(QString, route);
    // A second server on its own port, which makes it another origin. It records whatever reaches
    // it, and the test ends by checking that nothing did.
    ScriptedServer elsewhere([](const RecordedRequest&) { return ScriptedReply::json(200, {}); });
    Harness h([&](const RecordedRequest& request) {
        ScriptedReply reply = ScriptedReply::json(307, {});
        // The target keeps the same route, so a followed redirect would look like a normal request
        // there. A 307 asks the client to repeat the method and body unchanged, unlike a 303,
        // which turns into a GET.
        reply.headers.append({"Location", elsewhere.baseUrl().toEncoded() + request.route.toUtf8()});
        return reply;
    });
    h.signIn(test::jwtExpiringIn(3600), 30); // stale: a restore renews
    const QString refusal =
        QStringLiteral("Server mengalihkan permintaan ke server lain. Agar kata sandi dan "
                       "token sesi tidak ikut terkirim ke sana, pengalihan ditolak.");

    if (operation == QLatin1String("login")) {
        const auto outcome = finish(h.api.login(QStringLiteral("rani@lumora.id"), QStringLiteral("rahasia")));
        QVERIFY(outcome.failure);
        QCOMPARE(dioMessage(*outcome.failure), refusal);
    } else if (operation == QLatin1String("restore")) {
        const auto before = h.stored();
        const auto outcome = finish(h.api.restoreSession());
        QVERIFY(outcome.failure);
        QCOMPARE(dioMessage(*outcome.failure), refusal);
        // A refused redirect says nothing about the refresh token, so the stored session stays for
        // a later attempt.
        QVERIFY(h.stored() == before);
    } else {
        // A sign-out succeeds here as well; the failed revocation is not passed on to the user.
        QVERIFY(finish(h.signOut()).succeeded());
        QVERIFY(h.stored().empty());
    }
    QCOMPARE(h.server.count(route), 1);
    QTest::qWait(100); // anything sent on would have arrived by now
    QCOMPARE(elsewhere.requests().size(), 0);
}

void TestApiService::signInWireFormat() {
    Harness h(
        [](const RecordedRequest&) { return ScriptedReply::json(200, R"({"success":true,"data":{}})"); });
    // The password has spaces at both ends and a quote inside. It must arrive untrimmed, with the
    // quote escaped once, as the expected body shows.
    const auto outcome = finish(h.api.login(QStringLiteral("rani@lumora.id"), QStringLiteral(" pa\"ss ")));
    QVERIFY(outcome.value && outcome.value->object());
    const RecordedRequest request = h.server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.route, QStringLiteral("auth/login/"));
    // (moc mis-reads an escaped quote in a raw string inside a macro argument)
    const QByteArray expected = R"({"email":"rani@lumora.id","password":" pa\"ss "})";
    QCOMPARE(request.body, expected);
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QVERIFY(request.header("Authorization").isNull());
}

void TestApiService::readingRequestsWireFormat_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("authorized");
    QTest::newRow("adminSummary") << "adminSummary"
                                  << "mobile/admin/summary/" << true;
    QTest::newRow("companionParticipants") << "companionParticipants"
                                           << "mobile/guru/participants/" << true;
    QTest::newRow("mentorParticipants") << "mentorParticipants"
                                        << "mobile/mentor/participants/" << true;
    QTest::newRow("assignedLogbooks") << "assignedLogbooks"
                                      << "logbook/assigned/" << true;
    QTest::newRow("activeMentors") << "activeMentors"
                                   << "mentors/" << true;
    // The one reading request without a bearer token, although it is called on a signed-in
    // session.
    QTest::newRow("windowsVersion") << "windowsVersion"
                                    << "app/windows/version/" << false;
}

void TestApiService::readingRequestsWireFormat() {
    QFETCH(QString, operation);
    QFETCH(QString, route);
    QFETCH(bool, authorized);
    Harness h([](const RecordedRequest&) { return ScriptedReply::json(200, {}); });
    // The token is not a JWT here. The saved expiry is enough to open the session, and the token
    // is sent as it stands.
    h.signIn(QStringLiteral("tok"));
    // The table maps the names used in the data rows to calls. Each lambda starts a new request
    // when invoked, so calling an entry twice sends two.
    const std::map<QString, std::function<QCoro::Task<ApiResponse>()>> operations{
        {"adminSummary", [&] { return h.session->adminSummary(); }},
        {"companionParticipants", [&] { return h.session->companionParticipants(); }},
        {"mentorParticipants", [&] { return h.session->mentorParticipants(); }},
        {"assignedLogbooks", [&] { return h.session->assignedLogbooks(); }},
        {"activeMentors", [&] { return h.session->activeMentors(); }},
        {"windowsVersion", [&] { return h.session->windowsVersion(); }},
    };

    // Milliseconds turned into microseconds. The value is cut to the whole millisecond, so a stamp
    // taken afterwards cannot be smaller unless the system clock is set back.
    const qint64 before = QDateTime::currentMSecsSinceEpoch() * 1000;
    const auto first = finish(operations.at(operation)());
    const auto second = finish(operations.at(operation)());
    QVERIFY(first.succeeded() && second.succeeded());
    QVERIFY(!first.value->body); // an empty body is no answer

    QCOMPARE(h.server.requests().size(), 2);
    const RecordedRequest a = h.server.requests()[0];
    const RecordedRequest b = h.server.requests()[1];
    for (const RecordedRequest& request : {a, b}) {
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.route, route);
        QCOMPARE(request.query.size(), 1);
        QCOMPARE(request.query.first().first, QStringLiteral("_refresh"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Cache-Control"), QByteArray("no-cache, no-store, must-revalidate"));
        QCOMPARE(request.header("Pragma"), QByteArray("no-cache"));
        // A missing header compares equal to the empty array, so the row without authorization
        // checks that no token was sent.
        QCOMPARE(request.header("Authorization"), authorized ? QByteArray("Bearer tok") : QByteArray());
        QVERIFY(request.body.isEmpty());
    }
    // Microseconds since the epoch, new for every call.
    const qint64 stampA = a.queryValue(QStringLiteral("_refresh")).toLongLong();
    const qint64 stampB = b.queryValue(QStringLiteral("_refresh")).toLongLong();
    // 60'000'000 microseconds are one minute. The upper bound catches a stamp in the wrong unit,
    // and the last check requires the second call's stamp to be greater than the first.
    QVERIFY(stampA >= before && stampA < before + 60'000'000);
    QVERIFY(stampB > stampA);
}

void TestApiService::gradeLogbookWireFormat() {
    Harness h([](const RecordedRequest&) { return ScriptedReply::json(201, R"({"success":true})"); });
    h.signIn(QStringLiteral("tok"));
    // A null QString as the note must arrive as "catatan":"" and not as null or a missing member.
    // The 201 answer counts as success just like a 200.
    QVERIFY(finish(h.session->gradeLogbook(41, QStringLiteral("A"), 90, QString())).succeeded());
    QVERIFY(finish(h.session->gradeLogbook(42, QStringLiteral("B+"), 75, QStringLiteral("Rapi \"sekali\"")))
                .succeeded());

    const RecordedRequest empty = h.server.requests()[0];
    QCOMPARE(empty.method, QByteArray("POST"));
    QCOMPARE(empty.route, QStringLiteral("logbook/nilai/"));
    // Unlike the reading requests, this one has no "_refresh" value, and it carries no cache
    // headers either.
    QVERIFY(empty.query.isEmpty());
    QCOMPARE(empty.body, QByteArray(R"({"logbook_id":41,"nilai":"A","rating_lapangan":90,"catatan":""})"));
    QCOMPARE(empty.header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(empty.header("Content-Type"), QByteArray("application/json"));
    QVERIFY(empty.header("Cache-Control").isNull());
    QVERIFY(empty.header("Pragma").isNull());

    const RecordedRequest noted = h.server.requests()[1];
    const QByteArray expected =
        R"({"logbook_id":42,"nilai":"B+","rating_lapangan":75,"catatan":"Rapi \"sekali\""})";
    QCOMPARE(noted.body, expected);
    QCOMPARE(noted.header("Authorization"), QByteArray("Bearer tok"));
}

namespace {

// The form parts of a multipart/form-data body as (name, value), in order.
QList<std::pair<QString, QByteArray>> formParts(const RecordedRequest& request) {
    // A request that is not multipart or names no boundary gives an empty list. The boundary may
    // be quoted in the header, and the quotes are not part of it, so they are cut off.
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QList<QByteArray> chunks;
    // Splits the body at every delimiter. Three fields mean four delimiters and five chunks: the
    // text before the first, the three parts and the rest after the last. A length of -1 takes
    // everything up to the end.
    for (qsizetype from = 0;;) {
        const qsizetype next = request.body.indexOf(delimiter, from);
        chunks.append(request.body.mid(from, next < 0 ? -1 : next - from));
        if (next < 0)
            break;
        from = next + delimiter.size();
    }
    QList<std::pair<QString, QByteArray>> parts;
    for (const QByteArray& chunk : chunks) {
        const qsizetype headEnd = chunk.indexOf("\r\n\r\n");
        // Part headers end at the first blank line. The chunks before the first and after the last
        // delimiter have none and are skipped here.
        if (headEnd < 0)
            continue;
        const QByteArray head = chunk.left(headEnd);
        const qsizetype name = head.indexOf("name=\"");
        if (name < 0)
            continue;
        // The 6 is the length of name=" and leads to the first character of the name. For
        // name="email" the length works out to 5.
        const qsizetype nameEnd = head.indexOf('"', name + 6);
        QByteArray value = chunk.mid(headEnd + 4);
        // An empty field leaves just this line break as its value, so chopping it gives an empty
        // array and the part is still listed.
        value.chop(2); // the line break before the next delimiter
        parts.append({QString::fromUtf8(head.mid(name + 6, nameEnd - name - 6)), value});
    }
    return parts;
}

} // namespace

void TestApiService::updateProfileWireFormat() {
    Harness h([](const RecordedRequest&) { return ScriptedReply::json(200, R"({"data":{"user":{}}})"); });
    // The fields cover three cases: text, a null string and no value at all. The last two both
    // arrive as empty parts, so a field named in the form is sent even when it has nothing to say.
    const FormFields mentor{{"name", QStringLiteral("Rani Ayu")},
                            {"email", QStringLiteral("rani@lumora.id")},
                            {"phone", QString()},
                            {"nip", std::nullopt},
                            {"bidang", QStringLiteral("TI & Data")},
                            {"posisi_jabatan", QStringLiteral("Pembina")}};
    h.signIn(QStringLiteral("tok"));
    QVERIFY(finish(h.session->updateProfile(mentor)).succeeded());
    const FormFields plain{{"name", QStringLiteral("Budi")},
                           {"email", QStringLiteral("b@x.id")},
                           {"phone", QStringLiteral("0812")}};
    QVERIFY(finish(h.session->updateProfile(plain)).succeeded());

    const RecordedRequest first = h.server.requests()[0];
    QCOMPARE(first.method, QByteArray("POST"));
    QCOMPARE(first.route, QStringLiteral("profile/"));
    QCOMPARE(first.header("Authorization"), QByteArray("Bearer tok"));
    QVERIFY(first.header("Cache-Control").isNull());
    using Parts = QList<std::pair<QString, QByteArray>>;
    QCOMPARE(formParts(first), (Parts{{"name", "Rani Ayu"},
                                      {"email", "rani@lumora.id"},
                                      {"phone", ""},
                                      {"nip", ""},
                                      {"bidang", "TI & Data"},
                                      {"posisi_jabatan", "Pembina"}}));
    // The second form names three fields and sends exactly three parts; the fields it does not
    // name are not filled in.
    QCOMPARE(formParts(h.server.requests()[1]),
             (Parts{{"name", "Budi"}, {"email", "b@x.id"}, {"phone", "0812"}}));
}

void TestApiService::profileRetryAfterRenewalResendsForm() {
    const QString token = test::jwtExpiringIn(3600);
    const QString renewed = test::jwtExpiringIn(3600, QStringLiteral("new"));
    Harness h(serviceAccepting(renewed));
    h.signIn(token);

    const FormFields fields{{"name", QStringLiteral("Rani")},
                            {"email", QStringLiteral("rani@lumora.id")},
                            {"phone", QStringLiteral("0812")}};
    const auto outcome = finish(h.session->updateProfile(fields));
    QVERIFY(outcome.succeeded());
    const auto attempts = h.server.requestsTo(QStringLiteral("profile/"));
    QCOMPARE(attempts.size(), 2);
    QCOMPARE(attempts[1].header("Authorization"), "Bearer " + renewed.toUtf8());
    // The form has to be sent in full a second time, not as an empty or half-read body. The size
    // check that follows matters because two bodies that could not be parsed would compare equal
    // as empty lists.
    QCOMPARE(formParts(attempts[1]), formParts(attempts[0]));
    QCOMPARE(formParts(attempts[1]).size(), 3);
}

void TestApiService::tokensStayOutOfFailureTexts() {
    // Puts a recognisable subject in the token. The failure of the read keeps the request with its
    // Authorization header, so the token is within reach of its texts.
    const QString token = test::jwtExpiringIn(3600, QStringLiteral("secret-subject"));
    Harness h([](const RecordedRequest&) { return ScriptedReply::json(401, {}); });
    h.signIn(token);

    const auto reading = finish(h.session->activeMentors());
    // The refresh route answers 401 like all others, so the read above has ended the session by
    // now. The sign-in still goes out, as it belongs to the API object and not to the session.
    const auto signIn = finish(h.api.login(QStringLiteral("a@b.id"), QStringLiteral("kata-rahasia")));
    for (const auto* outcome : {&reading, &signIn}) {
        QVERIFY(outcome->failure);
        // Covers both the technical text and the message shown to the user, joined so that one set
        // of checks serves both.
        const QString texts = QString::fromUtf8(outcome->failure->what()) + dioMessage(*outcome->failure);
        QVERIFY(!texts.contains(token));
        QVERIFY(!texts.contains(QLatin1String("kata-rahasia")));
        QVERIFY(!texts.contains(oldRefresh));
        QVERIFY(!texts.contains(QLatin1String("Bearer")));
    }
}

// Runs with a QCoreApplication and no GUI, which still provides the event loop that sockets and
// queued signals need. The include after it brings in the generated meta-object code, required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestApiService)
#include "tst_api_service.moc"
