/*
 * Shows one picture, cropped to cover the item. A source set on a completed item goes to the
 * loader together with the item's size in device pixels; the loader's changed signal comes back
 * through loaderChanged(), which mirrors its status and asks for a repaint. Painting reads the
 * image straight from the loader, so no second copy of that state is kept here.
 */
#include "pictures/round_network_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cmath>

namespace lumora {

// loaderChanged() casts the loader's status by number, so both enums must keep the same order; a
// value added to just one of them before the error breaks this check.
static_assert(int(RoundNetworkImage::Error) == int(pictures::PictureLoader::Status::error));

RoundNetworkImage::RoundNetworkImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(&loader_, &pictures::PictureLoader::changed, this, &RoundNetworkImage::loaderChanged);
}

void RoundNetworkImage::setSource(const QString& source) {
    if (source_ == source)
        return;
    source_ = source;
    Q_EMIT sourceChanged();
    // Before completion the item's size may not be set yet, so the first load waits for
    // componentComplete().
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
    const QImage& image = loader_.image();
    if (status_ == Ready && !image.isNull()) {
        const QSize target = targetPixels();
        if (target.width() > image.width() + 1 && target.height() > image.height() + 1)
            load();
    }
}

QSize RoundNetworkImage::targetPixels() const {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
}

QSize RoundNetworkImage::decodeSizeFor(const QSize& original, const QSize& target) {
    // A target of 0 by 0 would otherwise scale the picture down to a single pixel.
    if (original.isEmpty() || target.isEmpty())
        return original;
    // Cover: the smaller of the two scale factors would leave a gap, so the larger one is used.
    const qreal scale =
        std::max(qreal(target.width()) / original.width(), qreal(target.height()) / original.height());
    // For 400 by 200 pixels and a target of 50 by 50 the factors are 0.125 and 0.25; the larger
    // gives 100 by 50, which covers it.
    if (scale >= 1.0)
        return original;
    return QSize(std::max(1, int(std::ceil(original.width() * scale))),
                 std::max(1, int(std::ceil(original.height() * scale))));
}

void RoundNetworkImage::load() {
    QQmlEngine* engine = qmlEngine(this);
    // The target is captured by value because the loader calls this function on a worker thread,
    // where the item must not be touched.
    loader_.load(engine ? engine->networkAccessManager() : nullptr, source_,
                 [target = targetPixels()](QSize original) { return decodeSizeFor(original, target); });
}

void RoundNetworkImage::loaderChanged() {
    // Repaints even when the status stays the same: a cached picture can replace another one going
    // from Ready straight to Ready.
    update();
    const auto status = Status(int(loader_.status()));
    if (status_ != status) {
        status_ = status;
        Q_EMIT statusChanged();
    }
}

void RoundNetworkImage::paint(QPainter* painter) {
    const QImage& image = loader_.image();
    if (image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF target(0, 0, width(), height());
    // The centred part of the picture with the item's proportions.
    const QSizeF source = image.size();
    const qreal scale = std::max(target.width() / source.width(), target.height() / source.height());
    // A 100 by 50 picture in a 40 by 40 item has scale 0.8, so 50 by 50 of its pixels show,
    // starting 25 from the left.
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
    painter->drawImage(target, image, crop);
}

} // namespace lumora
