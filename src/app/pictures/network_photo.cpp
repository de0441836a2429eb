/*
 * Shows one picture by handing a PictureLoader's result to a scene graph image node. load() gives
 * the loader the address and a rule for the decode size. Each change the loader reports goes
 * through loaderChanged(), which takes over image and status and asks for a repaint.
 * updatePaintNode() then builds the texture, but only when textureDirty_ says the image or the
 * node is new.
 */
#include "pictures/network_photo.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <algorithm>
#include <cmath>

namespace lumora {

// loaderChanged() casts the loader's status by number, so both enums must keep the same order.
static_assert(int(NetworkPhoto::Error) == int(pictures::PictureLoader::Status::error));

NetworkPhoto::NetworkPhoto(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(&loader_, &pictures::PictureLoader::changed, this, &NetworkPhoto::loaderChanged);
}

void NetworkPhoto::setSource(const QString& source) {
    if (source_ == source)
        return;
    source_ = source;
    Q_EMIT sourceChanged();
    // While QML is still setting properties, fitBox and maximumZoom may not have their values yet;
    // componentComplete() does the first load.
    if (isComponentComplete())
        load();
}

void NetworkPhoto::setFitBox(const QSizeF& box) {
    if (fitBox_ == box)
        return;
    // Starts no reload: a new box counts from the next load() on.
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
        // A 4000 x 3000 picture in a 400 x 300 box at zoom 5 and ratio 1 gets scale 2000 / 4000 =
        // 0.5, so 2000 x 1500.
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
    QQmlEngine* engine = qmlEngine(this);
    // The decode size is fixed now: the worker must not read the item.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    loader_.load(engine ? engine->networkAccessManager() : nullptr, source_,
                 [box = fitBox_, zoom = maximumZoom_, ratio](QSize original) {
                     return decodeSizeFor(original, box, zoom, ratio);
                 });
}

void NetworkPhoto::loaderChanged() {
    // The cache key tells images apart without comparing pixels, so a change of status alone
    // uploads nothing.
    if (image_.cacheKey() != loader_.image().cacheKey()) {
        image_ = loader_.image();
        pictureSize_ = image_.isNull() ? QSize() : loader_.originalSize();
        textureDirty_ = !image_.isNull();
        Q_EMIT pictureChanged();
        update();
    }
    // Comes after the picture, so that handlers of statusChanged already find the new pictureSize.
    const auto status = Status(int(loader_.status()));
    if (status_ != status) {
        status_ = status;
        Q_EMIT statusChanged();
    }
}

QSGNode* NetworkPhoto::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (image_.isNull() || width() <= 0 || height() <= 0 || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node frees its texture when it is deleted or given another.
        node->setOwnsTexture(true);
        // A new node has no texture, even if the image was uploaded for an earlier one.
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
