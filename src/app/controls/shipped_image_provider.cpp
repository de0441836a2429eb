/*
 * Reads an image from the application's resources, asking for its dimensions first so that
 * decodeSize can settle a scaled size before the pixels are decoded.
 */
#include "controls/shipped_image_provider.h"

#include <QFileInfo>
#include <QImageReader>

namespace lumora {

ShippedImageProvider::ShippedImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QSize ShippedImageProvider::decodeSize(const QSize& original, const QSize& requested) {
    // QImageReader gives an invalid size when it cannot tell the dimensions; leaving here also
    // keeps the divisions below from dividing by zero.
    if (original.isEmpty())
        return {};
    int width = requested.width() > 0 ? requested.width() : 0;
    int height = requested.height() > 0 ? requested.height() : 0;
    if (width == 0 && height == 0)
        return {};
    // A 200x100 original requested at height 50 gets width 100.
    if (width == 0)
        width = qRound(qreal(height) * original.width() / original.height());
    else if (height == 0)
        height = qRound(qreal(width) * original.height() / original.width());
    // The default QSize is invalid, which requestImage takes as no scaling.
    if (width > original.width() || height > original.height())
        return {};
    return {width, height};
}

QImage ShippedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImageReader reader(QStringLiteral(":/lumora/") + id, QFileInfo(id).suffix().toLower().toLatin1());
    // The suffix names the format: no plugin is asked to recognise the contents.
    reader.setAutoDetectImageFormat(false);
    const QSize original = reader.size();
    // Reports the original size even when the image is decoded smaller.
    if (size)
        *size = original;
    const QSize scaled = decodeSize(original, requestedSize);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    QImage image;
    if (!reader.read(&image))
        qWarning("Lumora: the shipped image %s could not be read: %s", qPrintable(id),
                 qPrintable(reader.errorString()));
    return image;
}

} // namespace lumora
