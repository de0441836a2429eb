#include "picture_loader.h"

#include "network_images.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QUrl>

namespace lumora::pictures {

namespace {

// The most memory a reader may take for one picture: one at the pixel bound, four bytes a pixel. Set
// here rather than left to the Qt version's default.
constexpr int allocationLimitMiB = int((maximumPixels * 4 + (1 << 20) - 1) >> 20);

} // namespace

Format formatOf(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return Format::png;
    if (bytes.startsWith(QByteArrayView("\xff\xd8\xff", 3)))
        return Format::jpeg;
    return Format::none;
}

bool withinPixelBound(QSize size) {
    return !size.isEmpty() && size.width() <= maximumSide && size.height() <= maximumSide &&
           qint64(size.width()) * size.height() <= maximumPixels;
}

Decoded decode(QByteArray bytes, const SizeFor& sizeFor) {
    // The limit is the process's, for every reader; set once, before the first picture is read.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(allocationLimitMiB);
        return true;
    }();
    Q_UNUSED(limited);
    Decoded result;
    const Format format = formatOf(bytes);
    if (format == Format::none)
        return result;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format == Format::png ? "png" : "jpeg");
    // Only the reader named: no other is tried on what the bytes look like.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    // From the header alone: past the bound the picture is refused before any pixel is read.
    const QSize stored = reader.size();
    if (!withinPixelBound(stored))
        return result;
    // The reader scales before it turns the picture upright.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    result.original = turned ? stored.transposed() : stored;
    const QSize wanted = sizeFor(result.original);
    // QImageReader would enlarge it, for nothing but memory.
    if (wanted.isValid() && wanted != result.original && wanted.width() <= result.original.width() &&
        wanted.height() <= result.original.height())
        reader.setScaledSize(turned ? wanted.transposed() : wanted);
    result.image = reader.read();
    return result;
}

PictureLoader::PictureLoader(QObject* parent) : QObject(parent) {}

PictureLoader::~PictureLoader() {
    abandon();
}

void PictureLoader::abandon() {
    ++*wanted_;
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void PictureLoader::clear() {
    abandon();
    image_ = QImage();
    original_ = QSize();
    settle(Status::null);
}

void PictureLoader::load(QNetworkAccessManager* network, const QString& address, SizeFor sizeFor) {
    abandon();
    image_ = QImage();
    original_ = QSize();
    if (address.isEmpty()) {
        settle(Status::null);
        return;
    }
    if (!network || !ImageAddress::isLoadable(address)) {
        settle(Status::error);
        return;
    }
    sizeFor_ = std::move(sizeFor);
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(address)));
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > maximumBytes || total > maximumBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { downloaded(reply); });
    settle(Status::loading);
}

void PictureLoader::downloaded(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != reply_)
        return;
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        settle(Status::error);
        return;
    }
    // Decoding a large picture takes a while: off the interface thread, skipped or dropped when another
    // picture is wanted by then. The answer goes through the application object, which outlives any
    // loader, and reaches this one only if it still exists and still wants it.
    const quint64 generation = *wanted_;
    QThreadPool::globalInstance()->start([self = QPointer<PictureLoader>(this), wanted = wanted_, generation,
                                          bytes = reply->readAll(), sizeFor = sizeFor_]() mutable {
        if (*wanted != generation)
            return;
        Decoded result = decode(std::move(bytes), sizeFor);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, wanted, generation, result = std::move(result)]() mutable {
                if (self && *wanted == generation)
                    self->decoded(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void PictureLoader::decoded(Decoded result) {
    if (result.image.isNull()) {
        settle(Status::error);
        return;
    }
    image_ = std::move(result.image);
    original_ = result.original;
    status_ = Status::ready;
    Q_EMIT changed();
}

void PictureLoader::settle(Status status) {
    status_ = status;
    Q_EMIT changed();
}

} // namespace lumora::pictures
