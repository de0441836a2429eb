/*
 * Downloads a picture over the QML engine's network manager, decodes it no larger than the item
 * needs and paints it cropped to fill the item, optionally clipped to an ellipse. Loading starts
 * once the component is complete, and again when the source changes or the item outgrows the
 * decoded picture. reply_ names the one download that counts: load() drops the previous one, and
 * finish() ignores others. The status follows each step, and image_ stays null unless decoding
 * succeeded.
 */
#include "round_network_image.h"

#include "network_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cmath>

namespace lumora {

RoundNetworkImage::RoundNetworkImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

RoundNetworkImage::~RoundNetworkImage() {
    if (reply_)
        reply_->abort();
}

void RoundNetworkImage::setSource(const QString& source) {
    if (source_ == source)
        return;
    source_ = source;
    Q_EMIT sourceChanged();
    // Before completion the size and other bindings may still be unset; componentComplete() makes
    // the first load then.
    if (isComponentComplete())
        load();
}

void RoundNetworkImage::setRound(bool round) {
    if (round_ == round)
        return;
    round_ = round;
    Q_EMIT roundChanged();
    update();
}

void RoundNetworkImage::componentComplete() {
    QQuickPaintedItem::componentComplete();
    load();
}

void RoundNetworkImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A picture decoded for a smaller size would look blurred; load it again for the new one.
    if (status_ == Ready && !image_.isNull()) {
        const QSize target = targetPixels();
        if (target.width() > image_.width() + 1 && target.height() > image_.height() + 1)
            load();
    }
}

QSize RoundNetworkImage::targetPixels() const {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
}

QSize RoundNetworkImage::decodeSizeFor(const QSize& original, const QSize& target) {
    if (original.isEmpty() || target.isEmpty())
        return original;
    // Cover: the smaller of the two scale factors would leave a gap, so the larger one is used.
    const qreal scale =
        std::max(qreal(target.width()) / original.width(), qreal(target.height()) / original.height());
    // A 400x200 original for a 100x100 target has factors 0.25 and 0.5; 0.5 gives 200x100, which
    // covers both sides. From 1 up the original is kept, as enlarging adds no detail.
    if (scale >= 1.0)
        return original;
    return QSize(std::max(1, int(std::ceil(original.width() * scale))),
                 std::max(1, int(std::ceil(original.height() * scale))));
}

void RoundNetworkImage::load() {
    if (reply_) {
        // abort() emits finished() at once; disconnecting first keeps finish() from running for
        // the dropped download and setting Error.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    image_ = QImage();
    update();
    if (source_.isEmpty()) {
        setStatus(Null);
        return;
    }
    QQmlEngine* engine = qmlEngine(this);
    if (!ImageAddress::isLoadable(source_) || !engine) {
        setStatus(Error);
        return;
    }
    setStatus(Loading);
    QNetworkRequest request{QUrl(source_)};
    QNetworkReply* reply = engine->networkAccessManager()->get(request);
    reply_ = reply;
    // The total is -1 while the length is unknown, so the bytes received are checked too. Aborting
    // ends in finish() with an error, hence in Error.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > maximumBytes || total > maximumBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void RoundNetworkImage::finish(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != reply_)
        return;
    reply_ = nullptr;
    // Without an HTTP status the attribute converts to 0, which counts as a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        setStatus(Error);
        return;
    }
    QByteArray bytes = reply->readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // The scaled size must be set before read(). An unknown original size leaves the picture to be
    // decoded in full.
    if (original.isValid())
        reader.setScaledSize(decodeSizeFor(original, targetPixels()));
    QImage image = reader.read();
    if (image.isNull()) {
        setStatus(Error);
        return;
    }
    image_ = std::move(image);
    setStatus(Ready);
    update();
}

void RoundNetworkImage::setStatus(Status status) {
    if (status_ == status)
        return;
    status_ = status;
    Q_EMIT statusChanged();
}

void RoundNetworkImage::paint(QPainter* painter) {
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF target(0, 0, width(), height());
    // The centred part of the picture with the item's proportions.
    const QSizeF source = image_.size();
    // A 200x100 picture in a 100x100 item: scale 1, shown 100x100, crop from x 50, so 50 pixels
    // are cut at each side.
    const qreal scale = std::max(target.width() / source.width(), target.height() / source.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRectF crop((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                      shown.width(), shown.height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (round_) {
        QPainterPath circle;
        circle.addEllipse(target);
        painter->setClipPath(circle);
    }
    painter->drawImage(target, image_, crop);
}

} // namespace lumora
