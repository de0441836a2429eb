// The picture loader behind the avatars and the photo viewer, against a loopback server: what it
// shows, at what size, and which answer wins when the address changes.
#include "network_images.h"
#include "picture_loader.h"
#include "scripted_server.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::pictures;
using lumora::test::RecordedRequest;
using lumora::test::ScriptedReply;
using lumora::test::ScriptedServer;

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QByteArray picture(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return encoded(image, format);
}

// Serves whatever the test put at a path, as image/png whatever it is; anything else is a 404.
class PictureServer {
public:
    PictureServer()
        : server_([this](const RecordedRequest& request) {
              const auto found = replies_.find(request.route);
              if (found == replies_.end())
                  return ScriptedReply::json(404, "{}");
              return *found;
          }) {}

    QString put(const QString& name, QByteArray body, ScriptedReply reply = {}) {
        reply.body = std::move(body);
        reply.contentType = "image/png";
        replies_.insert(name, reply);
        return address(name);
    }
    QString address(const QString& name) const { return server_.baseUrl().toString() + name; }
    const ScriptedServer& server() const { return server_; }

private:
    QHash<QString, ScriptedReply> replies_;
    ScriptedServer server_;
};

} // namespace

class TestPictureLoader : public QObject {
    Q_OBJECT

    ImageNetworkAccessManager network_;
    PictureServer server_;

    // Loads `address` and waits until the loader settles.
    void loadAndWait(PictureLoader& loader, const QString& address, SizeFor sizeFor = {}) {
        loader.load(
            &network_, address, sizeFor ? sizeFor : [](QSize original) { return original; });
        QTRY_VERIFY_WITH_TIMEOUT(loader.status() != PictureLoader::Status::loading, 10000);
    }

private slots:
    void loadsPngAndJpegAtTheWantedSize_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("png whole") << QByteArray("png") << QSize(400, 300) << QSize(400, 300);
        QTest::newRow("png scaled") << QByteArray("png") << QSize(100, 75) << QSize(100, 75);
        QTest::newRow("jpeg whole") << QByteArray("jpeg") << QSize(400, 300) << QSize(400, 300);
        QTest::newRow("jpeg scaled") << QByteArray("jpeg") << QSize(100, 75) << QSize(100, 75);
        QTest::newRow("never enlarged") << QByteArray("png") << QSize(800, 600) << QSize(400, 300);
    }
    void loadsPngAndJpegAtTheWantedSize() {
        QFETCH(QByteArray, format);
        QFETCH(QSize, wanted);
        QFETCH(QSize, decoded);
        const QString address = server_.put("photo." + format, picture({400, 300}, format));
        PictureLoader loader;
        loadAndWait(loader, address, [wanted](QSize) { return wanted; });
        QCOMPARE(loader.status(), PictureLoader::Status::ready);
        QCOMPARE(loader.originalSize(), QSize(400, 300));
        QCOMPARE(loader.image().size(), decoded);
    }

    void noAddressOrNoPictureIsNoImage_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<PictureLoader::Status>("status");
        QTest::newRow("none") << QString() << PictureLoader::Status::null;
        QTest::newRow("file") << QStringLiteral("file:///etc/hostname") << PictureLoader::Status::error;
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,AAAA") << PictureLoader::Status::error;
        QTest::newRow("missing") << server_.address("missing") << PictureLoader::Status::error;
        QTest::newRow("not a picture")
            << server_.put("page.png", "<html></html>") << PictureLoader::Status::error;
    }
    void noAddressOrNoPictureIsNoImage() {
        QFETCH(QString, address);
        QFETCH(PictureLoader::Status, status);
        const int requests = int(server_.server().requests().size());
        PictureLoader loader;
        loadAndWait(loader, address);
        QCOMPARE(loader.status(), status);
        QVERIFY(loader.image().isNull());
        // Only http and https addresses are asked for.
        QCOMPARE(int(server_.server().requests().size()) > requests, address.startsWith("http"));
    }

    void theLatestAddressWins() {
        ScriptedReply slow;
        slow.delayMs = 300;
        const QString first = server_.put("first.png", picture({10, 10}, "png"), slow);
        const QString second = server_.put("second.png", picture({20, 20}, "png"));
        PictureLoader loader;
        QSignalSpy changes(&loader, &PictureLoader::changed);
        loader.load(&network_, first, [](QSize original) { return original; });
        loadAndWait(loader, second);
        QCOMPARE(loader.image().size(), QSize(20, 20));
        // The first answer, once it arrives, changes nothing.
        const int settled = int(changes.size());
        QTest::qWait(500);
        QCOMPARE(int(changes.size()), settled);
        QCOMPARE(loader.image().size(), QSize(20, 20));
        loader.clear();
        QCOMPARE(loader.status(), PictureLoader::Status::null);
        QVERIFY(loader.image().isNull());
    }
};

QTEST_MAIN(TestPictureLoader)
#include "tst_picture_loader.moc"
