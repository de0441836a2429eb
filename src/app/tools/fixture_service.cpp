/*
 * Answers HTTP requests on the loopback interface from bundled JSON and freshly painted pictures.
 * A new connection is watched until its request head is complete; the path then goes to answer(),
 * which asks body() for content, status and type and writes one response before closing.
 * Everything runs on the Qt event loop of the owning thread, so a caller has to keep that loop
 * running while it waits for a reply.
 */
#include "tools/fixture_service.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTcpSocket>

namespace lumora::tools {

namespace {

const QByteArray apiPrefix = "/_/mng/api/v1/";

// A soft two-colour picture standing in for a person's photo or a piece of evidence.
QByteArray picture(int number, bool portrait) {
    static const QColor colours[][2] = {{0x6C8EBF, 0x1B5FEE},
                                        {0xE8A87C, 0xC0392B},
                                        {0x85C88A, 0x0F7B0F},
                                        {0xC39BD3, 0x6B3FA0},
                                        {0xF7DC6F, 0x9D5D00}};
    const auto& pair = colours[number % 5];
    QImage image(portrait ? QSize(240, 240) : QSize(960, 640), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, pair[0]);
    gradient.setColorAt(1, pair[1]);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    if (portrait) {
        painter.drawEllipse(QPointF(120, 95), 46, 46);
        // Centred below the 240-pixel edge: with a radius of 80 the ellipse starts at y = 170, so
        // only its top shows as shoulders.
        painter.drawEllipse(QPointF(120, 250), 92, 80);
    } else {
        // Bars start at y = 60, 190, 320 and 450 and shrink from 840 to 480 wide, so the last one
        // ends at 530, inside the 640-pixel height.
        for (int i = 0; i < 4; ++i)
            painter.drawRoundedRect(QRectF(60, 60 + i * 130, 840 - i * 120, 80), 12, 12);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

FixtureService::FixtureService() {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // Peeking leaves the bytes in the socket, so a head that arrives in pieces is
                // looked at again in full on the next readyRead.
                const QByteArray head = socket->peek(socket->bytesAvailable());
                if (!head.contains("\r\n\r\n"))
                    return;
                // "GET /media/x?y=1 HTTP/1.1" gives the path "/media/x". The value() calls yield
                // an empty path for a short request line, which ends as a 404.
                const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
                socket->readAll();
                answer(socket, requestLine.value(1).split('?').value(0));
            });
        }
    });
    // Port 0 lets the system pick a free port, so addresses have to be built from serverPort()
    // after this call.
    server_.listen(QHostAddress::LocalHost, 0);
}

QUrl FixtureService::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                    .arg(server_.serverPort())
                    .arg(QString::fromLatin1(apiPrefix)));
}

QByteArray FixtureService::body(const QByteArray& path, int& status, QByteArray& type) const {
    static const QHash<QByteArray, QString> files = {
        {"mobile/admin/summary/", QStringLiteral("admin_summary.json")},
        {"mobile/guru/participants/", QStringLiteral("companion_participants.json")},
        {"mobile/mentor/participants/", QStringLiteral("mentor_participants.json")},
        {"logbook/assigned/", QStringLiteral("assigned_logbooks.json")},
        {"mentors/", QStringLiteral("active_mentors.json")},
        {"app/windows/version/", QStringLiteral("windows_version.json")}};
    status = 200;
    type = "application/json";
    if (path.startsWith("/media/")) {
        type = "image/png";
        if (path.startsWith("/media/person-"))
            return picture(path.mid(14).toInt(), true);
        if (path.startsWith("/media/evidence-"))
            return picture(path.mid(16).toInt() + 2, false);
    }
    if (path.startsWith(apiPrefix)) {
        const QString file = files.value(path.mid(apiPrefix.size()));
        QFile fixture(QStringLiteral(":/lumora/fixtures/") + file);
        // An unlisted path gives an empty file name, which is tested first so that the bare
        // resource folder is never opened.
        if (!file.isEmpty() && fixture.open(QIODevice::ReadOnly)) {
            // The root ends in a slash, so fixture text after {{BASE}} must start without one.
            const QByteArray root = QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()).toUtf8();
            return fixture.readAll().replace("{{BASE}}", root);
        }
    }
    status = 404;
    return R"({"success":false,"message":"Tidak ditemukan."})";
}

void FixtureService::answer(QTcpSocket* socket, const QByteArray& path) {
    int status = 200;
    QByteArray type;
    const QByteArray content = body(path, status, type);
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") +
                          "\r\nContent-Type: " + type +
                          "\r\nContent-Length: " + QByteArray::number(content.size()) +
                          "\r\nConnection: close\r\n\r\n" + content;
    socket->write(response);
    // Pending bytes are still sent before the socket closes; its disconnected signal then deletes
    // it.
    socket->disconnectFromHost();
}

} // namespace lumora::tools
