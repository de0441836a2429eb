#pragma once

#include "pictures/picture_loader.h"

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// A picture from the service shown whole, stretched over the item (the caller keeps its proportions
// from `pictureSize`), for the photo viewer. Loaded like the avatars, by a PictureLoader, and decoded
// no larger than the viewer needs to show it at `maximumZoom` inside `fitBox` on
// this screen and never more than `maximumSide` pixels on a side, so a hostile picture cannot exhaust
// memory. Any other address, an error status or data that is no picture ends in `Error`.
class NetworkPhoto : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The picture's own size, upright; empty until it is ready.
    Q_PROPERTY(QSizeF pictureSize READ pictureSizeF NOTIFY pictureChanged)
    // The size it was decoded at.
    Q_PROPERTY(QSize decodedSize READ decodedSize NOTIFY pictureChanged)
    // The box the picture is fitted into at zoom 1, in logical pixels.
    Q_PROPERTY(QSizeF fitBox READ fitBox WRITE setFitBox NOTIFY fitBoxChanged)
    Q_PROPERTY(qreal maximumZoom READ maximumZoom WRITE setMaximumZoom NOTIFY maximumZoomChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    static constexpr int maximumSide = 8192;

    explicit NetworkPhoto(QQuickItem* parent = nullptr);

    QString source() const { return source_; }
    void setSource(const QString& source);
    Status status() const { return status_; }
    QSize pictureSize() const { return pictureSize_; }
    QSizeF pictureSizeF() const { return QSizeF(pictureSize_); }
    QSize decodedSize() const { return image_.size(); }
    QSizeF fitBox() const { return fitBox_; }
    void setFitBox(const QSizeF& box);
    qreal maximumZoom() const { return maximumZoom_; }
    void setMaximumZoom(qreal zoom);

    // The size to decode a picture of `original` pixels at: fitted into `fitBox` x `zoom` x
    // `pixelRatio` keeping its proportions, never larger than the original nor than maximumSide on a
    // side. An empty box bounds it by maximumSide alone.
    static QSize decodeSizeFor(const QSize& original, const QSizeF& fitBox, qreal zoom, qreal pixelRatio);

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();
    void pictureChanged();
    void fitBoxChanged();
    void maximumZoomChanged();

protected:
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void load();
    void loaderChanged();

    QString source_;
    Status status_ = Null;
    QSizeF fitBox_;
    qreal maximumZoom_ = 5;
    QImage image_;
    QSize pictureSize_;
    bool textureDirty_ = false;
    pictures::PictureLoader loader_;
};

} // namespace lumora
