#include "network_photo.h"

#include "network_images.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

namespace lumora {

NetworkPhoto::NetworkPhoto(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void NetworkPhoto::setSource(const QString& source) {
    if (source_ == source)
        return;
    source_ = source;
    Q_EMIT sourceChanged();
    if (isComponentComplete())
        load();
}

void NetworkPhoto::setFitBox(const QSizeF& box) {
    if (fitBox_ == box)
        return;
    fitBox_ = box;
    Q_EMIT fitBoxChanged();
}

void NetworkPhoto::setMaximumZoom(qreal zoom) {
    if (qFuzzyCompare(maximumZoom_, zoom))
        return;
    maximumZoom_ = zoom;
    Q_EMIT maximumZoomChanged();
}

QSize NetworkPhoto::decodeSizeFor(const QSize& original, const QSizeF& fitBox, qreal zoom, qreal pixelRatio) {
    if (original.isEmpty())
        return original;
    qreal scale = std::min(
        1.0, std::min(qreal(maximumSide) / original.width(), qreal(maximumSide) / original.height()));
    if (!fitBox.isEmpty() && zoom > 0 && pixelRatio > 0) {
        const qreal factor = zoom * pixelRatio;
        scale = std::min({scale, fitBox.width() * factor / original.width(),
                          fitBox.height() * factor / original.height()});
    }
    if (scale >= 1.0)
        return original;
    return QSize(std::clamp(int(std::ceil(original.width() * scale)), 1, maximumSide),
                 std::clamp(int(std::ceil(original.height() * scale)), 1, maximumSide));
}

void NetworkPhoto::componentComplete() {
    QQuickItem::componentComplete();
    load();
}

void NetworkPhoto::load() {
    ++generation_;
    if (!image_.isNull()) {
        image_ = QImage();
        pictureSize_ = QSize();
        Q_EMIT pictureChanged();
        update();
    }
    if (source_.isEmpty()) {
        download_.cancel();
        setStatus(Null);
        return;
    }
    const bool started =
        download_.start(*this, source_, [this](std::optional<QByteArray> body) { finish(std::move(body)); });
    setStatus(started ? Loading : Error);
}

void NetworkPhoto::finish(std::optional<QByteArray> body) {
    if (!body) {
        setStatus(Error);
        return;
    }
    // A large picture takes a while to decode: off the interface thread, and dropped if the source
    // changed or the item went meanwhile.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF box = fitBox_;
    const qreal zoom = maximumZoom_;
    QThreadPool::globalInstance()->start([self = QPointer<NetworkPhoto>(this), generation = generation_,
                                          bytes = std::move(*body), box, zoom, ratio]() mutable {
        QSize original;
        QImage image = pictures::decode(std::move(bytes), [&](QSize size) {
            original = size;
            return decodeSizeFor(size, box, zoom, ratio);
        });
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, image = std::move(image), original]() mutable {
                if (self && self->generation_ == generation)
                    self->show(std::move(image), original);
            },
            Qt::QueuedConnection);
    });
}

void NetworkPhoto::show(QImage image, QSize original) {
    if (image.isNull()) {
        setStatus(Error);
        return;
    }
    image_ = std::move(image);
    pictureSize_ = original.isValid() ? original : image_.size();
    textureDirty_ = true;
    Q_EMIT pictureChanged();
    setStatus(Ready);
    update();
}

void NetworkPhoto::setStatus(Status status) {
    if (status_ == status)
        return;
    status_ = status;
    Q_EMIT statusChanged();
}

QSGNode* NetworkPhoto::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (image_.isNull() || width() <= 0 || height() <= 0 || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        textureDirty_ = true;
    }
    if (textureDirty_) {
        // Mipmaps keep the picture smooth at zoom 1, where the texture is drawn at a fraction of its size.
        node->setTexture(window()->createTextureFromImage(image_, QQuickWindow::TextureHasMipmaps));
        node->setFiltering(QSGTexture::Linear);
        node->setMipmapFiltering(QSGTexture::Linear);
        textureDirty_ = false;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace lumora
