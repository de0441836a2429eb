// The picture loader behind the avatars and the photo viewer, against a loopback server: what it
// shows, at what size, which answer wins when the address changes, and what it refuses (the service
// keeps whatever participants upload, so every picture may be hostile).
#include "pictures/network_images.h"
#include "pictures/picture_loader.h"
#include "scripted_server.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace lumora;
using namespace lumora::pictures;
using lumora::test::RecordedRequest;
using lumora::test::ScriptedReply;
using lumora::test::ScriptedServer;

Q_DECLARE_METATYPE(lumora::pictures::Format)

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

quint32 crc32(QByteArrayView data) {
    quint32 crc = 0xffffffff;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A black one-bit PNG: a few tens of kilobytes however large, since rows of one colour compress to
// almost nothing.
QByteArray hugePng(int width, int height) {
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x01\x00\x00\x00\x00", 5);
    // Each row: filter type 0, then the bits.
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    const QByteArray zlibStream = qCompress(rows, 9).mid(4); // without qCompress's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlibStream) +
           pngChunk("IEND", {});
}

QByteArray gzip(const QByteArray& data) {
    const QByteArray zlibStream = qCompress(data, 9).mid(4);
    QByteArray trailer(8, '\0');
    qToLittleEndian(crc32(data), trailer.data());
    qToLittleEndian(quint32(data.size()), trailer.data() + 4);
    // The deflate data sits between zlib's two-byte head and its four-byte checksum.
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) +
           zlibStream.mid(2, zlibStream.size() - 6) + trailer;
}

// A compressed SVG that expands to a million shapes.
QByteArray svgBomb() {
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)";
    const QByteArray shape = R"(<rect x="1" y="1" width="9" height="9" fill="red"/>)";
    svg.reserve(svg.size() + 1'000'000 * shape.size() + 10);
    for (int i = 0; i < 1'000'000; ++i)
        svg += shape;
    return gzip(svg + "</svg>");
}

// An SVG that draws a picture from the computer's own disk.
QByteArray svgNaming(const QString& path) {
    return QStringLiteral(
               R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
               R"(width="64" height="64"><rect width="64" height="64" fill="red"/>)"
               R"(<image width="64" height="64" xlink:href="%1"/></svg>)")
        .arg(path)
        .toUtf8();
}

#ifdef Q_OS_UNIX
// Notices anyone opening a FIFO for reading: a writer's non-blocking open succeeds only then. The
// writer is closed at once, so the reader gets an empty file instead of waiting for ever.
class FifoWatch {
public:
    explicit FifoWatch(QByteArray path)
        : thread_([this, path = std::move(path)] {
              while (!stop_) {
                  const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      opened_ = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~FifoWatch() {
        stop_ = true;
        thread_.join();
    }
    bool opened() const { return opened_; }

private:
    std::atomic<bool> stop_ = false;
    std::atomic<bool> opened_ = false;
    std::thread thread_;
};

// The most memory the process has held so far, in MiB.
long peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
#endif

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
    QTemporaryDir folder_;
    QString fifo_;

    // Loads `address` and waits until the loader settles.
    void loadAndWait(PictureLoader& loader, const QString& address, SizeFor sizeFor = {}) {
        loader.load(
            &network_, address, sizeFor ? sizeFor : [](QSize original) { return original; });
        QTRY_VERIFY_WITH_TIMEOUT(loader.status() != PictureLoader::Status::loading, 10000);
    }

private slots:
    // Every test downloads what it loads, unless it is about the cache.
    void init() { PictureCache::instance().clear(); }

    void initTestCase() {
        QVERIFY(folder_.isValid());
        fifo_ = folder_.filePath("photo.png");
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(fifo_).constData(), 0600), 0);
#endif
    }

    void formatBySignature_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Format>("format");
        QTest::newRow("png") << picture({4, 4}, "png") << Format::png;
        QTest::newRow("jpeg") << picture({4, 4}, "jpeg") << Format::jpeg;
        QTest::newRow("png signature alone") << QByteArray("\x89PNG\r\n\x1a\n", 8) << Format::png;
        QTest::newRow("png signature cut short") << QByteArray("\x89PNG\r\n") << Format::none;
        QTest::newRow("jpeg with exif") << QByteArray("\xff\xd8\xff\xe1", 4) << Format::jpeg;
        QTest::newRow("svg") << svgNaming("/tmp/x.png") << Format::none;
        QTest::newRow("svg with a prolog") << "<?xml version=\"1.0\"?>" + svgNaming("x.png") << Format::none;
        QTest::newRow("compressed svg") << gzip(svgNaming("x.png")) << Format::none;
        QTest::newRow("gif") << QByteArray("GIF89a") << Format::none;
        QTest::newRow("bmp") << QByteArray("BM") << Format::none;
        QTest::newRow("png after a space") << " " + picture({4, 4}, "png") << Format::none;
        QTest::newRow("empty") << QByteArray() << Format::none;
    }
    void formatBySignature() {
        QFETCH(QByteArray, bytes);
        QFETCH(Format, format);
        QCOMPARE(formatOf(bytes), format);
    }

    void pixelBound_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("one pixel") << QSize(1, 1) << true;
        QTest::newRow("16384 wide, under 40 megapixels") << QSize(16384, 2441) << true;
        QTest::newRow("16384 tall") << QSize(100, 16384) << true;
        QTest::newRow("16385 wide") << QSize(16385, 1) << false;
        QTest::newRow("16385 tall") << QSize(1, 16385) << false;
        QTest::newRow("just under 40 megapixels") << QSize(8000, 5000) << true;
        QTest::newRow("just over 40 megapixels") << QSize(8000, 5001) << false;
        QTest::newRow("16000 square") << QSize(16000, 16000) << false;
        QTest::newRow("sides whose product overflows an int") << QSize(16384, 16384 * 8) << false;
        QTest::newRow("empty") << QSize(0, 0) << false;
        QTest::newRow("unknown") << QSize() << false;
    }
    void pixelBound() {
        QFETCH(QSize, size);
        QFETCH(bool, allowed);
        QCOMPARE(withinPixelBound(size), allowed);
    }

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

    // Only PNG and JPEG are decoded, chosen by their first bytes, and only up to a pixel bound read
    // from the header; anything else fails like a broken picture, without opening files, taking
    // memory or time.
    void hostilePicturesFailHarmlessly_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name");
        QTest::newRow("svg naming a local file") << svgNaming(fifo_) << "local.png";
        QTest::newRow("compressed svg of a million shapes") << svgBomb() << "bomb.svgz";
        QTest::newRow("png of 16000 x 16000") << hugePng(16000, 16000) << "huge.png";
        QTest::newRow("png 16385 wide") << hugePng(16385, 8) << "wide.png";
    }
    void hostilePicturesFailHarmlessly() {
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        const QString address = server_.put(name, body);
#ifdef Q_OS_UNIX
        const FifoWatch watch(QFile::encodeName(fifo_));
        const long before = peakMemoryMiB();
#endif
        // The header alone refuses them: no reader gets as far as asking for memory.
        QTest::failOnWarning(QRegularExpression("allocation limit"));
        PictureLoader loader;
        // An avatar's size: the huge PNG could be read scaled, row by row, in little memory but seconds.
        loadAndWait(loader, address, [](QSize) { return QSize(64, 64); });
#ifdef Q_OS_UNIX
        QVERIFY2(!watch.opened(), "the decoder opened a local file");
        // Decoding any of these would take hundreds of MiB.
        QCOMPARE_LE(peakMemoryMiB() - before, 48);
#endif
        QCOMPARE(loader.status(), PictureLoader::Status::error);
    }

    // A picture that never ends is stopped as its bytes pass the cap, not after what the network
    // read ahead of the check.
    void anEndlessPictureStopsAtItsCap() {
        ScriptedReply endless;
        endless.mode = ScriptedReply::Mode::endless;
        const QString address = server_.put("endless.png", QByteArray(64 * 1024, 'x'), endless);
#ifdef Q_OS_UNIX
        const long before = peakMemoryMiB();
#endif
        PictureLoader loader;
        loadAndWait(loader, address, [](QSize original) { return original; });
        QCOMPARE(loader.status(), PictureLoader::Status::error);
#ifdef Q_OS_UNIX
        QCOMPARE_LE(peakMemoryMiB() - before, 2 * maximumBytes / (1024 * 1024));
#endif
    }

    void aTricklingPictureEndsAtTheTimeLimit() {
        ScriptedReply trickle;
        trickle.mode = ScriptedReply::Mode::trickle;
        trickle.chunks = 19;
        trickle.chunkGapMs = 100; // nearly two seconds in all, a byte never far from the one before
        const QString address = server_.put("slow.png", picture({40, 30}, "png"), trickle);
        ImageNetworkAccessManager network;
        network.setTimeLimit(std::chrono::milliseconds(300));
        PictureLoader loader;
        QElapsedTimer clock;
        clock.start();
        loader.load(&network, address, [](QSize original) { return original; });
        QTRY_VERIFY_WITH_TIMEOUT(loader.status() != PictureLoader::Status::loading, 10000);
        QCOMPARE(loader.status(), PictureLoader::Status::error);
        QCOMPARE_LT(clock.elapsed(), 1500);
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

    // A picture decoded once shows at once for the next item that wants it at that size: no request,
    // no loading state in between (what a reload or a list scrolled back would otherwise blank).
    void aPictureKeptIsShownAtOnceWithoutADownload() {
        const QString address = server_.put("kept.png", picture({40, 40}, "png"));
        const auto small = [](QSize) { return QSize(20, 20); };
        PictureLoader first;
        loadAndWait(first, address, small);
        QCOMPARE(first.image().size(), QSize(20, 20));
        const int requests = int(server_.server().requests().size());

        PictureLoader again;
        QSignalSpy changes(&again, &PictureLoader::changed);
        again.load(&network_, address, small);
        QCOMPARE(again.status(), PictureLoader::Status::ready);
        QCOMPARE(again.image().size(), QSize(20, 20));
        QCOMPARE(again.originalSize(), QSize(40, 40));
        QCOMPARE(int(changes.size()), 1);
        QCOMPARE(int(server_.server().requests().size()), requests);

        // Another size is decoded anew from a download, and replaces the one kept.
        PictureLoader larger;
        loadAndWait(larger, address, [](QSize original) { return original; });
        QCOMPARE(larger.image().size(), QSize(40, 40));
        QCOMPARE(int(server_.server().requests().size()), requests + 1);
        QCOMPARE(PictureCache::instance().count(), 1);

        // Cleared (a session ended): downloaded again.
        PictureCache::instance().clear();
        loadAndWait(again, address, small);
        QCOMPARE(int(server_.server().requests().size()), requests + 2);
    }

    // Failures are not kept: the next try downloads again.
    void aFailedPictureIsTriedAgain() {
        const QString address = server_.put("broken.png", "not a picture");
        PictureLoader loader;
        loadAndWait(loader, address);
        QCOMPARE(loader.status(), PictureLoader::Status::error);
        const int requests = int(server_.server().requests().size());
        loadAndWait(loader, address);
        QCOMPARE(int(server_.server().requests().size()), requests + 1);
        QCOMPARE(PictureCache::instance().count(), 0);
    }

    // The budget holds: the least recently used picture goes first, and one larger than the whole
    // budget is never kept.
    void theCacheStaysWithinItsBudget() {
        PictureCache& cache = PictureCache::instance();
        const qsizetype budget = cache.budgetBytes();
        const qsizetype picture10 = QImage(10, 10, QImage::Format_ARGB32).sizeInBytes();
        cache.setBudgetBytes(2 * picture10);
        const auto whole = [](QSize original) { return original; };
        const QString a = server_.put("a.png", picture({10, 10}, "png"));
        const QString b = server_.put("b.png", picture({10, 10}, "png"));
        const QString c = server_.put("c.png", picture({10, 10}, "png"));
        const QString big = server_.put("big.png", picture({30, 30}, "png"));
        PictureLoader loader;
        loadAndWait(loader, a);
        loadAndWait(loader, b);
        QVERIFY(cache.find(a, whole)); // a is now the most recently used
        loadAndWait(loader, c);
        QCOMPARE(cache.count(), 2);
        QVERIFY(cache.find(a, whole));
        QVERIFY(!cache.find(b, whole));
        QVERIFY(cache.find(c, whole));
        loadAndWait(loader, big);
        QCOMPARE(loader.status(), PictureLoader::Status::ready);
        QVERIFY(!cache.find(big, whole));
        QCOMPARE_LE(cache.usedBytes(), 2 * picture10);
        cache.setBudgetBytes(budget);
    }
};

QTEST_MAIN(TestPictureLoader)
#include "tst_picture_loader.moc"
