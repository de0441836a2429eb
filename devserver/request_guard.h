#pragma once

#include <QByteArray>
#include <QTcpServer>

class QTcpSocket;

namespace lumora::devserver {

struct BodyLimits {
    qint64 json = 1024 * 1024;          // every body that is not multipart
    qint64 multipart = 8 * 1024 * 1024; // multipart/form-data
    qint64 head = 32 * 1024;            // request line and headers
};

// A QTcpServer that reads each request head before the HTTP server sees the request.
// QtHttpServer 6.4 buffers any body whole and never answers "Expect: 100-continue"; this guard
// refuses an oversized body from its Content-Length (413) before it is buffered, refuses bodies
// whose length is not declared (411), and sends "100 Continue" for bodies it accepts.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit GuardedTcpServer(BodyLimits limits, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    BodyLimits limits_;
};

// Watches one connection. Lives as a child of its socket.
class ConnectionGuard : public QObject {
    Q_OBJECT
public:
    ConnectionGuard(QTcpSocket* socket, BodyLimits limits);

    void inspect();

private:
    // Works on a complete head; answers whether the connection may go on.
    bool admit(const QByteArray& head);
    void refuse(int status, const char* reason, const QString& message, bool bodyFollows);

    QTcpSocket* socket_;
    BodyLimits limits_;
    QByteArray head_;
    qint64 bodyRemaining_ = 0;
    bool refused_ = false;
    qint64 drainRemaining_ = 0; // body bytes still to swallow after a refusal
};

} // namespace lumora::devserver
