#include "services/app_session_test_access.h"
#include "test_json.h"

#include <QTest>
#include <QTimeZone>

using namespace lumora;
using namespace Qt::StringLiterals;

namespace {

const QDateTime now(QDate(2026, 3, 1), QTime(8, 0));

QString urlSafe(const QByteArray& bytes) {
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString token(const QString& payload) {
    return u"eyJhbGciOiJIUzI1NiJ9."_s + payload + u".c2ln"_s;
}

QString tokenExpiringAt(qint64 seconds) {
    return token(urlSafe("{\"sub\":\"7\",\"exp\":" + QByteArray::number(seconds) + "}"));
}

} // namespace

class TestAppSession : public QObject {
    Q_OBJECT
private slots:
    void jwtExpiry_data();
    void jwtExpiry();
    void jwtExpiryIsLocalTime();
    void hasFreshAccessToken_data();
    void hasFreshAccessToken();
};

void TestAppSession::jwtExpiry_data() {
    QTest::addColumn<std::optional<QString>>("token");
    QTest::addColumn<std::optional<qint64>>("seconds");
    const std::optional<qint64> none;
    const auto some = [](qint64 seconds) { return std::optional<qint64>(seconds); };

    // 31 payload bytes: the standard form has padding and both "+" and "/".
    const QByteArray payload = R"({"exp":1700000000,"n":"???>>>"})";
    const QString standard = QString::fromLatin1(payload.toBase64());
    QVERIFY(standard.contains(u'+') && standard.contains(u'/') && standard.endsWith(u'='));
    const QString url = urlSafe(payload);

    QTest::newRow("URL-safe, no padding") << std::optional(token(url)) << some(1700000000);
    QTest::newRow("URL-safe, padded") << std::optional(token(url + u"=="_s)) << some(1700000000);
    QTest::newRow("URL-safe, padding half there") << std::optional(token(url + u'=')) << some(1700000000);
    QTest::newRow("standard alphabet") << std::optional(token(standard)) << some(1700000000);
    QTest::newRow("percent-escaped") << std::optional(
                                            token(u"%65"_s + standard.mid(1).replace(u"="_s, u"%3D"_s)))
                                     << some(1700000000);
    QTest::newRow("escaped non-alphabet character")
        << std::optional(token(url.left(8) + u"%2A"_s + url.mid(8))) << none;
    QTest::newRow("cut-off escape") << std::optional(token(url + u"%6"_s)) << none;
    QTest::newRow("invalid character") << std::optional(token(url.left(8) + u'*' + url.mid(8))) << none;
    QTest::newRow("too much padding") << std::optional(token(standard + u'=')) << none;
    QTest::newRow("padding inside") << std::optional(token(url.left(8) + u'=' + url.mid(8))) << none;
    QTest::newRow("impossible length") << std::optional(token(u"eyJhY"_s)) << none;
    QTest::newRow("empty payload") << std::optional(u"a..b"_s) << none;
    QTest::newRow("two parts") << std::optional(u"eyJhbGciOiJIUzI1NiJ9."_s + url) << none;
    QTest::newRow("four parts") << std::optional(token(url) + u".x"_s) << none;
    QTest::newRow("empty") << std::optional(QString()) << none;
    QTest::newRow("absent") << std::optional<QString>() << none;

    const auto claims = [](const QByteArray& json) { return std::optional(token(urlSafe(json))); };
    QTest::newRow("real cut to the second") << claims(R"({"exp":1700000000.999})") << some(1700000000);
    QTest::newRow("negative real toward zero") << claims(R"({"exp":-1.5})") << some(-1);
    QTest::newRow("latest instant") << claims(R"({"exp":8640000000000})") << some(8640000000000);
    QTest::newRow("earliest instant") << claims(R"({"exp":-8640000000000})") << some(-8640000000000);
    QTest::newRow("beyond latest instant") << claims(R"({"exp":8640000000001})") << none;
    QTest::newRow("huge real") << claims(R"({"exp":1e300})") << none;
    QTest::newRow("above int64") << claims(R"({"exp":18446744073709551615})") << none;
    QTest::newRow("exp as text") << claims(R"({"exp":"1700000000"})") << none;
    QTest::newRow("exp null") << claims(R"({"exp":null})") << none;
    QTest::newRow("no exp") << claims(R"({"sub":"7"})") << none;
    QTest::newRow("array payload") << claims("[1700000000]") << none;
    QTest::newRow("malformed JSON") << claims(R"({"exp":17)") << none;
    QTest::newRow("overlong UTF-8") << claims("{\"exp\":1,\"n\":\"\xC0\xAF\"}") << none;
    QTest::newRow("UTF-8 surrogate") << claims("{\"exp\":1,\"n\":\"\xED\xA0\x80\"}") << none;
    QTest::newRow("valid non-ASCII") << claims("{\"n\":\"Ren\xC3\xA9\",\"exp\":5}") << some(5);
}

void TestAppSession::jwtExpiry() {
    QFETCH(std::optional<QString>, token);
    QFETCH(std::optional<qint64>, seconds);
    const std::optional<QDateTime> expiry = AppSessionTestAccess::jwtExpiry(token);
    QCOMPARE(expiry ? std::optional<qint64>(expiry->toSecsSinceEpoch()) : std::nullopt, seconds);
}

void TestAppSession::jwtExpiryIsLocalTime() {
    const std::optional<QDateTime> expiry = AppSessionTestAccess::jwtExpiry(tokenExpiringAt(1700000000));
    QVERIFY(expiry);
    QCOMPARE(expiry->timeSpec(), Qt::LocalTime);
    QCOMPARE(*expiry, QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc()));
}

void TestAppSession::hasFreshAccessToken_data() {
    QTest::addColumn<std::optional<QString>>("token");
    QTest::addColumn<std::optional<qint64>>("expiresIn");
    QTest::addColumn<bool>("fresh");
    const std::optional<qint64> unset;
    const auto in = [](qint64 seconds) { return std::optional<qint64>(seconds); };
    const auto jwt = [](qint64 seconds) {
        return std::optional(tokenExpiringAt(now.toSecsSinceEpoch() + seconds));
    };
    const std::optional<QString> opaque(u"opaque-token"_s);

    QTest::newRow("expires in exactly 60 s") << opaque << in(60) << false;
    QTest::newRow("expires in 61 s") << opaque << in(61) << true;
    QTest::newRow("already expired") << opaque << in(-5) << false;
    QTest::newRow("empty token") << std::optional(QString()) << in(3600) << false;
    QTest::newRow("no token") << std::optional<QString>() << in(3600) << false;
    QTest::newRow("no expiry, opaque token") << opaque << unset << false;
    QTest::newRow("no expiry, token exp in an hour") << jwt(3600) << unset << true;
    QTest::newRow("no expiry, token exp in 60 s") << jwt(60) << unset << false;
    QTest::newRow("stored expiry passed, token exp later") << jwt(3600) << in(-10) << false;
    QTest::newRow("stored expiry later, token exp passed") << jwt(-10) << in(3600) << true;
}

void TestAppSession::hasFreshAccessToken() {
    QFETCH(std::optional<QString>, token);
    QFETCH(std::optional<qint64>, expiresIn);
    QFETCH(bool, fresh);
    const std::optional<QDateTime> expiresAt =
        expiresIn ? std::optional(now.addSecs(*expiresIn)) : std::nullopt;
    const AppSession session(AppUser(), token, u"refresh"_s, expiresAt);
    QCOMPARE(session.hasFreshAccessToken(now), fresh);
}

QTEST_APPLESS_MAIN(TestAppSession)
#include "tst_app_session.moc"
