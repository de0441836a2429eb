#include "round_network_image.h"

#include "network_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>

namespace lumora {

RoundNetworkImage::RoundNetworkImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void RoundNetworkImage::setSource(const QString& source) {
    if (source_ == source)
        return;
    source_ = source;
    Q_EMIT sourceChanged();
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
    if (scale >= 1.0)
        return original;
    return QSize(std::max(1, int(std::ceil(original.width() * scale))),
                 std::max(1, int(std::ceil(original.height() * scale))));
}

void RoundNetworkImage::load() {
    image_ = QImage();
    update();
    if (source_.isEmpty()) {
        download_.cancel();
        setStatus(Null);
        return;
    }
    const bool started =
        download_.start(*this, source_, [this](std::optional<QByteArray> body) { finish(std::move(body)); });
    setStatus(started ? Loading : Error);
}

void RoundNetworkImage::finish(std::optional<QByteArray> body) {
    QImage image = body ? pictures::decode(std::move(*body),
                                           [target = targetPixels()](QSize original) {
                                               return decodeSizeFor(original, target);
                                           })
                        : QImage();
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
