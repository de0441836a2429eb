// Runs tst_shell.qml with the Lumora module and a harness: gates on the in-memory store holding a
// signed-in session of a role, against a scripted service on 127.0.0.1 that also serves pictures.
#include "gate_test_support.h"
#include "quick_test_setup.h"
#include "session/session_gate.h"

#include <QBuffer>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace lumora;
using namespace lumora::test;

namespace {

QByteArray png() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class ShellHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pictureRequests READ pictureRequests)

public:
    ShellHarness() : server_([this](const RecordedRequest& request) { return answer(request); }) {}

    // A new gate whose store holds a session of `role`; the previous gate goes.
    Q_INVOKABLE lumora::SessionGate* newGate(const QString& role) {
        delete gate_;
        store_ = std::make_shared<MemoryStore>();
        storeSession(*store_, role.toLatin1(), QStringLiteral("token-1"), 3600);
        gate_ = new SessionGate(store_, optionsFor(server_.baseUrl()), this);
        return gate_;
    }
    // Delays every answer of the service from now on.
    Q_INVOKABLE void setDelay(int ms) { delayMs_ = ms; }
    // Answers every request for data with a server error from now on, or again as usual.
    Q_INVOKABLE void setFailing(bool failing) { failing_ = failing; }
    // An address on the scripted service: "ok" answers a picture, "missing" 404, "broken" bytes that
    // are no picture.
    Q_INVOKABLE QString pictureUrl(const QString& kind) const {
        return QStringLiteral("http://127.0.0.1:%1/media/%2.png").arg(server_.port()).arg(kind);
    }
    int pictureRequests() const {
        int count = 0;
        for (const auto& request : server_.requests())
            count += request.route.contains(QLatin1String("media/")) ? 1 : 0;
        return count;
    }

private:
    ScriptedReply answer(const RecordedRequest& request) {
        ScriptedReply reply = ScriptedReply::json(200, R"({"success":true,"data":{}})");
        if (failing_ && !request.route.contains(QLatin1String("media/")))
            reply = ScriptedReply::json(500, R"({"message":"Layanan sedang bermasalah."})");
        if (request.route.endsWith(QLatin1String("media/ok.png"))) {
            reply.body = png();
            reply.contentType = "image/png";
        } else if (request.route.endsWith(QLatin1String("media/broken.png"))) {
            reply.body = "not a picture";
            reply.contentType = "image/png";
        } else if (request.route.contains(QLatin1String("media/"))) {
            reply = ScriptedReply::json(404, R"({"message":"Tidak ditemukan."})");
        } else if (request.route == QLatin1String("logbook/assigned/")) {
            reply.body =
                R"({"data":{"logbooks":[{"id":1,"review_status":"PENDING"},{"id":2,"review_status":"Dinilai"},
                                                  {"id":3,"review_status":"-"}]}})";
        }
        reply.delayMs = delayMs_;
        return reply;
    }

    int delayMs_ = 0;
    bool failing_ = false;
    ScriptedServer server_;
    std::shared_ptr<MemoryStore> store_;
    SessionGate* gate_ = nullptr;
};

LUMORA_QUICK_TEST_MAIN(tst_shell, "harness", ShellHarness)
#include "tst_shell.moc"
