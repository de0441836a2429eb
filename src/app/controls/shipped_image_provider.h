#pragma once

#include <QQuickImageProvider>

namespace lumora {

// The shipped raster images (qrc:/lumora/...) as "image://lumora/<path>", decoded by their suffix.
// An Image with a qrc: address asks every installed image-format plugin whether it reads the file
// before Qt falls back to its own PNG reader, which loads each plugin and its libraries (JPEG, GIF,
// ICO, ...) on the first frame. The logos are PNG, which Qt reads itself.
class ShippedImageProvider : public QQuickImageProvider {
public:
    ShippedImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The size to decode at: `requested` with a missing side filled in proportionally; a raster image
    // is never enlarged, as Image does for files.
    static QSize decodeSize(const QSize& original, const QSize& requested);
};

} // namespace lumora
