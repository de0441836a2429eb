// Sign-in, renewal, sign-out and the access checks of lumora-devserver, over real HTTP.
#include "devserver_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace devtest;

namespace {

// Seconds an access token lives. The value goes to the server through defaults_ and is what
// signInAnswersASession expects back in expires_in and exp, so changing it here keeps both sides
// in step.
constexpr qint64 accessTtl = 900;

// Decodes the middle one of the three dot-separated parts and leaves the signature unchecked. A
// token with another number of parts gives a null value. A payload that isn't JSON gives a
// discarded value instead of an exception, because the last argument of parse() turns exceptions
// off. is_object() is false for both, and that is what the caller tests.
Json jwtPayload(const std::string& token) {
    const QList<QByteArray> parts = QByteArray::fromStdString(token).split('.');
    if (parts.size() != 3)
        return Json();
    // Token parts use the URL alphabet of base64 ('-' and '_' for '+' and '/') without '='
    // padding. The same two options are needed in forged(), or the server would refuse the
    // encoding and not the signature.
    const QByteArray payload =
        QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return Json::parse(payload.begin(), payload.end(), nullptr, false);
}

// The same token with one payload member changed and the old signature kept.
std::string forged(const std::string& token, const char* key, const Json& value) {
    // The token must have its three parts, since parts[1] is written without a check. The first
    // and last part go back unchanged, so the signature still belongs to the old payload.
    QList<QByteArray> parts = QByteArray::fromStdString(token).split('.');
    Json payload = jwtPayload(token);
    payload[key] = value;
    parts[1] = QByteArray::fromStdString(payload.dump())
                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return parts.join('.').toStdString();
}

} // namespace

// One server process and one database serve the whole run. Qt Test calls the slots in the order of
// their declaration, with initTestCase first, cleanupTestCase last and each _data slot before its
// test. The tests up to expiredTokens run against the server as started with defaults_. That test
// restarts it with short lifetimes and puts defaults_ back for the one after it.
class DevServerAuthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void signInAnswersASession_data();
    void signInAnswersASession();
    void signInRefusals_data();
    void signInRefusals();
    void unknownAddressAndWrongPasswordLookAlike();

    void refreshTokenWorksExactlyOnce();
    void signOutRevokesTheRefreshToken();
    void renewalAndSignOutRefusals_data();
    void renewalAndSignOutRefusals();

    void accessTokenRefusals_data();
    void accessTokenRefusals();
    void roleRefusals_data();
    void roleRefusals();

    void expiredTokens();
    void secretsStayPrivate();

private:
    // For tests that only need somebody signed in. Tests that spend or revoke a refresh token call
    // signIn() themselves, so the sessions kept here stay usable for later rows.
    const Session& sessionOf(const QString& email);

    // Declared before server_ and therefore destroyed after it: the directory with the database is
    // removed only once the server object is gone.
    QTemporaryDir dir_;
    std::unique_ptr<DevServer> server_;
    Http http_;
    QMap<QString, Session> sessions_;
    // The arguments of the normal run, here "--access-ttl" "900". expiredTokens needs them again
    // to undo its own restarts.
    QStringList defaults_ = {QStringLiteral("--access-ttl"), QString::number(accessTtl)};
};

void DevServerAuthTest::initTestCase() {
    QVERIFY(dir_.isValid());
    server_ = std::make_unique<DevServer>(dir_.filePath(QStringLiteral("auth.sqlite")));
    QVERIFY2(server_->start(defaults_), qPrintable(server_->error()));
}

void DevServerAuthTest::cleanupTestCase() {
    QCOMPARE(server_->stop(), 0); // SIGTERM ends the service cleanly
}

// Signs in on the first request for an address and answers from sessions_ afterwards. The key is
// the address exactly as given. A failed sign-in isn't stored, so the next call tries again, and
// the caller gets an empty session. Callers check token.empty() before going on.
const Session& DevServerAuthTest::sessionOf(const QString& email) {
    if (!sessions_.contains(email)) {
        const std::optional<Session> session = signIn(http_, *server_, email);
        if (session)
            sessions_.insert(email, *session);
    }
    // Static because a reference to it is returned. The contains() check comes first because
    // operator[] would insert an empty session for an unknown address, which later calls would
    // take for a real one.
    static const Session none;
    return sessions_.contains(email) ? sessions_[email] : none;
}

void DevServerAuthTest::signInAnswersASession_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("mentorFields");
    QTest::newRow("admin") << "admin@lumora.test"
                           << "admin" << false;
    QTest::newRow("mentor") << "mentor@lumora.test"
                            << "mentor" << true;
    QTest::newRow("second mentor") << "mentor2@lumora.test"
                                   << "mentor" << true;
    QTest::newRow("companion, address with spaces and capitals") << "  Guru@Lumora.test "
                                                                 << "guru_pendamping" << false;
    QTest::newRow("participant") << "peserta@lumora.test"
                                 << "peserta" << false;
    QTest::newRow("verifier") << "verifikator@lumora.test"
                              << "verifikator" << false;
}

// Posts to the sign-in address directly and not through sessionOf(), as the full answer is under
// test. Each row checks the envelope, the tokens and then the user.
void DevServerAuthTest::signInAnswersASession() {
    QFETCH(QString, email);
    QFETCH(QString, role);
    QFETCH(bool, mentorFields);
    // Taken before the request, so it can't be later than the moment of issue. With 1000 here, exp
    // must be at least 1900. There is no upper bound, since the request itself takes time.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const Answer answer = http_.postJson(server_->api(QStringLiteral("auth/login/")),
                                         {{"email", email.toStdString()}, {"password", demoPassword}});
    QVERIFY2(answer.status == 200, qPrintable(answer.describe()));
    JSON_COMPARE(answer.json["success"], Json(true));
    const Json data = answer.data();
    QVERIFY(data.is_object());

    QVERIFY(data["token"].is_string());
    const Json claims = jwtPayload(data["token"].get<std::string>());
    QVERIFY2(claims.is_object() && claims["exp"].is_number_integer(), qPrintable(answer.describe()));
    QVERIFY(claims["exp"].get<qint64>() >= before + accessTtl);
    QVERIFY(data["refresh_token"].is_string() && data["refresh_token"].get<std::string>().size() >= 32);
    QVERIFY(data["expires_in"].is_number_integer());
    QCOMPARE(data["expires_in"].get<qint64>(), accessTtl);

    const Json user = data["user"];
    QVERIFY(user.is_object());
    QVERIFY(user["id"].is_number_integer());
    QVERIFY(user["name"].is_string() && !user["name"].get<std::string>().empty());
    QCOMPARE(QString::fromStdString(user["email"].get<std::string>()), email.trimmed().toLower());
    QCOMPARE(QString::fromStdString(user["role"].get<std::string>()), role);
    for (const char* key : {"profile_photo", "phone", "nip", "bidang", "posisi_jabatan", "school_origin",
                            "major", "internship_start_date", "internship_end_date"})
        QVERIFY2(isTextOrNull(user[key]), key);
    // A photo may be null, but when there is one it must be a full address on this server, not a
    // bare path.
    if (user["profile_photo"].is_string())
        QVERIFY(
            QString::fromStdString(user["profile_photo"].get<std::string>()).startsWith(server_->origin()));
    // True only when all three are text. Mentor rows need all three, while for the other roles one
    // that isn't text is enough to match false.
    QCOMPARE(user["nip"].is_string() && user["bidang"].is_string() && user["posisi_jabatan"].is_string(),
             mentorFields);
}

// The rows fall into three groups. 401 is a well-formed request whose credentials don't match, 400
// is a body that isn't a JSON object or isn't declared as JSON, and 422 is a JSON object with a
// member missing, blank or of the wrong type.
void DevServerAuthTest::signInRefusals_data() {
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // The byte columns need an explicit QByteArray, because QTest stores a plain literal as a
    // QString.
    QTest::newRow("wrong password") << QByteArray("application/json")
                                    << QByteArray(R"({"email":"mentor@lumora.test","password":"salah"})")
                                    << 401;
    // Spaces count as a password that is wrong, hence 401, whereas an e-mail of spaces counts as
    // missing and gives 422.
    QTest::newRow("password of spaces")
        << QByteArray("application/json") << QByteArray(R"({"email":"mentor@lumora.test","password":"   "})")
        << 401;
    QTest::newRow("account without a password")
        << QByteArray("application/json")
        << QByteArray(R"({"email":"dewi.lestari@lumora.test","password":"lumora-demo"})") << 401;
    QTest::newRow("not JSON") << QByteArray("application/json") << QByteArray("email=mentor@lumora.test")
                              << 400;
    // The body is a valid JSON object with both members, so the 400 can only come from the content
    // type.
    QTest::newRow("form instead of JSON") << QByteArray("application/x-www-form-urlencoded")
                                          << QByteArray(R"({"email":"a@b.c","password":"x"})") << 400;
    QTest::newRow("array") << QByteArray("application/json") << QByteArray(R"(["mentor@lumora.test"])")
                           << 400;
    QTest::newRow("empty body") << QByteArray("application/json") << QByteArray() << 400;
    QTest::newRow("e-mail is a number")
        << QByteArray("application/json") << QByteArray(R"({"email":12,"password":"lumora-demo"})") << 422;
    QTest::newRow("password missing")
        << QByteArray("application/json") << QByteArray(R"({"email":"mentor@lumora.test"})") << 422;
    QTest::newRow("e-mail blank") << QByteArray("application/json")
                                  << QByteArray(R"({"email":"  ","password":"lumora-demo"})") << 422;
}

void DevServerAuthTest::signInRefusals() {
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const Answer answer = http_.post(server_->api(QStringLiteral("auth/login/")), contentType, body);
    QVERIFY2(answer.status == status, qPrintable(answer.describe()));
    QVERIFY2(answer.isRefusal(), qPrintable(answer.describe()));
}

// Status and body must be the same in both cases, down to the byte. A more helpful message for one
// of them would tell the client which addresses have an account.
void DevServerAuthTest::unknownAddressAndWrongPasswordLookAlike() {
    const QString url = server_->api(QStringLiteral("auth/login/"));
    const Answer unknown = http_.postJson(url, {{"email", "siapa@lumora.test"}, {"password", "lumora-demo"}});
    const Answer wrong = http_.postJson(url, {{"email", "admin@lumora.test"}, {"password", "lumora-demo!"}});
    QCOMPARE(unknown.status, 401);
    QCOMPARE(wrong.status, 401);
    QCOMPARE(unknown.body, wrong.body);
}

// Signs in for itself because the first renewal uses up the token. A session from sessionOf()
// would be left with a spent one.
void DevServerAuthTest::refreshTokenWorksExactlyOnce() {
    const std::optional<Session> session = signIn(http_, *server_, QStringLiteral("mentor@lumora.test"));
    QVERIFY(session);
    const QString refreshUrl = server_->api(QStringLiteral("auth/refresh/"));

    const Answer renewed = http_.postJson(refreshUrl, {{"refresh_token", session->refreshToken}});
    QVERIFY2(renewed.status == 200, qPrintable(renewed.describe()));
    JSON_COMPARE(renewed.json["success"], Json(true));
    const Json data = renewed.data();
    QVERIFY(data["token"].is_string() && data["refresh_token"].is_string());
    QVERIFY(data["expires_in"].is_number_integer());
    JSON_COMPARE(data["user"]["email"], Json("mentor@lumora.test"));
    QVERIFY(data["refresh_token"].get<std::string>() != session->refreshToken);
    const std::string token = data["token"].get<std::string>();
    // The renewed access token is tried on a mentor's address, which shows that it works and still
    // carries the role.
    QCOMPARE(http_.get(server_->api(QStringLiteral("logbook/assigned/")), bearer(token)).status, 200);

    const Answer spent = http_.postJson(refreshUrl, {{"refresh_token", session->refreshToken}});
    QCOMPARE(spent.status, 422);
    QVERIFY(spent.isRefusal());

    // The rotated token is good for one renewal of its own.
    const Json next = {{"refresh_token", data["refresh_token"]}};
    // Runs after the spent token was refused, so it also shows that presenting an old token again
    // doesn't revoke its successor.
    JSON_COMPARE(http_.postJson(refreshUrl, next).status, 200);
    JSON_COMPARE(http_.postJson(refreshUrl, next).status, 422);
}

void DevServerAuthTest::signOutRevokesTheRefreshToken() {
    const std::optional<Session> session = signIn(http_, *server_, QStringLiteral("guru@lumora.test"));
    QVERIFY(session);
    // The same body serves for sign-out, renewal and the second sign-out, so all three concern one
    // token.
    const Json body = {{"refresh_token", session->refreshToken}};
    const Answer out = http_.postJson(server_->api(QStringLiteral("auth/logout/")), body);
    QVERIFY2(out.status == 200, qPrintable(out.describe()));
    JSON_COMPARE(out.json["success"], Json(true));

    const Answer renewal = http_.postJson(server_->api(QStringLiteral("auth/refresh/")), body);
    QCOMPARE(renewal.status, 422);
    QVERIFY(renewal.isRefusal());
    // Signing out again changes nothing and is not an error.
    JSON_COMPARE(http_.postJson(server_->api(QStringLiteral("auth/logout/")), body).status, 200);
}

void DevServerAuthTest::renewalAndSignOutRefusals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // Both addresses read the same member, so they share these three rows; the path in the row
    // name tells them apart in the output.
    for (const char* path : {"auth/refresh/", "auth/logout/"}) {
        QTest::addRow("%s not JSON", path)
            << QString::fromLatin1(path) << QByteArray("refresh_token=abc") << 400;
        QTest::addRow("%s member missing", path) << QString::fromLatin1(path) << QByteArray("{}") << 422;
        QTest::addRow("%s member is a number", path)
            << QString::fromLatin1(path) << QByteArray(R"({"refresh_token":42})") << 422;
    }
    // Only renewal is tried with an unknown token. Sign-out answers 200 for a token already
    // revoked, as signOutRevokesTheRefreshToken shows.
    QTest::newRow("unknown refresh token")
        << "auth/refresh/" << QByteArray(R"({"refresh_token":"abc"})") << 422;
    QTest::newRow("null refresh token") << "auth/refresh/" << QByteArray(R"({"refresh_token":null})") << 422;
}

void DevServerAuthTest::renewalAndSignOutRefusals() {
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const Answer answer = http_.post(server_->api(path), "application/json", body);
    QVERIFY2(answer.status == status, qPrintable(answer.describe()));
    QVERIFY2(answer.isRefusal(), qPrintable(answer.describe()));
}

// Most rows hold a marker that accessTokenRefusals turns into a header once it has a session.
// "TOKEN" is replaced inside the text, while "CUT", "REFRESH" and the two "FORGED" markers stand
// for the whole value.
void DevServerAuthTest::accessTokenRefusals_data() {
    QTest::addColumn<QByteArray>("authorization"); // "TOKEN" stands for a valid token
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("scheme only") << QByteArray("Bearer");
    QTest::newRow("not a token") << QByteArray("Bearer abc.def");
    QTest::newRow("other scheme") << QByteArray("Basic TOKEN");
    QTest::newRow("other user, old signature") << QByteArray("FORGED-SUB");
    QTest::newRow("later expiry, old signature") << QByteArray("FORGED-EXP");
    QTest::newRow("signature cut") << QByteArray("CUT");
    QTest::newRow("refresh token") << QByteArray("REFRESH");
}

void DevServerAuthTest::accessTokenRefusals() {
    QFETCH(QByteArray, authorization);
    const Session& session = sessionOf(QStringLiteral("mentor@lumora.test"));
    QVERIFY(!session.token.empty());
    const QByteArray token = QByteArray::fromStdString(session.token);
    // Each marker spoils one thing. The forged ones keep the old signature over a new payload,
    // "CUT" drops the last two characters of the signature, and "REFRESH" sends a genuine token of
    // the wrong kind.
    if (authorization == "FORGED-SUB")
        authorization = "Bearer " + QByteArray::fromStdString(forged(session.token, "sub", "1"));
    else if (authorization == "FORGED-EXP")
        authorization = "Bearer " + QByteArray::fromStdString(forged(
                                        session.token, "exp", QDateTime::currentSecsSinceEpoch() + 99999));
    else if (authorization == "CUT")
        authorization = "Bearer " + token.chopped(2);
    else if (authorization == "REFRESH")
        authorization = "Bearer " + QByteArray::fromStdString(session.refreshToken);
    authorization.replace("TOKEN", token);

    Headers headers;
    // The "missing" row sends no Authorization header at all, which differs from sending an empty
    // one.
    if (!authorization.isEmpty())
        headers.append({"Authorization", authorization});
    const Answer answer = http_.get(server_->api(QStringLiteral("logbook/assigned/")), headers);
    QVERIFY2(answer.status == 401, qPrintable(answer.describe()));
    QVERIFY(answer.isRefusal());
    // The untouched token is accepted, so the refusal is the token's doing.
    QCOMPARE(http_.get(server_->api(QStringLiteral("logbook/assigned/")), bearer(session.token)).status, 200);
}

// Each account is valid but has the wrong role for the address, so the answer is 403 and not 401.
// The admin rows show that this role doesn't open the other roles' addresses.
void DevServerAuthTest::roleRefusals_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("path");
    QTest::newRow("participant, mentor's participants") << "peserta@lumora.test"
                                                        << "mobile/mentor/participants/";
    QTest::newRow("verifier, companion's participants") << "verifikator@lumora.test"
                                                        << "mobile/guru/participants/";
    QTest::newRow("companion, logbooks") << "guru@lumora.test"
                                         << "logbook/assigned/";
    QTest::newRow("mentor, system summary") << "mentor@lumora.test"
                                            << "mobile/admin/summary/";
    QTest::newRow("admin, companion's participants") << "admin@lumora.test"
                                                     << "mobile/guru/participants/";
    QTest::newRow("admin, grading") << "admin@lumora.test"
                                    << "logbook/nilai/";
}

void DevServerAuthTest::roleRefusals() {
    QFETCH(QString, email);
    QFETCH(QString, path);
    const Session& session = sessionOf(email);
    QVERIFY(!session.token.empty());
    // Grading is the one address here that takes a POST. It gets a complete body, so that the
    // refusal is down to the role and not to a missing member.
    const Answer answer =
        path == QLatin1String("logbook/nilai/")
            ? http_.postJson(
                  server_->api(path),
                  {{"logbook_id", 1}, {"nilai", "A"}, {"rating_lapangan", 5}, {"catatan", "Bagus"}},
                  bearer(session.token))
            : http_.get(server_->api(path), bearer(session.token));
    QVERIFY2(answer.status == 403, qPrintable(answer.describe()));
    QVERIFY(answer.isRefusal());
}

void DevServerAuthTest::expiredTokens() {
    // An access token of two seconds: accepted at once, refused once it has run out; renewal still works.
    QVERIFY2(server_->restart({QStringLiteral("--access-ttl"), QStringLiteral("2")}),
             qPrintable(server_->error()));
    // A new sign-in is needed: a session kept in sessions_ was issued with the 900-second lifetime
    // and wouldn't expire during the wait.
    std::optional<Session> session = signIn(http_, *server_, QStringLiteral("mentor@lumora.test"));
    QVERIFY(session);
    const QString url = server_->api(QStringLiteral("mentors/"));
    QCOMPARE(http_.get(url, bearer(session->token)).status, 200);
    // One second more than the lifetime, because exp counts whole seconds. The shorter wait
    // further down keeps the same margin over its one second.
    QThread::msleep(3000);
    const Answer expired = http_.get(url, bearer(session->token));
    QVERIFY2(expired.status == 401, qPrintable(expired.describe()));
    QVERIFY(expired.isRefusal());
    const Answer renewed = http_.postJson(server_->api(QStringLiteral("auth/refresh/")),
                                          {{"refresh_token", session->refreshToken}});
    QVERIFY2(renewed.status == 200, qPrintable(renewed.describe()));
    QCOMPARE(http_.get(url, bearer(renewed.data()["token"].get<std::string>())).status, 200);

    // A refresh token of one second is refused once it has run out.
    QVERIFY2(server_->restart({QStringLiteral("--refresh-ttl"), QStringLiteral("1")}),
             qPrintable(server_->error()));
    session = signIn(http_, *server_, QStringLiteral("mentor@lumora.test"));
    QVERIFY(session);
    QThread::msleep(2000);
    const Answer late = http_.postJson(server_->api(QStringLiteral("auth/refresh/")),
                                       {{"refresh_token", session->refreshToken}});
    QVERIFY2(late.status == 422, qPrintable(late.describe()));
    QVERIFY(late.isRefusal());

    QVERIFY2(server_->restart(defaults_), qPrintable(server_->error()));
}

// The database holds the signing key and the password hashes; the log shows what clients send.
void DevServerAuthTest::secretsStayPrivate() {
    // The owner flags are checked separately. Qt also reports what the current user may do through
    // its User flags, so comparing the whole mode with the owner bits would fail. With this mask
    // 0600 passes and 0640 doesn't.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions mode = QFile::permissions(server_->database());
    QVERIFY(mode & QFile::ReadOwner && mode & QFile::WriteOwner);
    QCOMPARE(mode & others, QFile::Permissions());

    // A decoded line break in the path must not start a line of its own in the log.
    server_->takeRequestLog();
    QCOMPARE(http_.get(server_->api(QStringLiteral("x%0D%0AGET mentors/ 200%1B[2J"))).status, 404);
    const QStringList log = server_->takeRequestLog();
    QVERIFY2(log.size() == 1, qPrintable(log.join(u'|')));
    // %0D%0A and %1B are decoded from the path and must appear as the visible text \x0d\x0a and
    // \x1b. Written raw, the break would leave a second line starting with "GET mentors/ 200",
    // which looks like a request that was never made. The final 404 is the real status.
    QCOMPARE(log.first(), QStringLiteral(R"(GET /_/mng/api/v1/x\x0d\x0aGET mentors/ 200\x1b[2J 404)"));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(DevServerAuthTest)
#include "tst_devserver_auth.moc"
