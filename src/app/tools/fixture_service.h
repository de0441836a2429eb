#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace lumora::tools {

// A tiny HTTP service on 127.0.0.1 that answers the console's reading requests with fixed data (the JSON
// files under fixtures/) and serves generated pictures under /media/, so screens can be rendered the
// same way every time without the development service.
class FixtureService : public QObject {
public:
    FixtureService();
    bool isListening() const { return server_.isListening(); }
    // The service's API base address, .../_/mng/api/v1/.
    QUrl baseUrl() const;

private:
    void answer(class QTcpSocket* socket, const QByteArray& path);
    QByteArray body(const QByteArray& path, int& status, QByteArray& type) const;

    QTcpServer server_;
};

} // namespace lumora::tools
