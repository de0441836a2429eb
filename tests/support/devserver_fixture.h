#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

namespace devtest {

using Json = nlohmann::json;

constexpr const char* demoPassword = "lumora-demo";

// One answer of the service: status, raw body, and the body parsed as JSON (discarded when it is not).
struct Answer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    Json json;
    QString networkError;

    Json data() const { return json.is_object() && json.contains("data") ? json["data"] : Json(); }
    // "success" false and a non-empty "message" text: the shape of every refusal.
    bool isRefusal() const;
    QString describe() const; // for failure messages: status and body
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

// lumora-devserver as a child process on a free port.
class DevServer {
public:
    explicit DevServer(QString database) : database_(std::move(database)) {}
    ~DevServer() { stop(); }

    // Starts with --port 0 and the given extra options; false (with error()) when it does not come up.
    bool start(const QStringList& extra = {});
    // SIGTERM and wait; the exit code, or -1 when it had to be killed.
    int stop();
    bool restart(const QStringList& extra = {}) {
        stop();
        return start(extra);
    }

    // The request lines the service logged since the last call ("POST auth/refresh/ 200").
    QStringList takeRequestLog();

    QString api(const QString& path) const { return origin_ + QStringLiteral("/_/mng/api/v1/") + path; }
    QString origin() const { return origin_; }
    quint16 port() const { return port_; }
    QString error() const { return error_; }
    QString database() const { return database_; }

private:
    QString database_;
    QProcess process_;
    QString origin_;
    quint16 port_ = 0;
    QString error_;
};

// Blocking HTTP for tests, on one QNetworkAccessManager.
class Http {
public:
    Answer get(const QString& url, const Headers& headers = {});
    Answer post(const QString& url, const QByteArray& contentType, const QByteArray& body,
                const Headers& headers = {});
    Answer postJson(const QString& url, const Json& body, const Headers& headers = {});
    // Text fields as multipart/form-data, built by Qt the way the console builds them.
    Answer postForm(const QString& url, const QList<QPair<QString, QString>>& fields,
                    const Headers& headers = {});
    Answer send(const QByteArray& verb, const QString& url, const QByteArray& body = {},
                const Headers& headers = {});

private:
    QNetworkAccessManager manager_;
};

Headers bearer(const std::string& token);

struct Session {
    std::string token;
    std::string refreshToken;
    Json user;
};
// Signs in with the demo password; none when the answer is not a session.
std::optional<Session> signIn(Http& http, const DevServer& server, const QString& email);
// The "data" of a GET with the account's token; the test process stops on any other answer.
Json dataOf(Http& http, const DevServer& server, const std::string& token, const QString& path);

// Runs the executable with arguments and returns its standard output (for --help).
QByteArray runDevServer(const QStringList& arguments, int* exitCode);

// "HH:MM" with a real hour and minute.
bool isClock(const Json& value);
bool isTextOrNull(const Json& value);

} // namespace devtest

// QCOMPARE cannot take nlohmann values (its overloads probe conversions the library does not allow).
#define JSON_COMPARE(actual, expected)                                                                       \
    QVERIFY2((actual) == (expected),                                                                         \
             qPrintable(QString::fromStdString(devtest::Json(actual).dump() +                                \
                                               " != " + devtest::Json(expected).dump())                      \
                            .left(2000)))
