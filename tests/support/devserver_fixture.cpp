/*
 * Runs the development service as a child process and talks to it over HTTP in blocking calls.
 * start launches it and learns its port from the first line on standard output, so requests make
 * sense only after it has returned true. The Http methods build a request and pass the reply to
 * finish, which waits in a local event loop and turns any outcome into an Answer. Standard error
 * is kept apart and handed out as the request log.
 */
#include "devserver_fixture.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace devtest {

namespace {

constexpr int startTimeoutMs = 60000; // seeding a fresh database on a busy machine
constexpr int requestTimeoutMs = 20000;

// Blocks until the reply finishes or the time is up, while events go on being handled. It takes
// over the reply and schedules its deletion, so callers must not use the pointer afterwards.
Answer finish(QNetworkReply* reply) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(requestTimeoutMs);
    // A reply that finished before the connections were made will not signal again, and the loop
    // would then sit until the timer fires.
    if (!reply->isFinished())
        loop.exec();
    Answer answer;
    // Still unfinished here means the timer ended the loop. The message set now also keeps the
    // check below from replacing it with the error text of the abort.
    if (!reply->isFinished()) {
        reply->abort();
        answer.networkError = QStringLiteral("no answer within %1 ms").arg(requestTimeoutMs);
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
    // Status 0 means no HTTP response came at all. A 404 has a status, so its networkError stays
    // empty.
    if (answer.status == 0 && answer.networkError.isEmpty())
        answer.networkError = reply->errorString();
    // With exceptions switched off, a body that is not JSON gives a discarded value, which is
    // neither an object nor contains any key, so tests can look at such answers without a throw.
    answer.json = Json::parse(answer.body.begin(), answer.body.end(), nullptr, false);
    reply->deleteLater();
    return answer;
}

QNetworkRequest makeRequest(const QString& url, const Headers& headers) {
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", "application/json");
    // A caller's own Accept header replaces the default above, because setRawHeader overwrites an
    // earlier value of the same name.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

} // namespace

// The object check must come first, as value() throws on other types. A missing "success" reads as
// null, which does not equal false, so {"message":"x"} is no refusal, and neither is one with an
// empty message.
bool Answer::isRefusal() const {
    return json.is_object() && json.value("success", Json()) == false && json.contains("message") &&
           json["message"].is_string() && !json["message"].get<std::string>().empty();
}

QString Answer::describe() const {
    // Error text and body go in with one arg call, so a "%2" inside them is not taken for a
    // placeholder.
    return QStringLiteral("status %1 %2 %3").arg(status).arg(networkError, QString::fromUtf8(body.left(600)));
}

// Port 0 leaves the choice of port to the service, which is why the real one has to be read back
// from its output.
bool DevServer::start(const QStringList& extra) {
    error_.clear();
    QStringList arguments = {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                             database_};
    arguments += extra;
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // The sanitizer tests unwind every allocation slowly, so that leaks inside Qt Quick (built
    // without frame pointers) reach their suppressions. The service has no Qt Quick, and seeding
    // 10,000 records that way takes five times as long: it keeps the fast unwinder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString asanOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asanOptions.isEmpty()) {
        asanOptions.replace(QStringLiteral("fast_unwind_on_malloc=0"),
                            QStringLiteral("fast_unwind_on_malloc=1"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), asanOptions);
    }
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral(LUMORA_DEVSERVER_PATH), arguments);
    if (!process_.waitForStarted(startTimeoutMs)) {
        error_ = process_.errorString();
        return false;
    }
    QByteArray firstLine;
    // The line may arrive in pieces, so output is collected until the line break. The timeout
    // applies to each wait, not to the whole start.
    while (!firstLine.contains('\n')) {
        if (!process_.waitForReadyRead(startTimeoutMs)) {
            error_ = QStringLiteral("no listening line; stderr: ") +
                     QString::fromUtf8(process_.readAllStandardError());
            process_.kill();
            process_.waitForFinished();
            return false;
        }
        firstLine += process_.readAllStandardOutput();
    }
    static const QRegularExpression listening(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)\n"));
    const QRegularExpressionMatch match = listening.match(QString::fromUtf8(firstLine));
    if (!match.hasMatch()) {
        error_ = QStringLiteral("unexpected first line: ") + QString::fromUtf8(firstLine);
        return false;
    }
    port_ = quint16(match.captured(1).toUInt());
    origin_ = QStringLiteral("http://127.0.0.1:%1").arg(port_);
    return true;
}

QStringList DevServer::takeRequestLog() {
    // A zero timeout collects what is already in the pipe without waiting. Reading then empties
    // the buffer, so each call returns only lines since the last one, and a line still on its way
    // turns up in a later call.
    process_.waitForReadyRead(0);
    QStringList lines;
    for (const QByteArray& line : process_.readAllStandardError().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(QString::fromUtf8(line.trimmed()));
    }
    return lines;
}

int DevServer::stop() {
    if (process_.state() == QProcess::NotRunning)
        return process_.exitCode();
    // Asks first and kills only after 15 seconds, so that a service that shuts down by itself can
    // report its own exit code. -1 stands for a kill or a crash.
    process_.terminate();
    if (!process_.waitForFinished(15000)) {
        process_.kill();
        process_.waitForFinished();
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

Answer Http::get(const QString& url, const Headers& headers) {
    return finish(manager_.get(makeRequest(url, headers)));
}

Answer Http::post(const QString& url, const QByteArray& contentType, const QByteArray& body,
                  const Headers& headers) {
    QNetworkRequest request = makeRequest(url, headers);
    if (!contentType.isEmpty())
        request.setRawHeader("Content-Type", contentType);
    return finish(manager_.post(request, body));
}

Answer Http::postJson(const QString& url, const Json& body, const Headers& headers) {
    return post(url, "application/json", QByteArray::fromStdString(body.dump()), headers);
}

Answer Http::postForm(const QString& url, const QList<QPair<QString, QString>>& fields,
                      const Headers& headers) {
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        form->append(part);
    }
    QNetworkReply* reply = manager_.post(makeRequest(url, headers), form);
    // The form has to live until the request is sent, and the reply does not exist when the form
    // is created. As the reply's child it is deleted together with it after finish.
    form->setParent(reply);
    return finish(reply);
}

Answer Http::send(const QByteArray& verb, const QString& url, const QByteArray& body,
                  const Headers& headers) {
    return finish(manager_.sendCustomRequest(makeRequest(url, headers), verb, body));
}

// For reads a test takes for granted: anything but a 200 with "data" aborts the whole run, so
// callers use the result unchecked.
Json dataOf(Http& http, const DevServer& server, const std::string& token, const QString& path) {
    const Answer answer = http.get(server.api(path), bearer(token));
    if (answer.status != 200 || !answer.json.contains("data"))
        qFatal("GET %s answered %d", qPrintable(path), answer.status);
    return answer.json["data"];
}

Headers bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + QByteArray::fromStdString(token)}};
}

std::optional<Session> signIn(Http& http, const DevServer& server, const QString& email) {
    const Answer answer = http.postJson(server.api(QStringLiteral("auth/login/")),
                                        {{"email", email.toStdString()}, {"password", demoPassword}});
    if (answer.status != 200 || !answer.data().is_object())
        return std::nullopt;
    const Json& data = answer.data();
    // A missing token falls back to null and fails the string check, so a login answer without
    // tokens ends as nullopt instead of a throw.
    if (!data.value("token", Json()).is_string() || !data.value("refresh_token", Json()).is_string())
        return std::nullopt;
    return Session{data["token"].get<std::string>(), data["refresh_token"].get<std::string>(), data["user"]};
}

// For runs that end by themselves. The result holds all of standard output followed by all of
// standard error, not in the order written. exitCode must not be null, and a crash sets it to -1.
QByteArray runDevServer(const QStringList& arguments, int* exitCode) {
    QProcess process;
    process.start(QStringLiteral(LUMORA_DEVSERVER_PATH), arguments);
    process.waitForFinished(startTimeoutMs);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput() + process.readAllStandardError();
}

bool isClock(const Json& value) {
    // Two-digit 24-hour times without seconds: "07:30" and "23:59" match, "7:30", "24:00" and
    // "07:30:00" do not.
    static const QRegularExpression clock(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return value.is_string() && clock.match(QString::fromStdString(value.get<std::string>())).hasMatch();
}

bool isTextOrNull(const Json& value) {
    return value.is_null() || value.is_string();
}

} // namespace devtest
