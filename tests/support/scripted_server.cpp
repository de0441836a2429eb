/*
 * Turns the bytes of each connection into recorded requests and writes back the replies a handler
 * chooses. Bytes gather in one buffer per socket until a request is whole; it is then logged,
 * passed to the handler, and answered after the reply's delay in the manner its mode asks for. All
 * of this runs on the event loop of the server's thread, so a test that blocks that thread gets no
 * answers.
 */
#include "scripted_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace lumora::test {

QByteArray RecordedRequest::header(const QByteArray& name) const {
    // The first match wins when a header is repeated.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString RecordedRequest::queryValue(const QString& name) const {
    for (const auto& [key, value] : query) {
        if (key == name)
            return value;
    }
    return {};
}

ScriptedServer::ScriptedServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // Several connections may be waiting at one signal, so the loop takes them all.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The key is the socket's address, which a later socket may get again; without the
                // removal it would inherit leftover bytes. Deletion is deferred because the socket
                // is still emitting this signal.
                buffers_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QUrl ScriptedServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QLatin1String(basePath)));
}

QList<RecordedRequest> ScriptedServer::requestsTo(const QString& route) const {
    QList<RecordedRequest> matching;
    for (const auto& request : requests_) {
        if (request.route == route)
            matching.append(request);
    }
    return matching;
}

void ScriptedServer::readFrom(QTcpSocket* socket) {
    // This reference is used through the whole loop, so the handler must not let the event loop
    // run: a connection opening or closing then would change the hash under it.
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    // One read may bring part of a request or several at once. An incomplete one stays in the
    // buffer and is parsed again from its start when more arrives.
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        request.route = target.path();
        // "/_/mng/api/v1/users?page=2" becomes the route "users" with the query pair page, 2. A
        // path outside the base, such as "/media/a.png", stays whole.
        if (request.route.startsWith(QLatin1String(basePath)))
            request.route = request.route.mid(qsizetype(qstrlen(basePath)));
        for (const auto& [key, value] : QUrlQuery(target).queryItems(QUrl::FullyDecoded))
            request.query.append({key, value});
        // Stays 0 without a Content-Length header, so such a request ends with its head.
        qsizetype contentLength = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
        }
        // The 4 is the blank line that ends the head: a head of 100 bytes and a body of 20 need
        // 124 bytes in the buffer.
        if (buffer.size() < headEnd + 4 + contentLength)
            return;
        request.body = buffer.mid(headEnd + 4, contentLength);
        buffer.remove(0, headEnd + 4 + contentLength);
        requests_.append(request);
        // The reply is fixed on arrival, so a script changed during the delay no longer affects
        // it.
        const ScriptedReply reply = handler_(request);
        // The client may leave during the delay; the guarded pointer turns null once the socket is
        // deleted.
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(reply.delayMs, this, [this, alive, reply] {
            if (alive)
                respond(alive, reply);
        });
    }
}

void ScriptedServer::respond(QTcpSocket* socket, const ScriptedReply& reply) {
    // Leaves the connection open and does not count in answered().
    if (reply.mode == ScriptedReply::Mode::hang)
        return;
    ++answered_;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    if (reply.mode == ScriptedReply::Mode::endless) {
        // Without a length, only the closing of the connection would end this body.
        socket->write(head + "Connection: close\r\n\r\n");
        // Each piece goes once the last has left, so the server never buffers more than one.
        auto timer = new QTimer(socket);
        timer->setInterval(reply.chunkGapMs);
        connect(timer, &QTimer::timeout, socket, [socket, timer, piece = reply.body] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            // Pieces are queued until 4 times their size plus 65536 bytes are waiting. For a piece
            // of 1000 bytes the limit is 69536, so a slow client can't make the buffer grow
            // without end.
            if (socket->bytesToWrite() < 4 * piece.size() + 65536)
                socket->write(piece);
        });
        timer->start();
        return;
    }
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";

    if (reply.mode == ScriptedReply::Mode::closeMidBody) {
        // The head has promised the full length, so the client can tell the body was cut: of 9
        // bytes, 4 are sent.
        socket->write(head + reply.body.left(reply.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    if (reply.mode == ScriptedReply::Mode::trickle && reply.chunks > 1) {
        socket->write(head);
        // Rounded up so that no byte is left over: 10 bytes in 4 chunks go as 3, 3, 3 and 1. With
        // very short bodies the last chunks may be empty.
        const qsizetype piece = (reply.body.size() + reply.chunks - 1) / reply.chunks;
        QPointer<QTcpSocket> alive(socket);
        for (int i = 0; i < reply.chunks; ++i) {
            // All timers start now, so piece i leaves i + 1 gaps after the head.
            QTimer::singleShot(reply.chunkGapMs * (i + 1), this,
                               [alive, chunk = reply.body.mid(i * piece, piece)] {
                                   if (alive) {
                                       alive->write(chunk);
                                       alive->flush();
                                   }
                               });
        }
        return;
    }
    socket->write(head + reply.body);
    socket->flush();
}

} // namespace lumora::test
