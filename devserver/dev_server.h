#pragma once

#include "api.h"

#include <QAbstractHttpServer>

namespace lumora::devserver {

// The HTTP side: turns QtHttpServer's requests into Requests for the Api, and its Replies and
// refusals into answers. Every request is answered before handleRequest returns, because the
// server's request and socket do not outlive the connection.
class DevServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit DevServer(Api& api, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, const Reply& reply);

    Api& api_;
};

} // namespace lumora::devserver
