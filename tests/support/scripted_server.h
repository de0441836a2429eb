#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <utility>

class QTcpSocket;

namespace lumora::test {

// One request as it arrived on the wire.
struct RecordedRequest {
    QByteArray method;
    QString route;                                    // path after the service's base path
    QList<std::pair<QString, QString>> query;         // decoded, in order
    QList<std::pair<QByteArray, QByteArray>> headers; // as sent
    QByteArray body;

    // The value of a header, names compared without regard to case; null when absent.
    QByteArray header(const QByteArray& name) const;
    QString queryValue(const QString& name) const;
};

// What the server does with one request.
struct ScriptedReply {
    enum class Mode {
        answer,       // status line, headers and the whole body
        hang,         // accept the request and never answer
        closeMidBody, // send the head and half of the body, then close
        trickle,      // send the body in `chunks` pieces, `chunkGapMs` apart
        endless,      // a head without length, then `body` again and again, `chunkGapMs` apart (0: as
                      // fast as the client reads), until the client goes
    };

    static ScriptedReply json(int status, QByteArray body) {
        ScriptedReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
    static ScriptedReply hanging() {
        ScriptedReply reply;
        reply.status = 0;
        reply.mode = Mode::hang;
        return reply;
    }

    int status = 200;
    QByteArray body;
    Mode mode = Mode::answer;
    int delayMs = 0; // before anything is sent
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers;
    int chunks = 1;
    int chunkGapMs = 0;
};

// An HTTP/1.1 server on 127.0.0.1, port 0, whose answers the test scripts. It keeps every request
// it was sent, in order of arrival.
class ScriptedServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    explicit ScriptedServer(Handler handler, QObject* parent = nullptr);

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    const Handler& handler() const { return handler_; }
    quint16 port() const { return server_.serverPort(); }
    // The base address the console would use against this server.
    QUrl baseUrl() const;

    const QList<RecordedRequest>& requests() const { return requests_; }
    QList<RecordedRequest> requestsTo(const QString& route) const;
    int count(const QString& route) const { return int(requestsTo(route).size()); }
    // How many requests have had (the start of) their answer written.
    int answered() const { return answered_; }

    static constexpr const char* basePath = "/_/mng/api/v1/";

private:
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const ScriptedReply& reply);

    QTcpServer server_;
    Handler handler_;
    QList<RecordedRequest> requests_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    int answered_ = 0;
};

} // namespace lumora::test
