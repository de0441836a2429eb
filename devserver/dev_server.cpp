#include "dev_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>
#include <cstdio>

namespace lumora::devserver {

namespace {

constexpr qint64 hardBodyLimit = 8 * 1024 * 1024;

Request copyRequest(const QHttpServerRequest& source) {
    Request request;
    // "Get", "Post", ... as the method names of HTTP.
    const char* method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(source.method()));
    request.method = QByteArray(method ? method : "Unknown").toUpper();
    // QtHttpServer 6.4 leaves the path percent-encoded.
    request.path = source.url().path(QUrl::FullyDecoded);
    for (const auto& [name, value] : source.headers())
        request.headers.insert(name.toLower(), value);
    request.body = source.body();
    return request;
}

// The path as a log line may show it: control characters (a decoded %0A would start a forged
// line, an escape sequence would drive the terminal) are written as \xHH.
QByteArray loggable(const QString& path) {
    QByteArray out;
    for (const char c : path.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || byte == '\\')
            out += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

} // namespace

DevServer::DevServer(Api& api, QObject* parent) : QAbstractHttpServer(parent), api_(api) {}

bool DevServer::handleRequest(const QHttpServerRequest& source, QTcpSocket* socket) {
    const Request request = copyRequest(source);
    Reply reply;
    try {
        // The guard in front refuses declared oversized bodies; this catches anything that slipped by.
        if (request.body.size() > hardBodyLimit)
            throw HttpError{413, QStringLiteral("Body permintaan terlalu besar.")};
        reply = api_.handle(request);
    } catch (const HttpError& error) {
        reply = Reply::failure(error.status, error.message);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s %s: %s\n", request.method.constData(),
                     loggable(request.path).constData(), error.what());
        reply = Reply::failure(500, QStringLiteral("Terjadi kesalahan pada server. Coba lagi nanti."));
    }
    // The path only: queries and headers may carry values that do not belong in a log.
    std::fprintf(stderr, "%s %s %d\n", request.method.constData(), loggable(request.path).constData(),
                 reply.status);
    answer(source, socket, reply);
    return true;
}

void DevServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    answer(request, socket, Reply::failure(404, QStringLiteral("Alamat tidak ditemukan.")));
}

void DevServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, const Reply& reply) {
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(reply.body, {{"Content-Type", reply.contentType}, {"Cache-Control", reply.cacheControl}},
                    static_cast<QHttpServerResponder::StatusCode>(reply.status));
}

} // namespace lumora::devserver
