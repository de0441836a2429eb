// Runs tst_cards.qml with the Lumora module and a harness that fills a shell's lists from JSON and
// serves pictures from a scripted server on 127.0.0.1: a PNG, a PDF and a 404.
#include "quick_test_setup.h"
#include "scripted_server.h"
#include "shell/shell_controller.h"

#include "json/json_document.h"
#include <QAccessible>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest>
#include <memory>

using namespace lumora;

namespace {

QByteArray png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x2E, 0x7D, 0x32));
    // At 400 by 200 the amber part covers 200 by 100. The temporary painter ends here, before the
    // image is saved.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height() / 2, QColor(0xF9, 0xA8, 0x25));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

JsonBody listBody(const char* key, const QString& entries) {
    // Pastes the entries unchecked into the service's envelope: key "mentors" and entries "[]"
    // give {"data":{"mentors":[]}}. The entries must therefore be a valid JSON array.
    const QByteArray body = R"({"data":{")" + QByteArray(key) + R"(":)" + entries.toUtf8() + "}}";
    return JsonDocument::parse(body.toStdString());
}

} // namespace

// Lists are filled through the same readers that take a service body, so a test states its records
// as JSON and also covers their reading. Pictures come over real HTTP, which lets a test count the
// requests and look at their headers.
class CardsHarness : public QObject {
    Q_OBJECT

public:
    CardsHarness()
        : server_([](const test::RecordedRequest& request) {
              // Starts as a 200 answer, so only the last branch sets a status. The routes keep
              // their leading slash because they lie outside the server's base path.
              test::ScriptedReply reply;
              if (request.route == QLatin1String("/pictures/photo.png")) {
                  // Drawn at the first request and kept, so each later request gets the same
                  // bytes.
                  static const QByteArray picture = png({400, 200});
                  reply.body = picture;
                  reply.contentType = "image/png";
              } else if (request.route == QLatin1String("/pictures/drawing.png")) {
                  // A valid picture, but not one the console decodes.
                  reply.body = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                               R"(<rect width="40" height="20" fill="red"/></svg>)";
                  // Declared as PNG although the body is SVG, so neither the name nor the type
                  // gives the mismatch away; only the bytes do.
                  reply.contentType = "image/png";
              } else if (request.route == QLatin1String("/pictures/report.pdf")) {
                  reply.body = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << >>\n%%EOF\n";
                  // Here the type is truthful: the address works, but what it returns is not a
                  // picture.
                  reply.contentType = "application/pdf";
              } else {
                  reply.status = 404;
                  reply.body = "Not Found";
                  reply.contentType = "text/plain";
              }
              return reply;
          }) {}

    // `entries`: the JSON array the service would send.
    Q_INVOKABLE void setParticipants(lumora::ShellController* shell, const QString& entries) {
        shell->participants()->setRecords(readWindowsParticipants(listBody("participants", entries)));
    }
    Q_INVOKABLE void setMentors(lumora::ShellController* shell, const QString& entries) {
        shell->mentors()->setRecords(readWindowsMentors(listBody("mentors", entries)));
    }
    // `count` participants named "Peserta 0", "Peserta 1", ...
    Q_INVOKABLE void setManyParticipants(lumora::ShellController* shell, int count) {
        QString entries = QStringLiteral("[");
        for (int i = 0; i < count; ++i)
            entries +=
                QStringLiteral(R"(%1{"name":"Peserta %2","school":"Sekolah %2"})").arg(i ? "," : "").arg(i);
        setParticipants(shell, entries + u']');
    }

    // A screen reader's press on the node of `item`; whether the node offers one.
    Q_INVOKABLE bool pressAccessible(QQuickItem* item) const {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
        QAccessibleActionInterface* actions = node ? node->actionInterface() : nullptr;
        // A missing node, a node without actions and one that offers no press all give false, and
        // nothing is triggered.
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
            return false;
        actions->doAction(QAccessibleActionInterface::pressAction());
        // True means the press was offered and sent, not that it had an effect.
        return true;
    }

    Q_INVOKABLE QString pictureUrl(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/pictures/%2").arg(server_.port()).arg(name);
    }
    // Counts requests for any path since the server began and is never set back, so a test has to
    // compare it with a count taken earlier.
    Q_INVOKABLE int pictureRequests() const { return int(server_.requests().size()); }
    // Whether any picture request carried an Authorization header, even an empty one.
    Q_INVOKABLE bool authorizationSent() const {
        for (const test::RecordedRequest& request : server_.requests())
            if (!request.header("Authorization").isNull())
                return true;
        return false;
    }

private:
    // Works on the thread that made the harness, so pictures arrive only while that thread's event
    // loop runs.
    test::ScriptedServer server_;
};

// The harness is made before it becomes visible to QML, so the port is already known when a test
// first asks for pictureUrl().
LUMORA_QUICK_TEST_MAIN(tst_cards, "harness", CardsHarness)
#include "tst_cards.moc"
