#include "pictures/picture_loader.h"

#include "pictures/network_images.h"

#include <QBuffer>
#include <QCache>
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

QSize decodedSize(QSize original, QSize wanted) {
    // QImageReader would enlarge it, for nothing but memory.
    if (wanted.isValid() && wanted.width() <= original.width() && wanted.height() <= original.height())
        return wanted;
    return original;
}

struct PictureCache::Entries {
    // Costs are in bytes of pixels.
    QCache<QString, Decoded> cache{defaultBudgetBytes};
};

PictureCache::PictureCache() : entries_(std::make_unique<Entries>()) {}

PictureCache& PictureCache::instance() {
    // Never destroyed: items going during exit may still look into it.
    static PictureCache* const cache = new PictureCache;
    return *cache;
}

const Decoded* PictureCache::find(const QString& address, const SizeFor& sizeFor) const {
    const Decoded* kept = entries_->cache.object(address);
    if (!kept)
        return nullptr;
    const QSize wanted = decodedSize(kept->original, sizeFor ? sizeFor(kept->original) : QSize());
    return kept->image.size() == wanted ? kept : nullptr;
}

void PictureCache::keep(const QString& address, const Decoded& picture) {
    if (picture.image.isNull())
        return;
    // QCache refuses (and deletes) what exceeds the budget; an older picture of the address goes.
    entries_->cache.insert(address, new Decoded(picture),
                           std::max<qsizetype>(1, picture.image.sizeInBytes()));
}

void PictureCache::clear() {
    entries_->cache.clear();
}

void PictureCache::setBudgetBytes(qsizetype bytes) {
    entries_->cache.setMaxCost(bytes);
}

qsizetype PictureCache::budgetBytes() const {
    return entries_->cache.maxCost();
}

qsizetype PictureCache::usedBytes() const {
    return entries_->cache.totalCost();
}

qsizetype PictureCache::count() const {
    return entries_->cache.count();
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
    const QSize wanted = decodedSize(result.original, sizeFor(result.original));
    if (wanted != result.original)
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
    if (const Decoded* kept = PictureCache::instance().find(address, sizeFor)) {
        image_ = kept->image;
        original_ = kept->original;
        settle(Status::ready);
        return;
    }
    sizeFor_ = std::move(sizeFor);
    address_ = address;
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(address)));
    reply_ = reply;
    bytes_.clear();
    // The bytes are taken as they arrive, a small buffer at a time, so a picture stops at its cap as
    // the cap is reached instead of after whatever the network thread read ahead; a declared length
    // over the cap stops it before its body. (The engine's network access ends a trickle at its time
    // limit.)
    reply->setReadBufferSize(64 * 1024);
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maximumBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        bytes_ += reply->read(maximumBytes + 1 - bytes_.size());
        if (bytes_.size() > maximumBytes) {
            bytes_.clear();
            reply->abort();
        }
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
    QByteArray bytes = std::exchange(bytes_, {});
    if (reply->error() == QNetworkReply::NoError)
        bytes += reply->read(maximumBytes + 1 - bytes.size());
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299 ||
        bytes.size() > maximumBytes) {
        settle(Status::error);
        return;
    }
    // Decoding a large picture takes a while: off the interface thread, skipped or dropped when another
    // picture is wanted by then. The answer goes through the application object, which outlives any
    // loader, and reaches this one only if it still exists and still wants it.
    const quint64 generation = *wanted_;
    QThreadPool::globalInstance()->start([self = QPointer<PictureLoader>(this), wanted = wanted_, generation,
                                          bytes = std::move(bytes), sizeFor = sizeFor_]() mutable {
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
    PictureCache::instance().keep(address_, result);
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
