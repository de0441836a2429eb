#pragma once

#include "pictures/picture_loader.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// A picture from the service drawn into the circle inscribed in the item, covering it (the overflow is
// cropped, centred). Loaded by a PictureLoader, like the viewer's, and decoded no larger than the item
// is drawn on the screen, so one huge picture cannot exhaust memory. Any other address, an error status or
// undecodable data ends in `Error`; the caller shows its fallback.
class RoundNetworkImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // Drawn as a circle (avatars) or as a rectangle (pictures the caller clips itself).
    Q_PROPERTY(bool round READ round WRITE setRound NOTIFY roundChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit RoundNetworkImage(QQuickItem* parent = nullptr);

    QString source() const { return source_; }
    void setSource(const QString& source);
    Status status() const { return status_; }
    bool round() const { return round_; }
    void setRound(bool round);

    void paint(QPainter* painter) override;

    // The size to decode a picture of `original` pixels at so that it covers `target` device pixels,
    // never larger than the original.
    static QSize decodeSizeFor(const QSize& original, const QSize& target);

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();
    void roundChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void load();
    void loaderChanged();
    QSize targetPixels() const;

    QString source_;
    Status status_ = Null;
    bool round_ = true;
    pictures::PictureLoader loader_;
};

} // namespace lumora
