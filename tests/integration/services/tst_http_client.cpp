// The HTTP client layer against scripted local servers: how each kind of failure is reported and
// worded, the time-outs, redirects, addresses, and the queued error handler.
#include "scripted_server.h"
#include "services/api_service.h"
#include "services/http_client.h"
#include "test_support.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using namespace lumora;
using namespace Qt::StringLiterals;
using test::finish;
using test::RecordedRequest;
using test::ScriptedReply;
using test::ScriptedServer;

namespace {

// Serves as both time-outs in optionsFor, and the scripted gaps are chosen around it: 400 ms
// between chunks must exceed it and 80 ms must stay below it. Changing this value means checking
// those gaps too.
constexpr auto shortTimeout = 250ms;

// A loopback port that never completes a connection: its accept queue is full, so the kernel drops
// further connection attempts and the client waits until its connect time-out.
class FullBacklog {
public:
    // The port in the address starts as zero, so bind picks a free one and getsockname writes it
    // back into the same structure. That call has to come before the fillers connect, because they
    // reuse the address as their target.
    FullBacklog() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Four attempts are more than a backlog of zero takes in. The fillers are non-blocking
        // because a blocking connect to a full queue would hold up this constructor just as it is
        // meant to hold up the client.
        for (int i = 0; i < 4; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(filler, F_SETFL, O_NONBLOCK);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            fillers_.push_back(filler);
        }
        // Gives the kernel time to work through the fillers' attempts, so that the queue is
        // already full when the client tries to connect.
        QTest::qWait(50);
    }
    // The fillers stay open for the whole life of the object: they occupy the queue, and closing
    // them earlier could let the client's connection complete.
    ~FullBacklog() {
        for (int filler : fillers_)
            ::close(filler);
        ::close(listener_);
    }
    quint16 port() const { return port_; }

private:
    int listener_ = -1;
    std::vector<int> fillers_;
    quint16 port_ = 0;
};

// Returns a port that was free a moment ago. The probe listens on port 0 so that the system
// chooses a number; the number is read first, then the probe's destructor closes the listener, and
// a connection to the port is refused at once instead of waiting for a time-out.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QUrl baseAt(const QString& scheme, quint16 port) {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/_/mng/api/v1/").arg(scheme).arg(port));
}

// Sets only the base and the two time-outs. Further limits, such as the overall deadline and the
// body cap, keep their defaults unless a test overrides them on the returned object.
ClientOptions optionsFor(const QUrl& base) {
    return ClientOptions{base, shortTimeout, shortTimeout};
}

// Fills in the path alone; the method and the other fields keep the defaults of ApiRequest. Tests
// that need headers, a query or a body add them to the returned copy.
ApiRequest get(const QString& path) {
    ApiRequest request;
    request.path = path;
    return request;
}

} // namespace

// Qt Test calls the private slots one after another. The class has no data members, so tests share
// no state, and a test that needs a server or a client builds its own inside the slot.
class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    // A slot ending in "_data" is not a test: Qt Test runs it first to fill the table, then calls
    // the slot without the suffix once for each row.
    void failureMessage_data();
    void failureMessage();
    void failureWithoutDescription();
    void bodyChunksWithinReceiveTimeout();
    void boundedAnswers_data();
    void boundedAnswers();
    void answerBodies();
    void wideNumbersKeepTheAnswer();
    void redirects();
    void redirectKeepsCredentialsAtHome();
    void addressAndHeaders();
    void formPartNamesStayInTheirHeader();
    void errorHandlerTakesFailuresInTurn();
    void destroyedClientEndsItsWork();
};

void TestHttpClient::failureMessage_data() {
    // Rows stream their values in exactly this column order, and QFETCH looks columns up by name
    // and type, so a change here has to be repeated in the rows and in failureMessage().
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<RequestFailureKind>("kind");
    QTest::addColumn<QString>("message");      // a trailing "*" compares only the beginning
    QTest::addColumn<QByteArray>("challenge"); // an authentication header of the answer, "name: value"

    // Adds a row for an answer with an error status. The "answer" scenario has no branch in
    // failureMessage(), so the reply goes out complete and at once. The expected kind is
    // badResponse whatever the body looks like.
    const auto refusal = [](const char* name, int status, const QByteArray& body, const QString& message,
                            const QByteArray& challenge = {}) {
        QTest::newRow(name) << "answer" << status << body << RequestFailureKind::badResponse << message
                            << challenge;
    };
    refusal("message", 422, R"({"message":"Nilai wajib diisi."})", "Nilai wajib diisi.");
    refusal("message keeps white space", 400, R"({"message":"  Data  kosong \n"})", "  Data  kosong \n");
    // The number is shown as the server wrote it: "12.0", not "12".
    refusal("numeric message", 400, R"({"message":12.0})", "12.0");
    // An empty message counts as none, as do null, a missing body and a body that is not JSON. All
    // of these fall back to the sentence that names the status.
    refusal("empty message", 400, R"({"message":""})", "Server menolak permintaan dengan status 400.");
    refusal("null message", 404, R"({"message":null})", "Server menolak permintaan dengan status 404.");
    refusal("html error page", 502, "<html><body><h1>502 Bad Gateway</h1></body></html>",
            "Server menolak permintaan dengan status 502.");
    refusal("empty body", 500, "", "Server menolak permintaan dengan status 500.");
    // Only a message at the top level of an object is used; one nested in an array is ignored.
    refusal("array body", 400, R"([{"message":"di dalam larik"}])",
            "Server menolak permintaan dengan status 400.");
    refusal("scalar body", 400, R"("pesan")", "Server menolak permintaan dengan status 400.");
    // Broken JSON under an error status stays a badResponse with the fallback sentence. The same
    // kind of damage under status 200 is reported as "other", as the rows further down expect.
    refusal("truncated refusal", 400, R"({"message":"Terpot)",
            "Server menolak permintaan dengan status 400.");
    // Qt names these a proxy or an authentication error; they are still the service's answers.
    refusal("407", 407, R"({"message":"Sesi gerbang habis."})", "Sesi gerbang habis.");
    refusal("407 with proxy challenge", 407, R"({"message":"Masuk ke proxy kantor dulu."})",
            "Masuk ke proxy kantor dulu.", R"(Proxy-Authenticate: Basic realm="kantor")");
    refusal("401 with bearer challenge", 401, R"({"message":"Token kedaluwarsa."})", "Token kedaluwarsa.",
            R"(WWW-Authenticate: Bearer error="invalid_token")");
    refusal("401 with basic challenge", 401, "", "Server menolak permintaan dengan status 401.",
            R"(WWW-Authenticate: Basic realm="lumora")");

    // With a success status there is no refusal to report, so an unreadable body becomes a failure
    // of its own kind, with a text that still names the status.
    const QString unreadable = QStringLiteral("Jawaban server bukan JSON yang valid (status 200).");
    QTest::newRow("truncated answer") << "answer" << 200 << QByteArray(R"({"data":[1,)")
                                      << RequestFailureKind::other << unreadable << QByteArray();
    QTest::newRow("html answer") << "answer" << 200 << QByteArray("<html>portal</html>")
                                 << RequestFailureKind::other << unreadable << QByteArray();

    // A missing answer, a stall between chunks and a connection that never completes share one
    // sentence for the user; only the kind tells them apart.
    const QString timeout = QStringLiteral("Server tidak merespons. Periksa koneksi lalu coba lagi.");
    QTest::newRow("never answers") << "hang" << 0 << QByteArray() << RequestFailureKind::receiveTimeout
                                   << timeout << QByteArray();
    QTest::newRow("gap between chunks") << "trickle" << 200 << QByteArray(R"({"data":"lambat sekali"})")
                                        << RequestFailureKind::receiveTimeout << timeout << QByteArray();
    QTest::newRow("connection never completes")
        << "full backlog" << 0 << QByteArray() << RequestFailureKind::connectionTimeout << timeout
        << QByteArray();
    // The text after the colon is left open here and in the TLS row. The row for the refused
    // connection pins it down completely.
    QTest::newRow("closes mid-body") << "close mid-body" << 200 << QByteArray(R"({"data":"setengah jalan"})")
                                     << RequestFailureKind::connectionError << "Koneksi ke server gagal: *"
                                     << QByteArray();
    QTest::newRow("refused connection")
        << "refused" << 0 << QByteArray() << RequestFailureKind::connectionError
        << "Koneksi ke server gagal: Connection refused" << QByteArray();
    QTest::newRow("tls failure") << "tls" << 0 << QByteArray() << RequestFailureKind::connectionError
                                 << "Koneksi ke server gagal: *" << QByteArray();
}

// Each row gets a fresh server, a fresh client and a base address chosen by the scenario. The
// scripted server is built even for the rows that connect elsewhere; it then simply receives
// nothing.
void TestHttpClient::failureMessage() {
    QFETCH(QString, scenario);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(RequestFailureKind, kind);
    QFETCH(QString, message);
    QFETCH(QByteArray, challenge);

    // The handler reads the row's values by reference. They are declared before the server and
    // therefore outlive it.
    ScriptedServer server([&](const RecordedRequest&) {
        ScriptedReply reply = ScriptedReply::json(status, body);
        if (!challenge.isEmpty()) {
            // Splits at the first colon only, so later colons would stay in the value.
            // "WWW-Authenticate: Basic realm=..." becomes the name "WWW-Authenticate" and a value
            // that starts at "Basic", with the space trimmed off.
            const qsizetype colon = challenge.indexOf(':');
            reply.headers.append({challenge.left(colon), challenge.mid(colon + 1).trimmed()});
        }
        if (scenario == QLatin1String("hang"))
            reply.mode = ScriptedReply::Mode::hang;
        if (scenario == QLatin1String("close mid-body"))
            reply.mode = ScriptedReply::Mode::closeMidBody;
        // Three chunks 400 ms apart: the first gap already exceeds the receive time-out of 250 ms,
        // although the status and the start of the body may have arrived.
        if (scenario == QLatin1String("trickle")) {
            reply.mode = ScriptedReply::Mode::trickle;
            reply.chunks = 3;
            reply.chunkGapMs = 400;
        }
        return reply;
    });
    // Speaks plain text to a TLS client, so the handshake fails.
    QTcpServer plain;
    plain.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        QTcpSocket* socket = plain.nextPendingConnection();
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        // Disconnecting this way still sends what was written before the socket closes, so the
        // client does receive bytes that are not a TLS handshake.
        socket->disconnectFromHost();
    });
    // Declared outside the branch so that the full queue lasts until the fetch has ended, and
    // created only for its own row because building it costs a 50 ms wait.
    std::unique_ptr<FullBacklog> backlog;
    QUrl base = server.baseUrl();
    if (scenario == QLatin1String("refused"))
        base = baseAt(QStringLiteral("http"), closedPort());
    if (scenario == QLatin1String("tls"))
        base = baseAt(QStringLiteral("https"), plain.serverPort());
    if (scenario == QLatin1String("full backlog")) {
        backlog = std::make_unique<FullBacklog>();
        base = baseAt(QStringLiteral("http"), backlog->port());
    }

    HttpClient client(optionsFor(base));
    const auto outcome = finish(client.fetch(get(QStringLiteral("mentors/"))));
    // QVERIFY leaves the function when it fails, so the lines below can dereference the failure.
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->kind(), kind);
    // For an open-ended text, the part before the "*" must match and something must follow it: a
    // bare "Koneksi ke server gagal: " without a reason would fail the size check.
    if (message.endsWith(QLatin1Char('*'))) {
        const QString text = dioMessage(*outcome.failure);
        QVERIFY2(text.startsWith(message.chopped(1)) && text.size() > message.size(), qPrintable(text));
    } else {
        QCOMPARE(dioMessage(*outcome.failure), message);
    }
    // Only a refusal has a status worth comparing; several other rows carry 0 merely as a filler.
    if (kind == RequestFailureKind::badResponse)
        QCOMPARE(outcome.failure->statusCode(), status);
    // The failure keeps the request as the caller made it, with the relative path and not the full
    // address. The error handler relies on this to send a request again.
    QCOMPARE(outcome.failure->request().path, QStringLiteral("mentors/"));
}

// A failure with no text at all and one with an empty text both get the general sentence. For the
// connection error this means no "Koneksi ke server gagal: " with nothing behind it.
void TestHttpClient::failureWithoutDescription() {
    const RequestFailure failure(RequestFailureKind::other, get(QStringLiteral("x/")), std::nullopt,
                                 std::nullopt);
    QCOMPARE(dioMessage(failure), QStringLiteral("Permintaan ke server gagal."));
    const RequestFailure blank(RequestFailureKind::connectionError, get(QStringLiteral("x/")), std::nullopt,
                               QString());
    QCOMPARE(dioMessage(blank), QStringLiteral("Permintaan ke server gagal."));
}

void TestHttpClient::bodyChunksWithinReceiveTimeout() {
    // Each gap stays under the receive time-out although the whole answer takes far longer.
    ScriptedServer server([](const RecordedRequest&) {
        ScriptedReply reply = ScriptedReply::json(200, R"({"data":"pelan tapi sampai","n":12345678})");
        reply.mode = ScriptedReply::Mode::trickle;
        // Eight chunks at 80 ms leave at least seven gaps, about 560 ms in total. That is more
        // than twice the time-out of 250 ms, while each single gap is less than a third of it.
        reply.chunks = 8;
        reply.chunkGapMs = 80;
        return reply;
    });
    HttpClient client(optionsFor(server.baseUrl()));
    QElapsedTimer elapsed;
    elapsed.start();
    const auto outcome = finish(client.fetch(get(QStringLiteral("mentors/"))));
    QVERIFY(outcome.succeeded());
    // Guards the test itself: if the answer came in under 500 ms, success would not show that the
    // receive time-out starts anew with arriving data.
    QVERIFY(elapsed.elapsed() > 2 * shortTimeout.count());
    QVERIFY(outcome.value->object());
}

void TestHttpClient::boundedAnswers_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<RequestFailureKind>("kind");
    // An empty message stands for the row whose text is too long to spell out; boundedAnswers()
    // then checks its length and ending instead.
    QTest::addColumn<QString>("message"); // what a screen shows
    const QString timeout = QStringLiteral("Server tidak merespons. Periksa koneksi lalu coba lagi.");
    const QString tooLarge =
        QStringLiteral("Jawaban server terlalu besar (lebih dari 1 MB); pengunduhan dihentikan.");
    QTest::newRow("a byte at a time, never done") << "trickle" << RequestFailureKind::deadline << timeout;
    QTest::newRow("endless body") << "endless" << RequestFailureKind::tooLarge << tooLarge;
    QTest::newRow("declared length past the cap") << "declared" << RequestFailureKind::tooLarge << tooLarge;
    QTest::newRow("refusal with a huge message") << "message" << RequestFailureKind::badResponse << QString();
    QTest::newRow("compressed bomb") << "bomb" << RequestFailureKind::other
                                     << QStringLiteral("Jawaban server terkompresi dan terlalu besar setelah "
                                                       "dibuka; pengunduhan dihentikan.");
}

// Every answer ends: at the overall deadline however steadily it trickles, at the size cap however
// much it sends, and a text it carries is cut before a screen lays it out.
void TestHttpClient::boundedAnswers() {
    QFETCH(QString, scenario);
    QFETCH(RequestFailureKind, kind);
    QFETCH(QString, message);
    // Exactly the size of the cap set below. Doubled it exceeds the cap, and cut to 900 KB it
    // stays under it.
    const QByteArray megabyte(1024 * 1024, 'a');
    // 64 MB of spaces shrink to a tiny fraction of the cap, so the bytes on the wire are harmless
    // in number and only the unpacked size is too large.
    QByteArray bomb = qCompress(QByteArray(64 * 1024 * 1024, ' '), 9);
    bomb.remove(0, 4); // qCompress's length prefix; the rest is the zlib stream "deflate" names
    ScriptedServer server([&](const RecordedRequest&) {
        ScriptedReply reply = ScriptedReply::json(200, {});
        // One space every 50 ms never comes near the receive time-out of one second, so nothing
        // but the overall deadline can end this answer.
        if (scenario == QLatin1String("trickle")) {
            reply.mode = ScriptedReply::Mode::endless;
            reply.body = " ";
            reply.chunkGapMs = 50;
        } else if (scenario == QLatin1String("endless")) {
            // Sixteen of these chunks reach the cap of 1 MB, and the next one goes past it.
            reply.mode = ScriptedReply::Mode::endless;
            reply.body = QByteArray(64 * 1024, ' ');
        } else if (scenario == QLatin1String("declared")) {
            reply.body = megabyte + megabyte;
        } else if (scenario == QLatin1String("message")) {
            // The body comes to 921,614 bytes, which is under the cap. The answer is therefore
            // read in full as a refusal, and it is the displayed text that has to be shortened.
            reply = ScriptedReply::json(500, R"({"message":")" + megabyte.left(900 * 1024) + R"("})");
        } else {
            reply.body = bomb;
            reply.headers.append({QByteArray("Content-Encoding"), QByteArray("deflate")});
        }
        return reply;
    });
    ClientOptions options = optionsFor(server.baseUrl());
    // Deliberately longer than the overall limit of 600 ms, so that the trickling answer ends with
    // the kind "deadline" and not "receiveTimeout".
    options.receiveTimeout = 1000ms;
    options.totalTimeout = 600ms;
    options.maxBodyBytes = 1024 * 1024;
    // Unpacking or parsing these bodies may take more than 600 ms on a slow machine. The deadline
    // would then win and hide the failure the row is about.
    if (scenario == QLatin1String("bomb") || scenario == QLatin1String("message"))
        options.totalTimeout = 20s;
    HttpClient client(options);
    QElapsedTimer elapsed;
    elapsed.start();
    const auto outcome = finish(client.fetch(get(QStringLiteral("mentors/"))));
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->kind(), kind);
    // The deadline is 600 ms; the bound is generous to allow for slow machines but still shows
    // that the endless answer was given up.
    if (scenario == QLatin1String("trickle"))
        QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
    if (message.isEmpty()) {
        const QString shown = dioMessage(*outcome.failure);
        // The limit includes the ellipsis: 299 characters of the message and then U+2026.
        QCOMPARE(shown.size(), 300);
        QVERIFY(shown.endsWith(QChar(0x2026)));
    } else {
        QCOMPARE(dioMessage(*outcome.failure), message);
    }
}

// One server answers by route, so that small, large, broken, non-object and empty bodies all go
// through the same client.
void TestHttpClient::answerBodies() {
    // Made before the server answers anything: built inside the handler (slow under the sanitizers, on
    // a busy machine) it would eat into the client's short receive time-out.
    // 15,000 numbers: about 79 KB, past the size from which bodies are parsed on a worker.
    QByteArray cutList = "[0";
    for (int i = 1; i < 15000; ++i)
        cutList += ',' + QByteArray::number(i);
    // The two lists differ only in the closing bracket, so the broken one is found out only at its
    // very end.
    const QByteArray wholeList = cutList + ']';
    ScriptedServer server([&](const RecordedRequest& request) {
        // Both large routes match the prefix "large" below, and the full name decides between the
        // whole list and the cut one. Any other route, such as "empty/", gets a 204 without a
        // body.
        if (request.route == QLatin1String("object/"))
            return ScriptedReply::json(200, R"({"b":1,"a":12.0})");
        if (request.route == QLatin1String("array/"))
            return ScriptedReply::json(200, "[1,2]");
        // Large bodies are parsed on a worker thread: the same answer, the same refusal.
        if (request.route.startsWith(QLatin1String("large")))
            return ScriptedReply::json(200, request.route == QLatin1String("large/") ? wholeList : cutList);
        return ScriptedReply::json(204, {});
    });
    HttpClient client(optionsFor(server.baseUrl()));

    const auto large = finish(client.fetch(get(QStringLiteral("large/"))));
    QVERIFY2(large.succeeded(), large.failure ? large.failure->what() : "");
    // A simdjson array is a view into the parsed document, so the outcome that holds the body has
    // to stay alive while the numbers are read.
    simdjson::dom::array numbers;
    QVERIFY(large.value->body->root().get_array().get(numbers) == simdjson::SUCCESS);
    QCOMPARE(numbers.size(), 15000u);
    // The list starts at 0, so each element equals its index. Checking the last one shows that the
    // end of the body arrived and was parsed.
    QCOMPARE(int64_t(numbers.at(14999)), 14999);
    const auto cut = finish(client.fetch(get(QStringLiteral("largecut/"))));
    QVERIFY(!cut.succeeded());
    // The same kind and wording as for a small unreadable body: where the parsing runs must not
    // change what the caller sees.
    QCOMPARE(cut.failure->kind(), RequestFailureKind::other);
    QVERIFY(QString::fromUtf8(cut.failure->what()).contains(QStringLiteral("bukan JSON yang valid")));

    const auto object = finish(client.fetch(get(QStringLiteral("object/"))));
    QCOMPARE(object.value->statusCode, 200);
    const simdjson::dom::object map = *object.value->object();
    // Members stay in the order sent, "b" before "a", and 12.0 keeps its decimal point.
    QCOMPARE(std::string(simdjson::minify(map)), std::string(R"({"b":1,"a":12.0})"));

    const auto array = finish(client.fetch(get(QStringLiteral("array/"))));
    // An array is a valid answer with a body. Only the view as an object is absent, so callers
    // that expect an object have to check for it.
    QVERIFY(array.value->body && !array.value->object());

    const auto empty = finish(client.fetch(get(QStringLiteral("empty/"))));
    QCOMPARE(empty.value->statusCode, 204);
    // No content is a success whose body is empty, not a parsing failure.
    QVERIFY(!empty.value->body);
}

// An administrator's summary with numbers beyond 64 bits and beyond the real range, one of them in
// a member nothing reads: the answer arrives, and each number shows as sent.
void TestHttpClient::wideNumbersKeepTheAnswer() {
    ScriptedServer server([](const RecordedRequest&) {
        return ScriptedReply::json(
            200, R"({"success":true,"data":{"total_peserta":123456789012345678901234567890,"aktif":12,)"
                 R"("rata_rata":1e400},"meta":{"skala":-1e400}})");
    });
    HttpClient client(optionsFor(server.baseUrl()));
    const auto outcome = finish(client.fetch(get(QStringLiteral("mobile/admin/summary/"))));
    QVERIFY2(outcome.succeeded(), outcome.failure ? outcome.failure->what() : "");
    const auto data = objectOf(member(*outcome.value->object(), "data"));
    QVERIFY(data);
    // Thirty digits are far beyond 64 bits, whose largest unsigned value has twenty, and 1e400 is
    // beyond a double, which ends near 1.8e308. Comparing text shows that neither was rounded,
    // clamped or turned into infinity.
    QCOMPARE(textOf(*data, {"total_peserta"}), std::optional<QString>(u"123456789012345678901234567890"_s));
    QCOMPARE(textOf(*data, {"aktif"}), std::optional<QString>(u"12"_s));
    QCOMPARE(textOf(*data, {"rata_rata"}), std::optional<QString>(u"1e400"_s));
}

void TestHttpClient::redirects() {
    // "hop/N/" redirects to "hop/N-1/" until "hop/0/", which answers.
    ScriptedServer server([](const RecordedRequest& request) {
        // Takes the part between the first and second slash: "hop/5/" gives 5.
        const int left = request.route.section(QLatin1Char('/'), 1, 1).toInt();
        if (left == 0)
            return ScriptedReply::json(200, R"({"arrived":true})");
        ScriptedReply reply = ScriptedReply::json(302, {});
        // The location is a path without a host, so each hop stays on the origin of the request
        // before it.
        reply.headers.append(
            {"Location", QByteArray(ScriptedServer::basePath) + "hop/" + QByteArray::number(left - 1) + "/"});
        return reply;
    });
    HttpClient client(optionsFor(server.baseUrl()));
    // Five redirects are the most the client follows: "hop/5/" needs exactly five to reach
    // "hop/0/", while "hop/6/" below needs a sixth and fails.
    const auto five = finish(client.fetch(get(QStringLiteral("hop/5/"))));
    QVERIFY2(five.succeeded(), five.failure ? five.failure->what() : "");
    // A bearer token may follow redirects that stay on the service's own origin.
    ApiRequest withToken = get(QStringLiteral("hop/2/"));
    withToken.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer rahasia"));
    QVERIFY(finish(client.fetch(withToken)).succeeded());
    // The first run also ended at "hop/0/", without a token, so the last recorded request is the
    // one to look at.
    QCOMPARE(server.requestsTo(QStringLiteral("hop/0/")).last().header("Authorization"),
             QByteArray("Bearer rahasia"));
    const auto tooMany = finish(client.fetch(get(QStringLiteral("hop/6/"))));
    QVERIFY(tooMany.failure);
    QCOMPARE(tooMany.failure->kind(), RequestFailureKind::other);
}

void TestHttpClient::redirectKeepsCredentialsAtHome() {
    // "away/" sends the client to the same server under another host name: another origin.
    quint16 port = 0;
    // The port is known only once the server listens, so the handler takes it by reference. It is
    // filled in below before the first request is sent.
    ScriptedServer server([&port](const RecordedRequest& request) {
        if (request.route != QLatin1String("away/"))
            return ScriptedReply::json(200, R"({"arrived":true})");
        ScriptedReply reply = ScriptedReply::json(302, {});
        reply.headers.append({"Location", "http://localhost:" + QByteArray::number(port) +
                                              ScriptedServer::basePath + "elsewhere/"});
        return reply;
    });
    port = server.port();
    HttpClient client(optionsFor(server.baseUrl()));

    // Without credentials the redirect is followed.
    QVERIFY(finish(client.fetch(get(QStringLiteral("away/")))).succeeded());
    // This request is the baseline: the count must still be 1 after the attempt with the token.
    QCOMPARE(server.count(QStringLiteral("elsewhere/")), 1);

    // With a bearer token it is refused before anything reaches the other origin.
    ApiRequest withToken = get(QStringLiteral("away/"));
    withToken.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer rahasia"));
    const auto refused = finish(client.fetch(withToken));
    QVERIFY(refused.failure);
    QCOMPARE(refused.failure->kind(), RequestFailureKind::other);
    QTest::qWait(100); // anything sent on would have arrived by now
    QCOMPARE(server.count(QStringLiteral("elsewhere/")), 1);
}

void TestHttpClient::addressAndHeaders() {
    ScriptedServer server([](const RecordedRequest&) { return ScriptedReply::json(200, {}); });
    HttpClient client(optionsFor(server.baseUrl()));
    ApiRequest request = get(QStringLiteral("a//b///c/"));
    // The value holds characters that would split or change a query if sent raw: "&" and "="
    // separate pairs, and "+" may be read as a space. The server must get the same pairs back, in
    // the same order.
    request.query = {{"q", "a b&c=d+e/ü"}, {"_refresh", "1"}};
    request.headers.set(QStringLiteral("X-Trace"), QStringLiteral("1"));
    request.headers.set(QStringLiteral("x-trace"), QStringLiteral("2")); // same header, replaced
    request.headers.set(QStringLiteral("accept"), QStringLiteral("text/plain"));
    // Extras are notes for the code on this side, and the loop at the end checks that they do not
    // leak into the headers.
    request.extras.insert(QStringLiteral("session_retry"), true);
    QVERIFY(finish(client.fetch(request)).succeeded());

    const RecordedRequest sent = server.requests().first();
    // Repeated slashes collapse to one, while the final slash stays.
    QCOMPARE(sent.route, QStringLiteral("a/b/c/"));
    QCOMPARE(sent.query, (QList<std::pair<QString, QString>>{{"q", "a b&c=d+e/ü"}, {"_refresh", "1"}}));
    QCOMPARE(sent.header("x-trace"), QByteArray("2"));
    QCOMPARE(sent.header("Accept"), QByteArray("text/plain"));
    for (const auto& [name, value] : sent.headers)
        QVERIFY(!value.contains("session_retry") && !name.contains("session_retry"));
}

// A name with a quote or a line break must not end its header line and add headers or parts.
void TestHttpClient::formPartNamesStayInTheirHeader() {
    ScriptedServer server([](const RecordedRequest&) { return ScriptedReply::json(200, {}); });
    HttpClient client(optionsFor(server.baseUrl()));
    ApiRequest request = get(QStringLiteral("profile/"));
    request.method = "POST";
    // The first name tries to end its header line, add a header and open a body; the second holds
    // a lone line feed and a lone carriage return. Its value is a null string, and the part is
    // expected to be sent all the same.
    request.body = MultipartForm{{{QStringLiteral("nama\r\nX-Sisip: 1\r\n\r\n\"isi"), QStringLiteral("Rani")},
                                  {QStringLiteral("a\nb\rc"), QString()}}};
    QVERIFY(finish(client.fetch(request)).succeeded());

    const QByteArray body = server.requests().first().body;
    QVERIFY2(
        body.contains(R"(Content-Disposition: form-data; name="nama%0D%0AX-Sisip: 1%0D%0A%0D%0A%22isi")"),
        body.constData());
    // Each character is escaped by itself, not just the pair: line feed becomes %0A, carriage
    // return %0D, and the quote in the first name %22.
    QVERIFY(body.contains(R"(Content-Disposition: form-data; name="a%0Ab%0Dc")"));
    QVERIFY(!body.contains("\r\nX-Sisip"));
}

// Four failures meet one slow handler that decides differently for each: resolve, reject, throw
// and pass on. The trace and the counter show that it runs for one failure at a time, in order of
// arrival.
void TestHttpClient::errorHandlerTakesFailuresInTurn() {
    // Failures arrive 40 ms apart, in the order a, b, c, d; "fast/" succeeds at once.
    const std::map<QString, int> delays{{"a/", 0}, {"b/", 40}, {"c/", 80}, {"d/", 120}, {"fast/", 20}};
    ScriptedServer server([&](const RecordedRequest& request) {
        ScriptedReply reply = ScriptedReply::json(request.route == QLatin1String("fast/") ? 200 : 409, {});
        // A route missing from the table makes at() throw, so a new path in this test needs a
        // delay of its own.
        reply.delayMs = delays.at(request.route);
        return reply;
    });
    HttpClient client(optionsFor(server.baseUrl()));
    QStringList trace;
    int inside = 0;
    int mostInside = 0;
    // The failure is taken by value so that it survives the suspensions of the coroutine. The
    // captured locals must outlive it as well, which is why the four outcomes are awaited before
    // the test ends.
    client.setErrorHandler([&](RequestFailure failure) -> QCoro::Task<ErrorDecision> {
        const QString path = failure.request().path;
        trace << "enter " + path;
        // Raised before the pause and lowered after it, so two overlapping runs would push the
        // maximum to 2.
        mostInside = std::max(mostInside, ++inside);
        // Longer than the 40 ms between failures: "b/" and "c/" arrive while "a/" is still being
        // handled and have to wait.
        co_await QCoro::sleepFor(100ms);
        trace << "leave " + path;
        --inside;
        // The caller of "a/" gets the answer of the repeated request, status 200, and never sees
        // the 409.
        if (path == QLatin1String("a/")) {
            ApiRequest again = failure.request();
            again.path = QStringLiteral("fast/");
            co_return ErrorDecision::resolve(co_await client.resend(again));
        }
        if (path == QLatin1String("b/"))
            co_return ErrorDecision::reject(RequestFailure(RequestFailureKind::other, failure.request(),
                                                           std::nullopt, QStringLiteral("ditolak penangan")));
        // An exception from the handler goes to the caller of this one request and must not stall
        // the queue: "d/" is still handled afterwards.
        if (path == QLatin1String("c/"))
            throw FormatException(QStringLiteral("penangan gagal"));
        co_return ErrorDecision::passOn();
    });

    // Started in the reverse of the expected order, so that the trace can only come from the order
    // in which the failures arrive.
    auto d = test::settle(client.fetch(get(QStringLiteral("d/"))));
    auto c = test::settle(client.fetch(get(QStringLiteral("c/"))));
    auto b = test::settle(client.fetch(get(QStringLiteral("b/"))));
    auto a = test::settle(client.fetch(get(QStringLiteral("a/"))));
    // Requests never wait for the handler: this one finishes while it is still busy with "a/".
    const auto fast = finish(client.fetch(get(QStringLiteral("fast/"))));
    QVERIFY(fast.succeeded());
    // At this point about 20 ms have passed of the 100 ms the handler spends on "a/", so the trace
    // holds its entry and nothing else.
    QCOMPARE(trace, QStringList{"enter a/"});

    const auto aOutcome = QCoro::waitFor(std::move(a));
    const auto bOutcome = QCoro::waitFor(std::move(b));
    const auto cOutcome = QCoro::waitFor(std::move(c));
    const auto dOutcome = QCoro::waitFor(std::move(d));
    QCOMPARE(trace, (QStringList{"enter a/", "leave a/", "enter b/", "leave b/", "enter c/", "leave c/",
                                 "enter d/", "leave d/"}));
    QCOMPARE(mostInside, 1);
    QCOMPARE(aOutcome.value->statusCode, 200);
    // The rejection replaces the original failure, while passing on leaves "d/" with its own 409
    // and path.
    QCOMPARE(*bOutcome.failure->message(), QStringLiteral("ditolak penangan"));
    QCOMPARE(cOutcome.error, QStringLiteral("FormatException: penangan gagal"));
    QCOMPARE(dOutcome.failure->statusCode(), 409);
    QCOMPARE(dOutcome.failure->request().path, QStringLiteral("d/"));
}

// Sends the refused request again to "slow/", which never answers.
QCoro::Task<ErrorDecision> resendToSlow(HttpClient* client, ApiRequest request) {
    request.path = QStringLiteral("slow/");
    co_return ErrorDecision::resolve(co_await client->resend(std::move(request)));
}

void TestHttpClient::destroyedClientEndsItsWork() {
    ScriptedServer server([](const RecordedRequest& request) {
        return request.route == QLatin1String("slow/") ? ScriptedReply::hanging()
                                                       : ScriptedReply::json(409, {});
    });
    // With time-outs of 60 seconds, only the destruction of the client can end these requests
    // within the time the test waits.
    auto client = std::make_unique<HttpClient>(ClientOptions{server.baseUrl(), 60s, 60s});
    client->setErrorHandler(
        [raw = client.get()](RequestFailure failure) { return resendToSlow(raw, failure.request()); });

    // One request on the wire, one failure in the handler (itself waiting for "slow/"), one failure
    // waiting for the handler's turn.
    auto running = test::settle(client->fetch(get(QStringLiteral("slow/"))));
    auto handled = test::settle(client->fetch(get(QStringLiteral("first/"))));
    // The two are the direct request and the one the handler sent again for "first/". Waiting for
    // both ensures that the handler is occupied before "second/" fails.
    QTRY_COMPARE(server.count(QStringLiteral("slow/")), 2);
    auto waiting = test::settle(client->fetch(get(QStringLiteral("second/"))));
    QTRY_COMPARE(server.count(QStringLiteral("second/")), 1);
    QTest::qWait(200); // the refusal of "second/" arrives and queues behind "first/"

    client.reset();
    // QTRY_VERIFY waits five seconds by default, far less than the time-outs, so all three callers
    // must be released by the destruction itself.
    QTRY_VERIFY(running.isReady() && handled.isReady() && waiting.isReady());
    const auto runningOutcome = QCoro::waitFor(std::move(running));
    const auto handledOutcome = QCoro::waitFor(std::move(handled));
    const auto waitingOutcome = QCoro::waitFor(std::move(waiting));
    const QString abandoned = QStringLiteral("Permintaan dibatalkan.");
    QCOMPARE(dioMessage(*runningOutcome.failure), abandoned);
    // This request was first refused with a 409, but its caller sees the end of the repeated
    // request that the handler was waiting for.
    QCOMPARE(dioMessage(*handledOutcome.failure), abandoned);
    // The waiting failure is no longer handed to the handler of a client that is gone.
    QCOMPARE(waitingOutcome.failure->statusCode(), 409);
    // Still two: had "second/" reached the handler, it would have been sent again to "slow/" as a
    // third request.
    QCOMPARE(server.count(QStringLiteral("slow/")), 2);
}

// Runs the slots under a QCoreApplication, which supplies the event loop for sockets and timers
// without needing a display. The moc output is included below because the Q_OBJECT class is
// defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
