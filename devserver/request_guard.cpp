#include "request_guard.h"

#include "http_types.h"

#include <QTcpSocket>
#include <QTimer>
#include <optional>

namespace lumora::devserver {

namespace {

// After a refusal the rest of the body is read and dropped, so that closing the connection does not
// reset it before the client has read the answer; a client that stops sending is cut off after this.
constexpr int drainTimeoutMs = 10000;

QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

} // namespace

GuardedTcpServer::GuardedTcpServer(BodyLimits limits, QObject* parent)
    : QTcpServer(parent), limits_(limits) {}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Connected before the HTTP server takes the socket, so the guard sees every chunk first.
    auto* guard = new ConnectionGuard(socket, limits_);
    connect(socket, &QTcpSocket::readyRead, guard, &ConnectionGuard::inspect);
    addPendingConnection(socket);
}

ConnectionGuard::ConnectionGuard(QTcpSocket* socket, BodyLimits limits)
    : QObject(socket), socket_(socket), limits_(limits) {}

void ConnectionGuard::inspect() {
    if (refused_) {
        drainRemaining_ -= socket_->read(socket_->bytesAvailable()).size();
        if (drainRemaining_ <= 0)
            socket_->disconnectFromHost();
        return;
    }
    // The HTTP server reads everything on each readyRead after this slot, so what is still unread
    // here is exactly what arrived since the last call.
    const QByteArray data = socket_->peek(socket_->bytesAvailable());
    qsizetype pos = 0;
    while (pos < data.size()) {
        if (bodyRemaining_ > 0) {
            const qint64 take = std::min<qint64>(bodyRemaining_, data.size() - pos);
            bodyRemaining_ -= take;
            pos += take;
            continue;
        }
        // Empty lines between requests are allowed and ignored.
        if (head_.isEmpty() && (data[pos] == '\r' || data[pos] == '\n')) {
            ++pos;
            continue;
        }
        const qsizetype before = head_.size();
        head_.append(data.constData() + pos, data.size() - pos);
        const qsizetype end = head_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head_.size() > limits_.head)
                refuse(431, "Request Header Fields Too Large",
                       QStringLiteral("Header permintaan terlalu besar."), false);
            return;
        }
        const qsizetype headLength = end + 4;
        pos += headLength - before;
        const QByteArray head = head_.left(headLength);
        head_.clear();
        if (!admit(head)) {
            // What is already here of the refused body counts towards the drain.
            if (drainRemaining_ > 0) {
                drainRemaining_ -= data.size() - pos;
                if (drainRemaining_ <= 0)
                    socket_->disconnectFromHost();
            }
            return;
        }
    }
}

bool ConnectionGuard::admit(const QByteArray& head) {
    std::optional<qint64> contentLength;
    bool chunked = false;
    bool expectContinue = false;
    bool multipart = false;
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            if (!ok || length < 0 || (contentLength && *contentLength != length)) {
                refuse(400, "Bad Request", QStringLiteral("Content-Length tidak valid."), false);
                return false;
            }
            contentLength = length;
        } else if (name == "transfer-encoding") {
            chunked = chunked || value.toLower() != "identity";
        } else if (name == "expect") {
            expectContinue = value.toLower() == "100-continue";
        } else if (name == "content-type") {
            multipart = value.toLower().startsWith("multipart/form-data");
        }
    }
    if (chunked) {
        refuse(411, "Length Required", QStringLiteral("Body permintaan harus dikirim dengan Content-Length."),
               false);
        return false;
    }
    const qint64 length = contentLength.value_or(0);
    const qint64 limit = multipart ? limits_.multipart : limits_.json;
    if (length > limit) {
        // A client waiting for "100 Continue" sends no body after the refusal.
        drainRemaining_ = expectContinue ? 0 : length;
        refuse(413, "Payload Too Large",
               QStringLiteral("Body permintaan terlalu besar (maksimal %1).").arg(megabytes(limit)),
               !expectContinue);
        return false;
    }
    if (expectContinue && length > 0)
        socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
    bodyRemaining_ = length;
    return true;
}

void ConnectionGuard::refuse(int status, const char* reason, const QString& message, bool bodyFollows) {
    const QByteArray body = Reply::failure(status, message).body;
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    answer += "Content-Type: application/json; charset=utf-8\r\n";
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    socket_->write(answer + body);
    refused_ = true;
    // Nothing of this request may reach the HTTP server: drop what has arrived.
    socket_->read(socket_->bytesAvailable());
    QTimer::singleShot(drainTimeoutMs, socket_, [socket = socket_] { socket->abort(); });
    if (!bodyFollows) {
        drainRemaining_ = 0;
        socket_->disconnectFromHost();
    }
}

} // namespace lumora::devserver
